#!/usr/bin/env bash
# Builds Fennora and shows the demonstration data: the list and the reminders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build=${FENNORA_BUILD_DIR:-$root/build}
rundir=$root/run
cmake -S "$root" -B "$build/native" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native" -j"$(nproc)" --target fennora-cli
bash "$root/scripts/demo-data.sh" "$rundir/Fennora.ini"

echo
echo "== The list (sorted by Days Left)"
"$build/native/src/cli/fennora-cli" --file "$rundir/Fennora.ini" list
echo
echo "== Reminders (lead time 3 days)"
"$build/native/src/cli/fennora-cli" --file "$rundir/Fennora.ini" due
