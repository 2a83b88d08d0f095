#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/seed-*.

The seeds are committed; run this again only to change them. Inputs that
once made a target fail live beside them as corpus/<target>/regress-* and
are kept by hand, never written here.
"""
import struct
from pathlib import Path

CORPUS = Path(__file__).resolve().parent / "corpus"

DECODERS = {"cp1252": 0, "latin1": 1, "utf8": 2}


def data_header(today=(2024, 6, 10), short=False, decoder="cp1252", lead=3, reader=2048, cli=False):
    """The data file target's 8-byte header (see fuzz_data_file.cpp)."""
    year, month, day = today
    if reader == 2048:
        size_byte = 0
    elif 2 <= reader <= 65:
        size_byte = 128 + reader - 2
    else:
        assert 1500 <= reader <= 4020 and (reader - 1500) % 40 == 0
        size_byte = 192 + (reader - 1500) // 40
    flags = (1 if short else 0) | DECODERS[decoder] << 1 | (8 if cli else 0)
    return struct.pack("<HBBBhB", year, month - 1, day - 1, flags, lead, size_byte)


def text_header(form):
    return bytes([{"bytes": 0, "utf16": 1, "utf8": 2}[form]])


README = (b"; comment\r\n[Birthdays]\r\n1=Anna Example;07.03.1985;0;anna@example.org;\r\n"
          b"2=Bert Sample;25.12.1960;1;;\r\n")


def record(n, name, date, gender="0", email=""):
    return f"{n}={name};{date};{gender};{email};".encode()


DATA_FILE = {
    # Real-looking files with each kind of line end.
    "readme-crlf": data_header(today=(2024, 3, 5), cli=True) + README,
    "readme-lf-short": data_header(short=True) + README.replace(b"\r\n", b"\n"),
    "readme-cr": data_header(today=(2023, 12, 1)) + README.replace(b"\r\n", b"\r"),
    "readme-lfcr-no-final-end": data_header() + README.replace(b"\r\n", b"\n\r").rstrip(b"\n\r"),
    "blank-lines": data_header() + b"A=x;01.01.2000;1;;\r\n\r\n\n\r\r\nB=y;02.02.2000;0;;\n\n",
    "sections-and-comments": data_header() + b"[Birthdays]\r\n; 1=nobody;01.01.2000;1;;\r\n[Other]\r\n",
    "family": data_header(today=(2024, 6, 10), lead=30, cli=True) + b"\r\n".join(
        record(i, name, date, gender, email) for i, (name, date, gender, email) in enumerate([
            ("Anna Example", "07.03.1985", "0", "anna@example.org"),
            ("Bert Sample", "25.12.1960", "1", ""),
            ("Carla", "11.06.1990", "0", "https://example.org/carla"),
            ("Dora", "10.06.2000", "0", "dora@example.org?subject=hi"),
            ("Emil", "09.06.1990", "1", ""),
            ("Frida", "01.03.1990", "0", ""),
            ("Gustav", "31.12.2000", "1", ""),
        ], 1)) + b"\r\n",
    # Nothing to read.
    "empty": data_header(),
    "only-line-ends": data_header() + b"\r\n\n\r\r\n\n",
    # Line lengths around the loader's 2048-byte buffer and block.
    "line-2046": data_header() + b"x" * 2046 + b"\r\n" + record(1, "After", "01.02.2000") + b"\r\n",
    "line-2047": data_header() + b"x" * 2047 + b"\r\n" + record(1, "After", "01.02.2000") + b"\r\n",
    "line-5000": data_header() + b"1=" + b"n" * 4998 + b"\r\n",
    "record-across-block": data_header() + b";" + b"c" * 2036 + b"\r\n" + record(1, "Across", "07.03.1985")
    + b"\r\n",
    "crlf-split-by-block": data_header() + b"x" * 2047 + b"\r\n" + record(1, "B", "01.01.2000"),
    "tiny-reader": data_header(reader=4) + README,
    "wide-reader": data_header(reader=3020) + b"y" * 3100 + b"\n" + README,
    # Bytes the grammar must survive.
    "nul-bytes": data_header(cli=True) + b"1=Nul\x00ed;07.03.1985;0;;\r\n\x00\r\n2=After;01.01.2000;1;a\x00b;\r\n",
    "binary": data_header() + bytes(range(256)) * 3,
    "end-of-data": data_header() + record(1, "Before", "01.01.2000") + b"\r\n=end\r\n"
    + record(2, "After", "02.02.2000") + b"\r\n",
    "end-of-data-last-line": data_header() + record(1, "Before", "01.01.2000") + b"\r\n=",
    "fields": data_header() + b"\r\n".join([
        b"5=;;;;", b"x=Key not a number;01.01.2000;1;;", b"7=Two;01.01.2000;1;", b"8=a=b;01.01.2000;1;;",
        b"9=Mark;01.01.2000;1 ;;", b"10=NoClose;01.01.2000;0;anna@example.org",
        b"11=Semis;01.01.2000;0;a;b;c;", b";12=Comment;01.01.2000;1;;", b"no equals sign; at all;;;",
    ]) + b"\r\n",
    # Dates: 29 February, year 0, odd forms and huge numbers.
    "feb29-before": data_header(today=(2023, 2, 28)) + record(1, "Leap", "29.02.2000") + b"\r\n",
    "feb29-after": data_header(today=(2023, 3, 1)) + record(1, "Leap", "29.02.2000") + b"\r\n",
    "feb29-on-leap-day": data_header(today=(2024, 2, 29), short=True) + record(1, "Leap", "29.02.1980")
    + b"\r\n" + record(2, "March", "01.03.1980") + b"\r\n",
    "year-2100": data_header(today=(2100, 2, 29)) + record(1, "Leap", "29.02.2000") + b"\r\n",
    "year-zero": data_header(today=(0, 1, 1)) + record(1, "NoYear", "07.03.") + b"\r\n"
    + record(2, "Zero", "07.03.0000") + b"\r\n",
    "last-day": data_header(today=(9999, 12, 31)) + record(1, "First", "01.01.2000") + b"\r\n",
    "odd-dates": data_header(short=True, cli=True) + b"\r\n".join([
        record(1, "OneDigit", "7.3.1985"), record(2, "Spaces", " 7. 3.1985"), record(3, "Signs", "-9.-9.-999"),
        record(4, "Plus", "+1.+2.+003"), record(5, "Big", "99.99.9999"), record(6, "Month13", "01.13.2000"),
        record(7, "Apr31", "31.04.2000"), record(8, "Short", "12"), record(9, "Letters", "ab.cd.efgh"),
        record(10, "Month0", "05.00.2000"),
    ]) + b"\r\n",
    "huge-numbers": data_header(cli=True) + b"99999999999999999999=Huge;01.01.2000;1;;\r\n"
    + b"-99999999999999999999=Negative;01.01.2000;1;;\r\n   +42=Spaced;01.01.2000;1;;\r\n",
    "lead-time-extremes": data_header(lead=-32768) + README,
    "lead-time-max": data_header(lead=32767, short=True) + README,
    # Encodings: code page 1252, UTF-8 (with a byte-order mark), ill-formed UTF-8.
    "cp1252": data_header(decoder="cp1252") + "1=Émile Ärger;07.03.1985;1;émile@example.org;\r\n"
    "2=€uro „Quote“;01.01.2000;0;;\r\n".encode("cp1252"),
    "utf8-bom": data_header(decoder="utf8", cli=True) + b"\xef\xbb\xbf" + "1=Jürgen Müller;07.03.1985;1;jürgen@bücher.de;\r\n"
    "2=😀 Smile;01.01.2000;0;a@b.c😀\r\n".encode("utf-8"),
    "utf8-ill-formed": data_header(decoder="utf8") + b"1=\xc3;\xe2\x82;07.03.1985;1;\xf0\x9f\x98;\r\n"
    b"2=\xed\xa0\x80;01.01.2000;0;\xc0\xaf;\r\n",
    "latin1": data_header(decoder="latin1") + b"1=\x80\x9f\xff;07.03.1985;0;\xe9@x.org;\r\n",
    # As editors save files today: UTF-8 without a mark, UTF-16 with one, a
    # mark and nothing else, UTF-16 of odd length, year-less dates.
    "utf8-no-mark": data_header(cli=True) + "1=Jürgen Müller;07.03.;1;;\n2=Zoë;29.02.1996;0;z@x.org;\r\n"
    .encode("utf-8"),
    "utf16le": data_header(cli=True) + b"\xff\xfe" + "[Birthdays]\r\n1=Jürgen & Sons;07.03.1985;1;j@x.de;\r\n"
    "; comment\r\n2=Ἀλέξανδρος;01.01.;0;;\n3=😀;٠٧.٠٣.١٩٨٥;1;;\r\n".encode("utf-16-le"),
    "utf16be": data_header() + b"\xfe\xff" + "1=Zoë;07.03.1985;0;;\r2=Bob;;1;;\r\n".encode("utf-16-be"),
    "utf16-odd-length": data_header() + b"\xff\xfe" + "1=Ann;07.03.1985;0;;\r\n".encode("utf-16-le") + b"2",
    "mark-only": data_header() + b"\xff\xfe",
    # Bytes beyond ASCII only after the reader's first blocks: they decide how
    # all of the file reads.
    "utf8-late": data_header(cli=True) + b"x" * 3000 + b"\r\n" + README + "1=Jürgen;07.03.1985;1;;\r\n"
    .encode("utf-8"),
    "cp1252-late": data_header() + README * 30 + "1=Jürgen;07.03.1985;1;;\r\n".encode("cp1252"),
    # A line that fits, ending in a broken character: never cut.
    "broken-lead-after-mark": data_header() + b"\xef\xbb\xbf" + b"a" * 2045 + b"\xe2",
    "broken-lead-in-address": data_header(decoder="utf8") + b"1=A;07.03.1985;1;" + b"a" * 2028 + b"\xe2",
    "lone-high-surrogate-at-end": data_header() + b"\xff\xfe" + ("1=A;07.03.1985;1;" + "a" * 2029)
    .encode("utf-16-le") + b"\x00\xd8",
    "broken-lead-cli": data_header(decoder="utf8", cli=True) + b"a" * 2045 + b"\xe2",
}

def writer_header(kind=0, record=0, date=(7, 3, 1985), male=True, name="Anna", email="", to_utf8=False):
    """The writer target's header with the name and address after it (see fuzz_data_file_writer.cpp)."""
    day, month, year = date
    name_bytes, email_bytes = name.encode(), email.encode()
    return bytes([kind | (4 if to_utf8 else 0), record, day, month]) + struct.pack("<H", year + 1) + bytes(
        [1 if male else 0, len(name_bytes), len(email_bytes)]) + name_bytes + email_bytes


DATA_FILE_WRITER = {
    "add-readme": writer_header() + README,
    "add-two-no-last-end": writer_header(kind=3, name="Zoë", date=(29, 2, 0)) + README.rstrip(b"\r\n"),
    "add-before-empty-key": writer_header(email="a@b.c") + b"; c\n=end\n1=Late;01.01.2000;1;;\n",
    "add-empty-file": writer_header(),
    "add-ansi-to-utf8": writer_header(name="Łukasz", to_utf8=True) + "1=Jürgen;07.03.1985;1;;\r\n".encode("cp1252"),
    "replace-utf16le": writer_header(kind=1, record=1, name="Bert New") + b"\xff\xfe"
    + "; c\r\n1=A;01.01.2000;0;;\n2=B;02.02.2000;1;;\r".encode("utf-16-le"),
    "replace-utf16be-odd": writer_header(kind=1, name="X") + b"\xfe\xff" + "1=A;01.01.2000;0;;\r\n".encode(
        "utf-16-be") + b"2",
    "remove-last-mixed": writer_header(kind=2, record=2) + b"1=A;;1;;\r\n2=B;;1;;\n\r3=C;;0;;",
    "remove-utf8-mark": writer_header(kind=2) + b"\xef\xbb\xbf1=J\xc3\xbc;07.03.;1;;\r\n2=B;;1;;\r\n",
    "replace-piece": writer_header(kind=1) + b";" + b"c" * 2046 + b"1=Piece;01.01.2000;1;;\r\n",
    "refused-date": writer_header(date=(31, 4, 2000)) + README,
    "refused-name": writer_header(name="A;B") + README,
    "long-name": writer_header(name="n" * 255, email="e" * 255) + README,
}

LIST_COMPARE = {
    "short-dates": text_header("bytes") + struct.pack("<q", 0)
    + b"07.03.1985\n15.01.1990\n07.03.1970\n-\n0\n00\n",
    "long-dates": text_header("bytes") + struct.pack("<q", 3)
    + b"7 March 1985\n7 January 1990\n25 December 1960\n7 13 1985\n-9 -9 -999",
    "days-and-ages": text_header("bytes") + struct.pack("<q", -1) + b"0\n1\n364\n-9\n366\n34\n-1\n2147483648",
    "names": text_header("utf8") + struct.pack("<q", 2) + "bob\nAlice\nÉmile\némile\n[\n_\nZ\nz".encode(),
    "huge-numbers": text_header("bytes") + struct.pack("<q", -(2 ** 63))
    + b"18446744073709551616\n18446744073709551615\n99999999999999999999\n0009\n10\n1" + b"0" * 40,
    "surrogates": text_header("utf16") + struct.pack("<q", 2 ** 63 - 1)
    + "a\n".encode("utf-16-le") + b"\x00\xd8\x0a\x00" + "😀\n\ufffd\nA".encode("utf-16-le"),
    "empty-texts": text_header("bytes") + struct.pack("<q", -2) + b"\n\n-",
}

MAIL_LINK = {
    "address": text_header("bytes") + b"anna@example.org",
    "address-with-headers": text_header("bytes") + b"anna@example.org?subject=hi&bcc=eve@example.org",
    "address-line-break": text_header("bytes") + b"anna@example.org\r\nBcc: eve@example.org",
    "address-non-ascii": text_header("utf8") + "jürgen@bücher.de😀".encode(),
    "address-lone-surrogate": text_header("utf16") + b"a\x00\x00\xd8@\x00x\x00",
    "mailto-already": text_header("bytes") + b"mailto:anna@example.org",
    "web-page": text_header("bytes") + b"https://example.org/a b?\"q\"=<1>",
    "web-page-upper": text_header("bytes") + b"HTTP://example.org/%41#x",
    "no-host": text_header("bytes") + b"http:///etc/passwd",
    "scheme-only": text_header("bytes") + b"https://",
    "program": text_header("bytes") + b"calc.exe",
    "unc-path": text_header("bytes") + b"\\\\server\\share\\run.exe",
    "javascript": text_header("bytes") + b"javascript:alert(1)",
    "empty": text_header("bytes"),
}

CLI_OPTIONS = {
    "list": b"list",
    "due-negative-lead": b"due\0--days\0-1",
    "everything": b"--file\0/tmp/x\0--today=2024-02-29\0--short\0--sort\0258\0--descending\0--days=40000\0"
    b"--encoding\0UTF-8\0list",
    "help": b"--help",
    "help-with-value": b"--help=x\0list",
    "two-commands": b"list\0due",
    "leap-2100": b"--today\x002100-02-29\0due\0--days=366",
    "no-feb29": b"--today=2023-02-29\0list",
    "huge-sort": b"--sort=+99999999999\0list",
    "latin1": b"--encoding=latin1\0list",
    "unknown-encoding": b"--encoding=bogus\0list",
    "short-help": b"-h",
    "nothing": b"",
    "missing-value": b"list\0--file",
    "unknown": b"--unknown\0list",
    "year-zero": b"--today=0000-01-01\0due\0--days=32767",
}


def write(target, seeds):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("seed-*"):
        old.unlink()
    for name, content in seeds.items():
        (folder / f"seed-{name}").write_bytes(content)


if __name__ == "__main__":
    write("data_file", DATA_FILE)
    write("data_file_writer", DATA_FILE_WRITER)
    write("list_compare", LIST_COMPARE)
    write("mail_link", MAIL_LINK)
    write("cli_options", CLI_OPTIONS)
