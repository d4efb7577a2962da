#!/bin/sh
# Runs `vantry --screenshot` as asked and checks that it exits 0 and writes a PNG; with
# EXPECT_LOG set, also that its output has a line matching that extended regular expression.
# Usage: check_screenshot.sh OUT.png COMMAND...   (COMMAND is the whole vantry command line)
set -u
out="$1"
shift
mkdir -p "$(dirname "$out")"
rm -f "$out"
log="$out.log"
"$@" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 0 ] || { echo "vantry exited with status $status"; exit 1; }
[ -s "$out" ] || { echo "no screenshot at $out"; exit 1; }
magic=$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')
[ "$magic" = "89504e470d0a1a0a" ] || { echo "$out is not a PNG ($magic)"; exit 1; }
if [ -n "${EXPECT_LOG:-}" ] && ! grep -Eq "$EXPECT_LOG" "$log"; then
    echo "no line matching '$EXPECT_LOG' in the output"
    exit 1
fi
