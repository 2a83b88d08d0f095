#!/usr/bin/env bash
# Usage: bench-startup.sh [--exe FENNORA.EXE] [--runs N] [--timeout S] [SIZES...]
#        (default: 100 1000 10000 people, 3 runs)
# Times the real program under wine in a private X display: from the
# process's start until its window shows, with SIZES people and with 50 of
# them due, in seconds and as ratios to the first size's start in the same
# run; and how long a click on a column header and one on "Short dates" take
# until the program answers again. Prints figures only; it checks nothing.
#
# Builds Fennora.exe and the test driver in FENNORA_BENCH_BUILD (default
# build/bench-win64; an existing win64 test tree will do) and runs them in a
# copy of the booted template prefix (scripts/wine-env.sh says where; booted
# when missing). --exe times another build of Fennora.exe instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${FENNORA_BENCH_BUILD:-$root/build/bench-win64}")
source "$root/scripts/wine-env.sh"

exe=
if [ "${1:-}" = --exe ]; then
  exe=$(realpath "$2")
  shift 2
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" >/dev/null
fi
cmake --build "$build" -j2 --target Fennora fennora_test_driver >/dev/null

export FENNORA_EXE=${exe:-$build/src/app/Fennora.exe} \
  FENNORA_DRIVER=$build/tests/tools/driver/driver.exe \
  FENNORA_E2E_ARTIFACTS=$build/bench-artifacts \
  PYTHONPATH=$root/tests/e2e/harness \
  PYTHONDONTWRITEBYTECODE=1
exec python3 "$root/tests/e2e/main_window/bench_startup.py" "$@"
