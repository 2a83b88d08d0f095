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

export WINEPREFIX=$rundir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
has_display() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if has_display; then
  FENNORA_WINE_MANAGED=1 bash "$root/scripts/wine-prefix.sh" "$WINEPREFIX"
  echo "Starting Fennora on $DISPLAY. Escape, Enter or the tray menu's Exit ends it."
  cd "$rundir" && exec wine Fennora.exe "$@"
fi

bash "$root/scripts/wine-prefix.sh" "$WINEPREFIX"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 -u "$fd" number
export DISPLAY=:$number
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

(cd "$rundir" && wine Fennora.exe "$@") &
program=$!
# Wait for the window, then for the reminders' half-second fade.
for _ in $(seq 300); do
  xwininfo -root -tree 2>/dev/null | grep -q '" Fennora"' && break
  sleep 0.1
done
sleep 2
import -window root "$rundir/screenshot.png"
echo "No display here: Fennora ran in a private X server."
echo "Screenshot: $rundir/screenshot.png"
# End it the way a user would, so the settings are saved: Escape in the window.
window=$(xdotool search --name '^ Fennora$' | head -n 1 || true)
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
fi
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
