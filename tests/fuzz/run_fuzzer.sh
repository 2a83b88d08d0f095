#!/usr/bin/env bash
# Runs one fuzz target over its committed seeds and its working corpus:
#   run_fuzzer.sh [--fresh] PROGRAM SEEDS WORKDIR [libFuzzer options...]
# New inputs go to WORKDIR/corpus, crashes to WORKDIR/artifacts: the
# committed seeds are only read. --fresh empties WORKDIR first.
set -euo pipefail
fresh=0
if [ "${1:-}" = --fresh ]; then fresh=1; shift; fi
program=$1 seeds=$2 work=$3
shift 3
if ((fresh)); then rm -rf "$work"; fi
mkdir -p "$work/corpus" "$work/artifacts"
# A failed property or a sanitizer report aborts; libFuzzer then keeps the
# input in the artifacts folder and exits non-zero.
exec "$program" -artifact_prefix="$work/artifacts/" -timeout=10 -print_final_stats=1 "$@" \
  "$work/corpus" "$seeds"
