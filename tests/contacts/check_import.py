#!/usr/bin/python3
"""Imports contacts with fennora-cli: vCards that python3-vobject writes
(names with commas and long folded lines, every birthday form, preferred
addresses), then the export samples kept in fixtures/. Checks who is added,
the summary line, the list afterwards, and that a second import adds nobody.

Usage: check_import.py FENNORA_CLI WORKDIR
Exit 77 (skipped) when python3-vobject is not installed.
"""
import os
import shutil
import subprocess
import sys

try:
    import vobject
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

CLI, WORK = sys.argv[1], sys.argv[2]
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
TODAY = "2024-06-10"

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]

# name, BDAY as written (None: none), its parameters, (day, month, year) expected, GENDER, addresses
# (the preferred one marked with a leading "*"), the address expected.
CARDS = [
    ("Anna Example", "1985-03-07", {}, (7, 3, 1985), "F", ["anna@example.org"], "anna@example.org"),
    ("Example, Bert", "19601225", {}, (25, 12, 1960), "M", [], ""),
    ("Carla Zeit", "1990-06-11T23:30:00-05:00", {}, (11, 6, 1990), None, ["c@example.org", "*Carla@Work.example"],
     "Carla@Work.example"),
    ("Dora Ohnejahr", "--0310", {}, (10, 3, 0), "F", [], ""),
    ("Emil Apple", "1604-12-24", {"X-APPLE-OMIT-YEAR": ["1604"]}, (24, 12, 0), "M", [], ""),
    ("Frida Leap", "1988-02-29", {}, (29, 2, 1988), "F", [], ""),
    ("Jürgen Müller-Lüdenscheidt, der einen sehr langen Namen hat, länger als eine Zeile 😀", "1970-08-15", {},
     (15, 8, 1970), "M", ["jürgen@example.de"], "jürgen@example.de"),
    ("Text Birthday", "in spring", {"VALUE": ["text"]}, None, "F", [], ""),
    ("No Birthday", None, {}, None, "M", [], ""),
]


def write_vcards(path):
    with open(path, "w", encoding="utf-8", newline="") as f:
        for name, bday, params, _, gender, addresses, _ in CARDS:
            card = vobject.vCard()
            card.add("fn").value = name
            parts = name.split(" ", 1)
            card.add("n").value = vobject.vcard.Name(family=parts[-1], given=parts[0])
            if bday is not None:
                line = card.add("bday")
                line.value = bday
                for key, values in params.items():
                    line.params[key] = values
            if gender:
                card.add("gender").value = gender
            for address in addresses:
                email = card.add("email")
                email.value = address.lstrip("*")
                email.type_param = ["INTERNET", "pref"] if address.startswith("*") else ["INTERNET"]
            f.write(card.serialize())


def run(*args):
    result = subprocess.run([CLI, *args], capture_output=True)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def date_text(day, month, year):
    return f"{day} {MONTHS[month - 1]}" + (f" {year}" if year else "")


def check_vobject():
    vcf = os.path.join(WORK, "vobject.vcf")
    write_vcards(vcf)
    ini = os.path.join(WORK, "vobject.ini")
    dated = [c for c in CARDS if c[3]]
    unknown = [c for c in dated if not c[4]]

    status, out, err = run("--file", ini, "import", vcf, "--dry-run", "--unknown-gender", "woman")
    assert status == 0, (status, out, err)
    expected = ""
    for name, _, _, (day, month, year), gender, _, address in dated:
        expected += f"{name}\t{date_text(day, month, year)}\t{'man' if gender == 'M' else 'woman'}"
        expected += f"\t{address}\n" if address else "\n"
    expected += f"{len(dated)} added, 0 already listed, 2 without a birthday, 0 without a gender, 0 not readable\n"
    assert out == expected, out + "\n---\n" + expected
    assert "\"in spring\" is not a date" in err, err
    assert not os.path.exists(ini), "a dry run wrote the data file"

    # Without --unknown-gender the one whose gender the card does not say is left out.
    status, out, err = run("--file", ini, "import", vcf)
    assert status == 0, (status, out, err)
    assert out == (f"{len(dated) - len(unknown)} added, 0 already listed, 2 without a birthday, "
                   f"{len(unknown)} without a gender, 0 not readable\n"), out
    status, out, err = run("--file", ini, "--today", TODAY, "list")
    assert status == 0 and err == "", err
    listed = sorted(line.split("\t")[0] + "\t" + line.split("\t")[1] for line in out.splitlines())
    assert listed == sorted(f"{c[0]}\t{date_text(*c[3])}" for c in dated if c[4]), listed

    # Again, now with a gender for the rest: only those are added.
    status, out, err = run("--file", ini, "import", vcf, "--unknown-gender", "man")
    assert out == (f"{len(unknown)} added, {len(dated) - len(unknown)} already listed, 2 without a birthday, "
                   f"0 without a gender, 0 not readable\n"), out
    status, out, err = run("--file", ini, "import", vcf, "--unknown-gender", "man")
    assert out == f"0 added, {len(dated)} already listed, 2 without a birthday, 0 without a gender, 0 not readable\n", out
    assert os.path.exists(ini + ".bak")


# The samples: file, summary of a dry run with --unknown-gender man, names that come.
SAMPLES = [
    ("apple.vcf", "3 added, 0 already listed, 1 without a birthday, 0 without a gender, 0 not readable",
     ["Anna Example\t7 March 1985\tman\tAnna@Example.org", "Bert Sample\t25 December\tman",
      "Lena Leap\t29 February 1988\tman\tlena@example.org"]),
    ("outlook21.vcf", "2 added, 0 already listed, 0 without a birthday, 0 without a gender, 0 not readable",
     ["Jürgen Müller der Jüngere\t15 March 1970\tman\tjuergen@example.de",
      "Åsa Åberg\t2 November 1992\tman\tasa@example.se"]),
    ("google-old.csv", "2 added, 0 already listed, 1 without a birthday, 0 without a gender, 0 not readable",
     ["Carla Test\t11 June 1990\twoman\tcarla@work.example", "Dora Case\t10 June\tman\tdora@example.org"]),
    ("outlook-de.csv", "2 added, 0 already listed, 1 without a birthday, 0 without a gender, 0 not readable",
     ["Gustav Gans\t25 December 1960\tman\tgustav@example.de", "Hanna Maria Huhn\t3 July 1985\twoman"]),
    ("outlook-undecided.csv", "1 added, 0 already listed, 0 without a birthday, 0 without a gender, 1 not readable",
     ["Klara Kay\t4 April 1990\twoman\tklara@example.com"]),
]


def check_samples():
    for name, summary, lines in SAMPLES:
        ini = os.path.join(WORK, name + ".ini")
        status, out, err = run("--file", ini, "import", os.path.join(FIXTURES, name), "--dry-run",
                               "--unknown-gender", "man")
        assert status == 0, (name, status, err)
        assert out == "\n".join(lines + [summary]) + "\n", (name, out)
    # Not a contacts file: a clear message, status 2, nobody added.
    ini = os.path.join(WORK, "none.ini")
    status, out, err = run("--file", ini, "import", __file__)
    assert status == 2 and out == "" and "is not a contacts file" in err, (status, out, err)
    assert not os.path.exists(ini)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    check_vobject()
    check_samples()
    print("vCards written by vobject and the export samples imported as expected")


if __name__ == "__main__":
    main()
