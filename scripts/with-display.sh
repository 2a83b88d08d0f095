#!/usr/bin/env bash
# Usage: with-display.sh [--prefix DIR] [--env-file FILE] [--faketime FILE] [--server-log FILE]
#                        COMMAND [ARGS...]
# Runs COMMAND in a private X server (Xvfb, 1280 x 800, no window manager)
# with a wine prefix: DIR (booted when needed, kept afterwards) or, without
# --prefix, a private copy of the booted template prefix, removed afterwards.
# With --env-file, the environment COMMAND gets (display, prefix, HOME and
# wine's variables) is also written to FILE, one NAME=VALUE a line, for a
# caller that starts more programs in the same display and prefix.
# With --faketime, wine's server and every wine program read a clock shifted
# by libfaketime by the offset in FILE (seconds, e.g. +3600), which the
# caller may rewrite at any time: every clock moves at once.
# With --server-log, wine's server writes every request it handles, with its
# arguments and its answer, to FILE (wineserver -d1).
# Everything started is ended when COMMAND ends or the script is stopped;
# the exit code is COMMAND's.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

prefix= env_file= faketime= server_log=/dev/null server_debug=()
while (($#)); do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --env-file) env_file=$2; shift 2 ;;
    --faketime) faketime=$(realpath "$2"); shift 2 ;;
    --server-log) server_log=$2 server_debug=(-d1); shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if ! (($#)); then
  echo "usage: with-display.sh [--prefix DIR] [--env-file FILE] [--faketime FILE] [--server-log FILE]" \
    "COMMAND [ARGS...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fennora-display-XXXXXX")
xvfb= server= command=
cleanup() {
  if [ -n "$command" ]; then kill "$command" 2>/dev/null || true; fi
  if [ -n "$server" ]; then
    # Ends every wine process of the prefix and saves its registry.
    wineserver -k >/dev/null 2>&1 || true
    wait "$server" 2>/dev/null || true
  fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  if [ -n "$faketime" ]; then remove_faketime_leftovers; fi
  rm -rf "$work"
}
# Each faked process leaves its shared clock state in /dev/shm, named after
# its process id: remove the ones of this run whose processes have ended.
remove_faketime_leftovers() {
  local file pid
  for file in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
    [ -e "$file" ] || continue
    grep -qxF "$file" "$work/shm-before" 2>/dev/null && continue
    pid=${file##*_}
    kill -0 "$pid" 2>/dev/null || rm -f "$file"
  done
}
# Set before anything is started or waited for: a stopped run ends through
# the EXIT trap as well.
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Even a script killed outright takes its X server with it.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
  3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb=$!

if [ -n "$prefix" ]; then
  bash "$fennora_root/scripts/wine-prefix.sh" "$prefix" unmanaged >&2
else
  bash "$fennora_root/scripts/wine-prefix.sh" "$FENNORA_WINE_TEMPLATE" unmanaged >&2
  prefix=$work/prefix
  cp -a "$FENNORA_WINE_TEMPLATE" "$prefix"
fi
fennora_use_prefix "$prefix"

for _ in $(seq 300); do
  grep -q . "$work/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || { echo "with-display.sh: Xvfb ended" >&2; exit 1; }
  sleep 0.1
done
grep -q . "$work/display" || { echo "with-display.sh: Xvfb reported no display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

if [ -n "$faketime" ]; then
  ls -d /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_* >"$work/shm-before" 2>/dev/null || true
  LD_PRELOAD=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$')
  # Offsets from the file, read afresh at every look at the clock; the
  # monotonic clocks and file times stay real (wine would otherwise update
  # the prefix at every start).
  export LD_PRELOAD FAKETIME_TIMESTAMP_FILE=$faketime FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
  unset FAKETIME
  fennora_wine_variables+=(LD_PRELOAD FAKETIME_TIMESTAMP_FILE FAKETIME_NO_CACHE FAKETIME_DONT_FAKE_MONOTONIC NO_FAKE_STAT)
fi

# One wineserver for all of COMMAND's wine processes, and wine's own services
# started now: started by COMMAND, they would inherit its output and keep
# whoever reads it waiting until they end. The server stays in the
# foreground, so that a script killed outright still ends it (SIGINT, as
# wineserver -k sends: a server ended otherwise leaves its clients hanging).
setpriv --pdeathsig INT wineserver -f -p "${server_debug[@]}" </dev/null >/dev/null 2>"$server_log" &
server=$!
wine cmd /c exit </dev/null >/dev/null 2>&1

if [ -n "$env_file" ]; then
  for name in DISPLAY WINEPREFIX HOME "${fennora_wine_variables[@]}"; do
    printf '%s=%s\n' "$name" "${!name}"
  done >"$env_file.part"
  mv "$env_file.part" "$env_file"
fi

# In the background with its input kept, so that a signal reaches the traps
# at once instead of after COMMAND.
"$@" <&0 &
command=$!
set +e
wait "$command"
code=$?
set -e
command=
exit $code
