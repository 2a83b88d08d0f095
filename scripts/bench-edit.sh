#!/usr/bin/env bash
# Usage: bench-edit.sh [--runs N] [--timeout S] [SIZES...]
#        (default: 100 and 10000 people, 6 edits each)
# Times the real program under wine in a private X display: from the OK key
# of the person dialog until the list shows the renamed person on its
# selected row, with SIZES people, and the ratio of each size to the first.
# Prints figures only; it checks nothing.
#
# Builds Fennora.exe and the test driver in FENNORA_BENCH_BUILD (default
# build/bench-win64; an existing win64 test tree will do) and runs them in a
# copy of the booted template prefix (scripts/wine-env.sh says where; booted
# when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${FENNORA_BENCH_BUILD:-$root/build/bench-win64}")
source "$root/scripts/wine-env.sh"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" >/dev/null
fi
cmake --build "$build" -j2 --target Fennora fennora_test_driver >/dev/null

export FENNORA_EXE=$build/src/app/Fennora.exe \
  FENNORA_DRIVER=$build/tests/tools/driver/driver.exe \
  FENNORA_E2E_ARTIFACTS=$build/bench-artifacts \
  PYTHONPATH=$root/tests/e2e/harness \
  PYTHONDONTWRITEBYTECODE=1
exec python3 "$root/tests/e2e/editing/bench_edit.py" "$@"
