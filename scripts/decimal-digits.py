#!/usr/bin/env python3
"""The table of decimal digit runs in src/data/decimal_digits.cpp, from the
Unicode Character Database that Python's unicodedata carries.

  decimal-digits.py           prints the table's rows
  decimal-digits.py --check FILE
                              checks that FILE's table holds exactly the runs
                              of this Python's database (exit 1 if not)
"""

import re
import sys
import unicodedata


def digit_zeros():
    """The first code point of every run of ten decimal digits (category Nd)
    below U+10000. Unicode keeps every such run contiguous and in order."""
    zeros = [c for c in range(0x10000)
             if unicodedata.category(chr(c)) == "Nd" and unicodedata.decimal(chr(c)) == 0]
    for zero in zeros:
        values = [unicodedata.decimal(chr(zero + i), None) for i in range(10)]
        assert values == list(range(10)), "run at U+%04X" % zero
    assert sum(1 for c in range(0x10000) if unicodedata.category(chr(c)) == "Nd") == 10 * len(zeros)
    return zeros


def rows(zeros, width=110):
    out, line = [], "    "
    for zero in zeros:
        item = "0x%04X," % zero
        if len(line) + len(item) + 1 > width:
            out.append(line.rstrip())
            line = "    "
        line += item + " "
    out.append(line.rstrip())
    return "\n".join(out)


def table_in(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"kDecimalDigitZeros\[\] = \{(.*?)\};", text, re.S).group(1)
    return [int(x, 16) for x in re.findall(r"0x([0-9A-Fa-f]{4})", body)]


def main(argv):
    zeros = digit_zeros()
    if len(argv) == 3 and argv[1] == "--check":
        table = table_in(argv[2])
        if table != zeros:
            print("the table differs from Unicode %s:" % unicodedata.unidata_version)
            print("  missing: %s" % ["%04X" % z for z in zeros if z not in table])
            print("  extra:   %s" % ["%04X" % z for z in table if z not in zeros])
            return 1
        print("%d runs, as in Unicode %s" % (len(zeros), unicodedata.unidata_version))
        return 0
    if len(argv) != 1:
        print(__doc__)
        return 2
    print("// Unicode %s" % unicodedata.unidata_version)
    print(rows(zeros))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
