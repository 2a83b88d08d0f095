# Sourced by the benchmarks that run the real program under wine: builds
# Fennora.exe, the test driver and the URL recorder in FENNORA_BENCH_BUILD
# (default build/bench-win64; an existing win64 test tree will do) and exports
# what the end-to-end harness needs, with FENNORA_BENCH_EXE in place of the
# built Fennora.exe when it is set. Needs root, the repository's folder.
build=$(realpath -m "${FENNORA_BENCH_BUILD:-$root/build/bench-win64}")
source "$root/scripts/wine-env.sh"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" >/dev/null
fi
cmake --build "$build" -j2 --target Fennora fennora_test_driver fennora_test_recorder >/dev/null

export FENNORA_EXE=$(realpath -m "${FENNORA_BENCH_EXE:-$build/src/app/Fennora.exe}") \
  FENNORA_DRIVER=$build/tests/tools/driver/driver.exe \
  FENNORA_RECORDER=$build/tests/tools/recorder/recorder.exe \
  FENNORA_E2E_ARTIFACTS=$build/bench-artifacts \
  PYTHONPATH=$root/tests/e2e/harness \
  PYTHONDONTWRITEBYTECODE=1
