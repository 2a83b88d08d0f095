#!/usr/bin/env bash
# Builds Fennora.exe (64-bit, the build that runs here) and starts it under
# wine with the demonstration data file next to it. On a desktop it opens
# there; without a display it runs in a private Xvfb and saves a screenshot.
# The wine prefix in run/ is kept, so the settings persist between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build=${FENNORA_BUILD_DIR:-$root/build}/win64
rundir=$root/run
cmake -S "$root" -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)" --target Fennora
mkdir -p "$rundir"
cp "$build/src/app/Fennora.exe" "$rundir/Fennora.exe"
bash "$root/scripts/demo-data.sh" "$rundir/Fennora.ini"

source "$root/scripts/wine-env.sh"
prefix=$rundir/wine-prefix
has_display() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if has_display; then
  bash "$root/scripts/wine-prefix.sh" "$prefix" managed
  # The user's own HOME: the desktop session's X authority lives there.
  export WINEPREFIX=$prefix
  echo "Starting Fennora on $DISPLAY. Escape, Enter or the tray menu's Exit ends it."
  cd "$rundir" && exec wine Fennora.exe "$@"
fi

bash "$root/scripts/with-display.sh" --prefix "$prefix" \
  bash "$root/scripts/run-and-screenshot.sh" "$rundir" "$@"
echo "No display here: Fennora ran in a private X server."
echo "Screenshot: $rundir/screenshot.png"
