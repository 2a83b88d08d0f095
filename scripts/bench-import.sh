#!/usr/bin/env bash
# Usage: bench-import.sh [CONTACTS...]   (default: 10000)
# Times `fennora-cli import` of generated vCard files (3.0, folded names,
# several addresses, every few a birthday without a year) into a new data
# file, against `fennora-cli list` of the data file that import made. Each
# command runs FENNORA_BENCH_RUNS times (default 15), import and list in
# turn so that a drift of the machine's speed meets both; the figures are the
# medians of the wall and processor seconds, timed to the millisecond by the
# shell (removing the last import's file is not timed). Prints figures only;
# it checks nothing. The goal: import at most 3 times list.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FENNORA_BUILD_DIR:-$root/build}/bench-cli
runs=${FENNORA_BENCH_RUNS:-15}
work=$(mktemp -d /tmp/fennora-bench-import.XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DFENNORA_TESTS=OFF >/dev/null
cmake --build "$build" --target fennora-cli >/dev/null
cli=$build/src/cli/fennora-cli

# Writes COUNT vCards as a phone or mail program exports them.
generate() { # count file
  awk -v n="$1" 'BEGIN {
    srand(7)
    split("Anna Bob Carla David Emma Felix Greta Hugo Ida Jonas Klara Lukas Mia Noah Olga Paul Rita Sven Tara Uwe", first, " ")
    split("Example Müller Schmidt Berg Fischer Wagner Becker Hoffmann Koch Richter Klein Wolf Neumann Braun Zimmer Hartmann Lange Krause Vogel Frank", last, " ")
    for (i = 1; i <= n; i++) {
      f = first[int(rand() * 20) + 1]; l = last[int(rand() * 20) + 1]
      printf "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//bench//EN\r\n"
      printf "N:%s;%s;;;\r\nFN:%s %s %d\r\n", l, f, f, l, i
      printf "EMAIL;TYPE=INTERNET,HOME:%s.%s%d@home.example\r\n", tolower(f), tolower(l), i
      printf "EMAIL;TYPE=INTERNET,WORK,pref:%s.%s%d@work.example\r\n", tolower(f), tolower(l), i
      printf "TEL;TYPE=CELL:+49 170 %07d\r\n", i
      if (i % 5 == 0) printf "BDAY:--%02d%02d\r\n", int(rand() * 12) + 1, int(rand() * 28) + 1
      else printf "BDAY:%04d-%02d-%02d\r\n", 1930 + int(rand() * 90), int(rand() * 12) + 1, int(rand() * 28) + 1
      printf "GENDER:%s\r\n", (rand() < 0.5) ? "M" : "F"
      printf "NOTE:Met at the conference in %d\\, talked about a long list of things that makes this line fo\r\n lded.\r\n", 1990 + i % 30
      printf "END:VCARD\r\n"
    }
  }' > "$2"
}

# The median of the numbers on standard input.
median() {
  sort -n | awk '{ a[NR] = $1 } END { print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# One timed run of a command: "WALL CPU" in seconds.
timed() {
  local TIMEFORMAT='%3R %3U %3S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }'
}

# The medians of a file of "WALL CPU" lines.
medians() { # file
  printf '%s %s\n' "$(awk '{ print $1 }' "$1" | median)" "$(awk '{ print $2 }' "$1" | median)"
}

printf '%-9s %8s | %9s %9s | %8s %8s | %8s\n' contacts vcf_MiB import_s list_s imp_cpu list_cpu imp/list
for n in "${@:-10000}"; do
  vcf=$work/contacts-$n.vcf
  ini=$work/Fennora-$n.ini
  generate "$n" "$vcf"
  "$cli" --file "$ini" import "$vcf" >/dev/null
  added=$("$cli" --file "$ini" --today 2024-06-10 list | wc -l)
  [ "$added" = "$n" ] || { echo "bench-import: $added people listed after importing $n" >&2; exit 1; }
  cp "$ini" "$work/listed.ini"
  : > "$work/import"
  : > "$work/list"
  for ((i = 0; i < runs; i++)); do
    rm -f "$ini" "$ini.bak"
    timed "$cli" --file "$ini" import "$vcf" >> "$work/import"
    timed "$cli" --file "$work/listed.ini" --today 2024-06-10 list >> "$work/list"
  done
  read -r import_s import_cpu < <(medians "$work/import")
  read -r list_s list_cpu < <(medians "$work/list")
  size=$(stat -c %s "$vcf")
  awk -v n="$n" -v size="$size" -v i="$import_s" -v l="$list_s" -v ic="$import_cpu" -v lc="$list_cpu" 'BEGIN {
    printf "%-9d %8.1f | %9.3f %9.3f | %8.3f %8.3f | %8.2f\n", n, size / 1048576, i, l, ic, lc, (l > 0 ? i / l : 0)
  }'
done
