#!/bin/sh
# Runs `vantry --screenshot` as asked and checks that it exits 0 and writes a PNG.
# Usage: check_screenshot.sh OUT.png COMMAND...   (COMMAND is the whole vantry command line)
set -u
out="$1"
shift
mkdir -p "$(dirname "$out")"
rm -f "$out"
"$@" || { echo "vantry exited with status $?"; exit 1; }
[ -s "$out" ] || { echo "no screenshot at $out"; exit 1; }
magic=$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')
[ "$magic" = "89504e470d0a1a0a" ] || { echo "$out is not a PNG ($magic)"; exit 1; }
