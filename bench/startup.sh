#!/usr/bin/env bash
# Start-up against its floor, as whole processes: the game from launch to its first menu frame
# on screen (`vantry --frames 1`, a fresh data folder each run, so the first launch's consent
# screen included) beside startup_floor (SDL + OpenGL opening the same window, one cleared
# frame shown). Each runs once to warm the file cache, then RUNS times in turn; prints the
# min / median / max wall time of each, the ratio of the medians and the load average.
#   bench/startup.sh [BUILD_DIR] [RUNS]      (needs a display: run it under xvfb-run)
set -euo pipefail
build=${1:-build}
runs=${2:-7}
game="$build/app/vantry"
floor="$build/bench/startup_floor"
for exe in "$game" "$floor"; do
    [ -x "$exe" ] || { echo "startup.sh: no $exe (build it first)" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Milliseconds one run of the command takes, start to exit.
run_ms() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "startup.sh: '$*' failed" >&2; exit 1; }
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}
game_run() {
    rm -rf "$scratch/data"
    run_ms "$game" --frames 1 --data-dir "$scratch/data"
}
floor_run() { run_ms "$floor" 1280 720; }

game_run >/dev/null
floor_run >/dev/null
game_ms=()
floor_ms=()
for ((i = 0; i < runs; ++i)); do
    game_ms+=("$(game_run)")
    floor_ms+=("$(floor_run)")
done

# "min median max" of the numbers given.
spread() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%d %g %d", v[1], m, v[NR] }'
}
read -r gmin gmed gmax <<<"$(spread "${game_ms[@]}")"
read -r fmin fmed fmax <<<"$(spread "${floor_ms[@]}")"
load=$(cut -d' ' -f1 /proc/loadavg)
echo "start-up to the first menu frame, $runs runs each, ms (min / median / max), load $load"
echo "  game   $gmin / $gmed / $gmax"
echo "  floor  $fmin / $fmed / $fmax"
awk -v g="$gmed" -v f="$fmed" 'BEGIN { printf "  ratio  %.2f (median / median)\n", g / f }'
