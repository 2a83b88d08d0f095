#!/usr/bin/env bash
# Usage: run-and-screenshot.sh DIR [ARGS...]
# Starts DIR/Fennora.exe in the current display and wine prefix, saves
# DIR/screenshot.png once its window is up and the reminders have faded in,
# and ends it with Escape, as a user would, so that it stores its settings.
# run.sh runs it in a private display when there is no desktop.
set -euo pipefail
dir=$(realpath "$1")
shift
(cd "$dir" && exec wine Fennora.exe "$@") &
program=$!
for _ in $(seq 300); do
  xwininfo -root -tree 2>/dev/null | grep -q '" Fennora"' && break
  sleep 0.1
done
# The reminders take half a second to fade in.
sleep 2
import -window root "$dir/screenshot.png"
window=$(xdotool search --name '^ Fennora$' | head -n 1 || true)
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
fi
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
