#!/usr/bin/env bash
# Usage: wine-prefix.sh DIR
# Boots a 64-bit wine prefix in DIR (once; an existing booted prefix is kept)
# and sets it up for tests without a window manager.
set -euo pipefail
prefix=$1
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix's Documents and Desktop point into HOME: keep them inside.
export HOME=$prefix/home
mkdir -p "$HOME"

if [ -f "$prefix/.fennora-booted" ]; then exit 0; fi

boot() {
  wineboot -i >/dev/null 2>&1 && wineserver -w && [ -f "$prefix/system.reg" ]
}
# A fresh boot occasionally fails to load kernel32.dll: try once more.
if ! boot; then
  wineserver -k 2>/dev/null || true
  rm -rf "${prefix:?}"/drive_c "$prefix"/*.reg
  boot
fi
# Without a window manager, a managed X11 driver waits 2 s on every hide.
# A prefix for the user's own desktop (FENNORA_WINE_MANAGED=1) keeps the
# window manager's frames.
if [ "${FENNORA_WINE_MANAGED:-0}" != 1 ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi
# This wine finds its own fonts (Tahoma and friends, the look of Windows'
# dialogs) only inside the prefix.
cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
wineserver -w
touch "$prefix/.fennora-booted"
