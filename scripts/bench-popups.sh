#!/usr/bin/env bash
# Usage: bench-popups.sh [--runs N] [--interval MS] [COUNTS...]   (default: 1 10 50, 3 runs, 10 ms)
# Times the reminder popups of the real program under wine in a private X
# display: from the process's creation to the first popup shown and to the
# last one faded in to opacity 200, with 0 and each COUNT of people due; and
# the program's windows, graphics objects and private memory with them all
# open. Prints figures only; it checks nothing.
#
# Builds Fennora.exe and the test driver in FENNORA_BENCH_BUILD (default
# build/bench-win64; an existing win64 test tree will do) and copies the
# booted prefix FENNORA_WINE_TEMPLATE (default build/e2e-wine-template,
# booted here when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${FENNORA_BENCH_BUILD:-$root/build/bench-win64}")
template=$(realpath -m "${FENNORA_WINE_TEMPLATE:-$root/build/e2e-wine-template}")

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" >/dev/null
fi
cmake --build "$build" -j2 --target Fennora fennora_test_driver fennora_test_recorder >/dev/null

# Runs side by side with the tests boot the template only once.
mkdir -p "$(dirname "$template")"
(
  flock 9
  [ -f "$template/.fennora-booted" ] || bash "$root/scripts/wine-prefix.sh" "$template" >/dev/null
) 9>"$template.lock"

export FENNORA_WINE_TEMPLATE=$template \
  FENNORA_EXE=$build/src/app/Fennora.exe \
  FENNORA_DRIVER=$build/tests/tools/driver/driver.exe \
  FENNORA_RECORDER=$build/tests/tools/recorder/recorder.exe \
  FENNORA_E2E_ARTIFACTS=$build/bench-artifacts \
  PYTHONPATH=$root/tests/e2e/harness:$root/tests/e2e/popups \
  PYTHONDONTWRITEBYTECODE=1
exec python3 "$root/tests/e2e/popups/bench_popups.py" "$@"
