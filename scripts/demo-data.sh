#!/usr/bin/env bash
# Usage: demo-data.sh FILE
# Writes a demonstration data file with birthdays today, tomorrow, in two days
# and later, unless FILE already exists (a user's own file is never replaced).
set -euo pipefail
file=$1
if [ -e "$file" ]; then
  echo "Keeping the existing data file $file"
  exit 0
fi
mkdir -p "$(dirname "$file")"
day() { date -d "$1" +%d.%m; }
{
  printf '; Fennora data file: number=name;dd.mm.yyyy;gender (1 man, 0 woman);e-mail;\r\n'
  printf '[Birthdays]\r\n'
  printf '1=Anna Example;%s.1985;0;anna@example.org;\r\n' "$(day today)"
  printf '2=Bert Sample;%s.1972;1;;\r\n' "$(day tomorrow)"
  printf '3=Clara Muster;%s.1990;0;clara.muster@example.com;\r\n' "$(day '+2 days')"
  printf '4=David Probe;%s.1964;1;david@example.net;\r\n' "$(day '+40 days')"
  printf '5=Eva Beispiel;%s.2001;0;;\r\n' "$(day '+150 days')"
  printf '6=Frank Test;%s.1958;1;;\r\n' "$(day '-20 days')"
} >"$file"
echo "Wrote the demonstration data file $file"
