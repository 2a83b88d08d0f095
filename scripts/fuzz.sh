#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz for SECONDS each (default 60), one
# target at a time, with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target's corpus grows in build/fuzz/work/<target>/corpus from run to
# run, starting from the committed seeds; an input that breaks a property
# or trips a sanitizer lands in build/fuzz/work/<target>/artifacts. Once the
# fault is mended, keep that input as tests/fuzz/corpus/<target>/regress-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
build=${FENNORA_BUILD_DIR:-$root/build}/fuzz
cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENNORA_SANITIZE=ON -DFENNORA_FUZZ=ON >/dev/null
cmake --build "$build" --target fennora_fuzz

failed=()
# Each line of the list: name, program, seeds, maximum input length.
while read -r name program seeds max_len; do
  if (($# > 0)) && [[ " $* " != *" $name "* ]]; then continue; fi
  echo "== $name, $seconds s"
  log=$build/work/$name.log
  mkdir -p "$build/work"
  if bash "$root/tests/fuzz/run_fuzzer.sh" "$program" "$seeds" "$build/work/$name" \
    -max_len="$max_len" -max_total_time="$seconds" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec)' "$log" || true
  else
    failed+=("$name")
    grep -E 'property does not hold|ERROR: |SUMMARY: |Test unit written' -A1 "$log" || tail -20 "$log"
  fi
done <"$build/tests/fuzz/fuzzers.txt"

if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]} (logs in $build/work)" >&2
  exit 1
fi
