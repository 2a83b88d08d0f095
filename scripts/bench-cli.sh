#!/usr/bin/env bash
# Usage: bench-cli.sh [RECORDS...]   (default: 10000 100000 1000000)
# Times `fennora-cli list` on generated data files and compares it with
# `wc -l` on the same file and with GNU sort on an equivalent tab-separated
# file (the same rows, sorted by the same column). Prints figures only; it
# checks nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FENNORA_BUILD_DIR:-$root/build}/bench-cli
work=$(mktemp -d /tmp/fennora-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DFENNORA_TESTS=OFF >/dev/null
cmake --build "$build" --target fennora-cli >/dev/null
cli=$build/src/cli/fennora-cli

# Writes COUNT records in the data file's form, CR LF ended: varied names, a
# date for most, an address for many, and a few comment lines.
generate() { # count file
  awk -v n="$1" 'BEGIN {
    srand(42)
    split("Anna Bob Carla David Emma Felix Greta Hugo Ida Jonas Klara Lukas Mia Noah Olga Paul Rita Sven Tara Uwe", first, " ")
    split("Example Miller Schmidt Berg Fischer Wagner Becker Hoffmann Koch Richter Klein Wolf Neumann Braun Zimmer Hartmann Lange Krause Vogel Frank", last, " ")
    print "[Birthdays]\r"
    print "; generated\r"
    for (i = 1; i <= n; i++) {
      f = first[int(rand() * 20) + 1]; l = last[int(rand() * 20) + 1]
      date = ""
      if (rand() < 0.95) date = sprintf("%02d.%02d.%04d", int(rand() * 28) + 1, int(rand() * 12) + 1, 1930 + int(rand() * 90))
      mail = (rand() < 0.7) ? sprintf("%s.%s%d@example.com", tolower(f), tolower(l), i) : ""
      printf "%d=%s %s %d;%s;%d;%s;\r\n", i, f, l, i, date, int(rand() * 2), mail
    }
  }' > "$2"
}

now() { echo "${EPOCHREALTIME/./}"; } # microseconds

# Best wall time of three runs, in seconds, and the peak memory of the last
# run in KiB: "SECONDS KIB".
measure() { # command...
  local best=0 start end elapsed peak
  for _ in 1 2 3; do
    start=$(now)
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null
    end=$(now)
    elapsed=$((end - start))
    if ((best == 0 || elapsed < best)); then best=$elapsed; fi
  done
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
  awk -v us="$best" -v kb="$peak" 'BEGIN { printf "%.4f %d\n", us / 1e6, kb }'
}

printf '%-9s %9s %9s %9s %9s %8s %8s %10s %10s %8s\n' records file_MiB list_s wc_s sort_s list/wc list/sort list_MiB sort_MiB mem/file
for count in "${@:-10000 100000 1000000}"; do
  for n in $count; do
    data=$work/Fennora-$n.ini
    generate "$n" "$data"
    # The same rows as tab-separated text, in file order.
    "$cli" --file "$data" --today 2024-06-10 --sort 9 list > "$work/rows-$n.tsv"
    read -r list_s list_kb < <(measure "$cli" --file "$data" --today 2024-06-10 list)
    read -r wc_s _ < <(measure wc -l "$data")
    read -r sort_s sort_kb < <(measure env LC_ALL=C sort -s -t "$(printf '\t')" -k3,3n "$work/rows-$n.tsv")
    size=$(stat -c %s "$data")
    awk -v n="$n" -v size="$size" -v l="$list_s" -v w="$wc_s" -v s="$sort_s" -v lk="$list_kb" -v sk="$sort_kb" 'BEGIN {
      printf "%-9d %9.1f %9.4f %9.4f %9.4f %8.1f %8.2f %10.1f %10.1f %8.2f\n",
        n, size / 1048576, l, w, s, l / w, l / s, lk / 1024, sk / 1024, lk * 1024 / size
    }'
  done
done
