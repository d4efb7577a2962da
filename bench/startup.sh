#!/usr/bin/env bash
# Start-up against its floor, as whole processes: the game from launch to its first menu frame
# on screen (`vantry --frames 1`, a fresh data folder each run, so the first launch's consent
# screen included; that frame takes the player's input, see the menu's whole-game tests) beside
# startup_floor (SDL + OpenGL opening the same window, one cleared frame shown). Both say
# "first frame on screen" on their output the moment the frame is shown; the time from launch
# to that line is the figure, and the time to the process's exit is shown beside it. Each runs
# once to warm the file cache, then RUNS times in turn; prints min / median / max of each, the
# ratio of the medians and the load average.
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

# Microseconds now, without starting a process.
now_us() { echo "${EPOCHREALTIME/./}"; }

# "FIRST EXIT": milliseconds from launching the command to its "first frame on screen" line,
# and to its exit.
run_ms() {
    local t0 first="" failed="" line
    t0=$(now_us)
    while IFS= read -r line; do
        if [[ -z $first && $line == *"first frame on screen"* ]]; then first=$(now_us); fi
        if [[ $line == "startup.sh: exit status"* ]]; then failed=1; fi
    done < <("$@" 2>&1 || echo "startup.sh: exit status $?")
    [ -z "$failed" ] || { echo "startup.sh: '$*' failed" >&2; exit 1; }
    local t1
    t1=$(now_us)
    [ -n "$first" ] || { echo "startup.sh: '$*' showed no frame" >&2; exit 1; }
    echo "$(((first - t0) / 1000)) $(((t1 - t0) / 1000))"
}
game_run() {
    rm -rf "$scratch/data"
    run_ms "$game" --frames 1 --data-dir "$scratch/data"
}
floor_run() { run_ms "$floor" 1280 720; }

r=$(game_run)
r=$(floor_run)
game_first=() game_exit=() floor_first=() floor_exit=()
for ((i = 0; i < runs; ++i)); do
    # Through a variable, so that a failed run stops the script (set -e).
    r=$(game_run)
    read -r f e <<<"$r"
    game_first+=("$f") game_exit+=("$e")
    r=$(floor_run)
    read -r f e <<<"$r"
    floor_first+=("$f") floor_exit+=("$e")
done

# "min median max" of the numbers given.
spread() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%d %g %d", v[1], m, v[NR] }'
}
load=$(cut -d' ' -f1 /proc/loadavg)
echo "start-up, $runs runs each, ms (min / median / max), load $load"
for what in first exit; do
    [ "$what" = first ] && label="to the first frame on screen" || label="to the process's exit"
    declare -n g="game_$what" f="floor_$what"
    read -r gmin gmed gmax <<<"$(spread "${g[@]}")"
    read -r fmin fmed fmax <<<"$(spread "${f[@]}")"
    echo "$label"
    echo "  game   $gmin / $gmed / $gmax"
    echo "  floor  $fmin / $fmed / $fmax"
    awk -v g="$gmed" -v f="$fmed" 'BEGIN { printf "  ratio  %.2f (median / median)\n", g / f }'
    unset -n g f
done
