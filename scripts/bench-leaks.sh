#!/usr/bin/env bash
# Usage: bench-leaks.sh [--popups N] [--trips N]   (default: 1000 of each)
# A long run of the real program under wine in a private X display: N popups
# opened and closed, ten at a time, then N trips into the tray and back; the
# program's windows, graphics objects and private memory at the start and
# after every hundred. Prints figures only; it checks nothing. The trips
# take about 1.3 s each (the presses on the icon wait out the double-click
# time).
#
# Builds Fennora.exe and the test driver in FENNORA_BENCH_BUILD (default
# build/bench-win64; an existing win64 test tree will do) and runs them in a
# copy of the booted template prefix (scripts/wine-env.sh says where; booted
# when missing). FENNORA_BENCH_EXE names another Fennora.exe to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/bench-wine.sh"
exec python3 "$root/tests/e2e/popups/bench_leaks.py" "$@"
