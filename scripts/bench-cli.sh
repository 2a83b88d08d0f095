#!/usr/bin/env bash
# Usage: bench-cli.sh [RECORDS...]   (default: 10000 100000 1000000)
# Times `fennora-cli list` on generated data files and compares it with
# `wc -l` on the same file and with GNU sort on an equivalent tab-separated
# file (the same rows, sorted by the same column). Each command runs
# FENNORA_BENCH_RUNS times (default 5); the figures are medians of the wall
# seconds and of the processor seconds (user + system: GNU sort may use more
# than one processor), and the peak memory. Prints figures only; it checks
# nothing. The goals on 1,000,000 records: list/sort at most 0.25, list/wc
# at most 15, memory at most 1.5 times the file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FENNORA_BUILD_DIR:-$root/build}/bench-cli
runs=${FENNORA_BENCH_RUNS:-5}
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

# Runs a command `runs` times with its output thrown away: "WALL CPU KIB",
# the medians of the wall and processor seconds and the largest peak memory.
measure() { # command...
  local i
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null
    cat "$work/time"
  done | awk '
    { wall[NR] = $1; cpu[NR] = $2 + $3; if ($4 > peak) peak = $4 }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { printf "%.3f %.3f %d\n", median(wall, NR), median(cpu, NR), peak }'
}

printf '%-9s %8s | %8s %7s %7s | %7s %7s | %7s %7s | %8s %7s\n' \
  records file_MiB list_s wc_s sort_s list/wc cpu list/so cpu list_MiB mem/fil
for count in "${@:-10000 100000 1000000}"; do
  for n in $count; do
    data=$work/Fennora-$n.ini
    generate "$n" "$data"
    # The same rows as tab-separated text, in file order.
    "$cli" --file "$data" --today 2024-06-10 --sort 9 list > "$work/rows-$n.tsv"
    read -r list_s list_cpu list_kb < <(measure "$cli" --file "$data" --today 2024-06-10 list)
    read -r wc_s wc_cpu _ < <(measure wc -l "$data")
    read -r sort_s sort_cpu _ < <(measure env LC_ALL=C sort -s -t "$(printf '\t')" -k3,3n "$work/rows-$n.tsv")
    size=$(stat -c %s "$data")
    awk -v n="$n" -v size="$size" -v l="$list_s" -v lc="$list_cpu" -v w="$wc_s" -v wc="$wc_cpu" \
        -v s="$sort_s" -v sc="$sort_cpu" -v lk="$list_kb" 'BEGIN {
      # Processor seconds below the clock ticks of 10 ms give no ratio.
      wcr = wc > 0 ? sprintf("%7.1f", lc / wc) : "    n/a"
      scr = sc > 0 ? sprintf("%7.2f", lc / sc) : "    n/a"
      printf "%-9d %8.1f | %8.3f %7.3f %7.3f | %7.1f %s | %7.2f %s | %8.1f %7.2f\n",
        n, size / 1048576, l, w, s, l / w, wcr, l / s, scr, lk / 1024, lk * 1024 / size
    }'
  done
done
