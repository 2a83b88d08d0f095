#!/usr/bin/env bash
# Usage: bench-popups.sh [--runs N] [--interval MS] [COUNTS...]   (default: 1 10 50 150, 3 runs, 10 ms)
# Times the reminder popups of the real program under wine in a private X
# display: from the process's creation to the first popup shown and to the
# last one faded in to opacity 200, with 0 and each COUNT of people due, as
# seconds and as ratios to one popup in the same run; and the program's
# windows, graphics objects and private memory with them all open. Prints
# figures only; it checks nothing.
#
# Builds Fennora.exe and the test driver in FENNORA_BENCH_BUILD (default
# build/bench-win64; an existing win64 test tree will do) and runs them in a
# copy of the booted template prefix (scripts/wine-env.sh says where; booted
# when missing). FENNORA_BENCH_EXE names another Fennora.exe to time, for
# example an older build to compare with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/bench-wine.sh"
exec python3 "$root/tests/e2e/popups/bench_popups.py" "$@"
