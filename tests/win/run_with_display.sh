#!/usr/bin/env bash
# Usage: run_with_display.sh PROGRAM.exe [ARGS...]
# Runs a Windows test program under wine with a display of its own and a
# private copy of the booted template prefix, so that real windows, the
# notification area and mouse input work, and ends everything it started.
# The exit code is the program's.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/with-display.sh" wine "$@"
