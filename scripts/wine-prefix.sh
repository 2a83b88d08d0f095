#!/usr/bin/env bash
# Usage: wine-prefix.sh DIR [unmanaged|managed]
# Boots a 64-bit wine prefix in DIR once (a booted prefix is kept) and, on
# every call, sets it up for where it will show its windows: an X server
# without a window manager (unmanaged, the default) or the user's desktop
# (managed). Calls for the same DIR side by side wait for each other.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
mode=${2:-unmanaged}
case $mode in
  unmanaged) managed=N ;;
  managed) managed=Y ;;
  *) echo "wine-prefix.sh: unknown mode $mode" >&2; exit 2 ;;
esac
mkdir -p "$1"
fennora_use_prefix "$1"
prefix=$WINEPREFIX
exec 9>"$prefix.lock"
flock 9

if [ ! -f "$prefix/.fennora-booted" ]; then
  boot() {
    wineboot -i >/dev/null 2>&1 && wineserver -w && [ -f "$prefix/system.reg" ]
  }
  # A fresh boot occasionally fails to load kernel32.dll: try once more.
  if ! boot; then
    wineserver -k 2>/dev/null || true
    rm -rf "${prefix:?}"/drive_c "$prefix"/*.reg
    boot
  fi
  touch "$prefix/.fennora-booted"
fi

# The X11 driver's Managed value as the prefix's user registry holds it, if set.
stored_managed() {
  awk -v section='[Software\\\\Wine\\\\X11 Driver]' '
    /^\[/ { inside = index($0, section) == 1; next }
    inside && sub(/^"Managed"="/, "") { sub(/"$/, ""); print }
  ' "$prefix/user.reg"
}
# Without a window manager, a managed X11 driver waits 2 s on every hide and
# draws no frames; on a desktop, the window manager draws them.
if [ "$(stored_managed)" != "$managed" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1
  wineserver -w
fi
# This wine finds its own fonts (Tahoma and friends, the look of Windows'
# dialogs) only inside the prefix.
cp -u /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
