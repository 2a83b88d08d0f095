#!/usr/bin/env bash
# Usage: run_with_display.sh PROGRAM.exe [ARGS...]
# Runs a Windows test program under wine with a display of its own (Xvfb)
# and a private copy of the booted template prefix, so that real windows,
# the notification area and mouse input work, and ends everything it
# started. The exit code is the program's.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
template=${FENNORA_WINE_TEMPLATE:-$root/build/e2e-wine-template}
work=$(mktemp -d "${TMPDIR:-/tmp}/fennora-win-XXXXXX")
xvfb=
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A stopped test run ends the script through its EXIT trap as well.
trap 'exit 143' TERM INT HUP

# Tests running side by side boot the template only once.
mkdir -p "$(dirname "$template")"
(
  flock 9
  [ -f "$template/.fennora-booted" ] || bash "$root/scripts/wine-prefix.sh" "$template" >/dev/null
) 9>"$template.lock"
cp -a "$template" "$work/prefix"
mkdir -p "$work/home"

# Even a script killed outright takes its X server with it.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 300); do
  grep -q . "$work/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb ended" >&2; exit 1; }
  sleep 0.1
done
grep -q . "$work/display" || { echo "Xvfb reported no display" >&2; exit 1; }

export DISPLAY=:$(head -n1 "$work/display") WINEPREFIX=$work/prefix HOME=$work/home WINEARCH=win64 \
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
set +e
wine "$@"
code=$?
set -e
exit $code
