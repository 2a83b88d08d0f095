#!/usr/bin/env bash
# Runs every test: native unit tests, the same under ASan/UBSan, a short run
# of each fuzz target, the 64-bit Windows build's tests under wine (unit and
# end-to-end), the 32-bit Windows build (compiled and linked; it cannot run
# here), and the release zips (built twice to the same bytes; checked,
# unpacked and run under wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build=${FENNORA_BUILD_DIR:-$root/build}
jobs=$(nproc)
configure() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$root" -B "$build/$dir" -G Ninja -Wno-dev "$@" >/dev/null
}

echo "== native"
configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build/native" -j"$jobs"
ctest --test-dir "$build/native" --output-on-failure -j"$jobs"

echo "== native, AddressSanitizer and UndefinedBehaviorSanitizer"
configure native-asan -DCMAKE_BUILD_TYPE=Debug -DFENNORA_SANITIZE=ON
cmake --build "$build/native-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build/native-asan" --output-on-failure -j"$jobs"

echo "== fuzz targets (clang, libFuzzer, ASan and UBSan): the corpus and a short run of each"
configure fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFENNORA_SANITIZE=ON -DFENNORA_FUZZ=ON
cmake --build "$build/fuzz" -j"$jobs" --target fennora_fuzz
ctest --test-dir "$build/fuzz" -L fuzz --output-on-failure -j"$jobs"

echo "== win32 (i686), build only"
configure win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" -DFENNORA_TESTS=OFF
cmake --build "$build/win32" -j"$jobs"

echo "== win64 (x86_64), under wine"
configure win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake"
cmake --build "$build/win64" -j"$jobs"
source "$root/scripts/wine-env.sh"
# The Windows-side tests run in the booted template prefix, in a private
# display (the window tests and end-to-end tests copy the template and start
# displays of their own).
bash "$root/scripts/with-display.sh" --prefix "$FENNORA_WINE_TEMPLATE" \
  ctest --test-dir "$build/win64" --output-on-failure -j"$jobs"

echo "== packages: built twice and compared, then unpacked and used under wine"
FENNORA_DIST_DIR="$build/dist" bash "$root/scripts/package.sh" --verify
FENNORA_PACKAGE_DIR="$build/dist" ctest --test-dir "$build/win64" -R '^e2e\.release\.' --no-tests=error \
  --output-on-failure
