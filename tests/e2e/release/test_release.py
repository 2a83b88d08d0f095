"""The release zips as a user downloads them: what they hold, the programs'
images and version information, and the 64-bit one unpacked into a fresh
folder and used under wine the way its README.txt says.

Needs the zips: FENNORA_PACKAGE_DIR names the folder scripts/package.sh
wrote them to (scripts/test.sh sets it after building them); without it the
module is skipped.
"""

import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from unittest import mock

from fennora_e2e.cli import cli_rows
from fennora_e2e.program import CAPTION, ID_APP_EXIT, SETTINGS_KEY, WM_COMMAND, Installation, Program
from fennora_e2e.session import repo_root
from fennora_e2e.testcase import SKIPPED, FennoraTestCase, main
from fennora_e2e.waiting import wait_until

PACKAGE_DIR = os.environ.get("FENNORA_PACKAGE_DIR", "")
VERSION = os.environ.get("FENNORA_VERSION", "")
ENTRIES = ["Fennora.exe", "Fennora.ini", "README.txt", "fennora-cli.exe"]
PROGRAMS = {"Fennora.exe": "Fennora", "fennora-cli.exe": "fennora-cli"}

# (objdump, file format, architecture, optional header magic, PE machine number)
ARCHITECTURES = {
    "win32": ("i686-w64-mingw32-objdump", "pei-i386", "i386", "PE32", 0x014C),
    "win64": ("x86_64-w64-mingw32-objdump", "pei-x86-64", "i386:x86-64", "PE32+", 0x8664),
}
# DLLs every Windows has; anything else would have to travel with the programs.
# Each comes with every Windows from 7 on: the file dialogs (comdlg32) and
# the popups' accessible objects (oleacc, ole32, oleaut32) included.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "shell32.dll", "advapi32.dll",
               "uxtheme.dll", "msimg32.dll", "msvcrt.dll", "ucrtbase.dll", "comdlg32.dll", "ole32.dll",
               "oleaut32.dll", "oleacc.dll"}

NOTICE_STRING = 132  # the maker's notice, shown in the window's corner
VFT_APP = 1
VOS_NT_WINDOWS32 = 0x40004
ENGLISH_US_UNICODE = [0x0409, 1200]

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
MAKER_PRODUCT_KEY = r"HKCU\Software\Quorvane\Fennora"
README_FOLDER = r"C:\Users\you\Documents\Fennora"  # the example folder README.txt's commands name


def zip_path(architecture):
    return os.path.join(PACKAGE_DIR, "Fennora-%s-%s.zip" % (VERSION, architecture))


def version_numbers():
    """The CMake version as the four numbers of a version resource."""
    parts = [int(p) for p in VERSION.split(".")]
    return parts + [0] * (4 - len(parts))


def sample_names(data):
    """The names of the people in a data file, read by the rules its comment gives."""
    names = []
    for line in data.decode("ascii").split("\r\n"):
        if line.startswith("="):
            break
        if line.startswith(";") or "=" not in line:
            continue
        fields = line.split("=", 1)[1].split(";")
        if len(fields) >= 4:
            names.append(fields[0])
    return names


def readme_commands(readme):
    """The command lines README.txt gives for a Command Prompt."""
    return [line.strip() for line in readme.decode("ascii").split("\r\n") if line.strip().startswith("reg ")]


class Zips(unittest.TestCase):
    """The archives and the images inside, read on this side."""

    def test_both_zips_are_named_with_the_version_and_listed_with_their_hashes(self):
        with open(os.path.join(PACKAGE_DIR, "SHA256SUMS")) as f:
            sums = dict(reversed(line.split()) for line in f)
        for architecture in ARCHITECTURES:
            with self.subTest(architecture):
                path = zip_path(architecture)
                with open(path, "rb") as f:
                    self.assertEqual(hashlib.sha256(f.read()).hexdigest(), sums[os.path.basename(path)])

    def test_entries_are_sorted_alike_stamped_and_carry_nothing_extra(self):
        for architecture in ARCHITECTURES:
            with self.subTest(architecture), zipfile.ZipFile(zip_path(architecture)) as archive:
                entries = archive.infolist()
                self.assertEqual(ENTRIES, [e.filename for e in entries], "these files, sorted, no folders")
                # Every entry stamped with the commit's time (UTC, to two seconds).
                commit = time.gmtime(int(subprocess.run(["git", "-C", repo_root(), "log", "-1", "--format=%ct"],
                                                        check=True, capture_output=True, text=True).stdout))
                stamp = commit[:5] + (commit[5] - commit[5] % 2,)
                self.assertEqual([stamp] * len(entries), [e.date_time for e in entries],
                                 "the time of the last commit (zips of another commit? package them again)")
                with open(zip_path(architecture), "rb") as f:
                    raw = f.read()
                for entry in entries:
                    self.assertEqual(b"", entry.extra, entry.filename)
                    # The local header's own extra field length.
                    self.assertEqual(0, struct.unpack_from("<H", raw, entry.header_offset + 28)[0], entry.filename)
                    self.assertEqual(0, entry.create_system, "made on Windows: no Unix modes or owners")
                    self.assertEqual(zipfile.ZIP_DEFLATED, entry.compress_type)
                    self.assertEqual(0, entry.flag_bits & 0x08, "sizes in the local header")
                self.assertIsNone(archive.testzip())

    def test_sample_data_file_is_ansi_text_with_windows_line_ends(self):
        with open(os.path.join(repo_root(), "package", "Fennora.ini"), "rb") as f:
            source = f.read()
        for architecture in ARCHITECTURES:
            with self.subTest(architecture), zipfile.ZipFile(zip_path(architecture)) as archive:
                data = archive.read("Fennora.ini")
                self.assertEqual(source.replace(b"\n", b"\r\n"), data)
                # ASCII reads the same in every ANSI code page; no byte-order mark.
                self.assertTrue(all(b < 0x80 for b in data))
                lines = data.decode("ascii").split("\r\n")
                self.assertTrue(lines[0].startswith(";"), "it opens with its comment")
                self.assertIn(";     number=name;dd.mm.yyyy;gender;e-mail;", lines)
                self.assertGreaterEqual(len(sample_names(data)), 3)

    def test_readme_is_plain_text_for_users(self):
        for architecture in ARCHITECTURES:
            with self.subTest(architecture), zipfile.ZipFile(zip_path(architecture)) as archive:
                readme = archive.read("README.txt")
                self.assertTrue(all(b < 0x80 for b in readme))
                self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "Windows line ends only")
                text = readme.decode("ascii")
                self.assertTrue(text.startswith("Fennora %s - " % VERSION))
                self.assertNotIn("@FENNORA_VERSION@", text)
                self.assertIn(r"HKEY_CURRENT_USER\Software\Quorvane\Fennora\Settings", text)
                self.assertIn("/minimized", text)
                self.assertIn("shell:startup", text)

    def test_images_are_static_for_their_machine_and_import_only_system_dlls(self):
        for architecture, (objdump, file_format, machine, magic, number) in ARCHITECTURES.items():
            with zipfile.ZipFile(zip_path(architecture)) as archive, tempfile.TemporaryDirectory() as folder:
                for name in PROGRAMS:
                    with self.subTest(architecture=architecture, program=name):
                        path = archive.extract(name, folder)
                        header = subprocess.run([objdump, "-f", path], check=True, capture_output=True,
                                                text=True).stdout
                        self.assertIn("file format %s" % file_format, header)
                        self.assertIn("architecture: %s," % machine, header)
                        private = subprocess.run([objdump, "-p", path], check=True, capture_output=True,
                                                 text=True).stdout
                        self.assertRegex(private, r"Magic\s+\S+\s+\(%s\)" % magic.replace("+", r"\+"))
                        dlls = {line.split(":", 1)[1].strip().lower() for line in private.splitlines()
                                if line.strip().startswith("DLL Name:")}
                        self.assertIn("kernel32.dll", dlls)
                        self.assertLessEqual(dlls, SYSTEM_DLLS)
                        # The COFF header read directly: the machine, and no link time.
                        with open(path, "rb") as f:
                            image = f.read()
                        pe = struct.unpack_from("<I", image, 0x3C)[0]
                        self.assertEqual(b"PE\0\0", image[pe:pe + 4])
                        self.assertEqual(number, struct.unpack_from("<H", image, pe + 4)[0])
                        self.assertEqual(0, struct.unpack_from("<I", image, pe + 8)[0], "time stamp")


class Unpacked(Installation):
    """A release zip unpacked into a fresh folder of the prefix, as a user does."""

    def __init__(self, session, zip_file, folder):
        # Not Installation's: the files come from the zip, not from the build.
        self.session = session
        self.folder = folder
        self.exe = folder + "\\Fennora.exe"
        self.cli = folder + "\\fennora-cli.exe"
        self.data_file = folder + "\\Fennora.ini"
        self.unix_folder = session.unix_path(folder)
        shutil.rmtree(self.unix_folder, ignore_errors=True)
        os.makedirs(self.unix_folder)
        with zipfile.ZipFile(zip_file) as archive:
            archive.extractall(self.unix_folder)
        self._snapshot = self.snapshot()
        self._expected = {}

    def read(self, name):
        with open(os.path.join(self.unix_folder, name), "rb") as f:
            return f.read()


class UnpackedRelease(FennoraTestCase):
    """The zips unpacked in a wine prefix and used as README.txt says."""

    def unpack(self, architecture="win64"):
        # A folder of the user's choice: here one whose path has a space.
        installation = Unpacked(self.session, zip_path(architecture),
                                "C:\\Unpacked here\\Fennora-%s-%s" % (VERSION, architecture))
        self._installations.append(installation)
        return installation

    def start_unpacked(self, installation):
        # As a double-click in Explorer starts it: in its own folder.
        program = Program(self.session, installation, "", installation.folder)
        self._programs.append(program)
        program.wait_visible()
        return program

    def test_starts_from_its_folder_and_lists_the_sample_people(self):
        installation = self.unpack()
        program = self.start_unpacked(installation)
        # The packaged console program, run on the same file, as the second opinion.
        with mock.patch.dict(os.environ, {"FENNORA_CLI": installation.session.unix_path(installation.cli)}):
            expected = cli_rows(self.session, installation.data_file, self.today, self.codepage)
        self.assertRows(expected, program, "the sample's people")
        self.screenshot("unpacked_sample")
        self.assertEqual(sorted(sample_names(installation.read("Fennora.ini"))), sorted(r[0] for r in expected))
        program.post_command(ID_APP_EXIT)
        self.assertEndsNormally(program)
        self.assertTrue(self.settings.key_exists(), "settings kept under %s" % SETTINGS_KEY)

    def test_version_information_is_the_cmake_version(self):
        numbers = version_numbers()
        unpacked = {}
        for architecture in ARCHITECTURES:
            installation = unpacked[architecture] = self.unpack(architecture)
            notice = self.driver.call("version_info", installation.exe, NOTICE_STRING)["string"]
            self.assertEqual("\u00a9 Quorvane", notice)
            for name, internal_name in PROGRAMS.items():
                with self.subTest(architecture=architecture, program=name):
                    info = self.driver.call("version_info", installation.folder + "\\" + name)
                    self.assertEqual(numbers, info["file_version"])
                    self.assertEqual(numbers, info["product_version"])
                    self.assertEqual(0, info["file_flags"], "a release: no debug or pre-release flag")
                    self.assertEqual(VFT_APP, info["file_type"])
                    self.assertEqual(VOS_NT_WINDOWS32, info["file_os"])
                    self.assertEqual([ENGLISH_US_UNICODE], info["translations"])
                    strings = info["strings"]
                    self.assertEqual({"CompanyName", "FileDescription", "FileVersion", "InternalName",
                                      "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"},
                                     set(strings))
                    self.assertEqual("Fennora", strings["ProductName"])
                    self.assertEqual("Quorvane", strings["CompanyName"])
                    self.assertEqual(VERSION, strings["FileVersion"])
                    self.assertEqual(VERSION, strings["ProductVersion"])
                    self.assertEqual(notice, strings["LegalCopyright"])
                    self.assertEqual(name, strings["OriginalFilename"])
                    self.assertEqual(internal_name, strings["InternalName"])
                    self.assertTrue(strings["FileDescription"].startswith("Fennora "))
        code, out = self.session.run_wine(self.session.unix_path(unpacked["win64"].cli), "--version")
        self.assertEqual((0, b"fennora-cli %s\n" % VERSION.encode()), (code, out))

    def run_readme_command(self, installation, line):
        """Types a command line of README.txt into a Command Prompt, with the
        unpacked folder in place of the example one."""
        script = os.path.join(self.session.unix_path("C:\\"), "readme-command.cmd")
        with open(script, "wb") as f:
            f.write(line.replace(README_FOLDER, installation.folder).encode("ascii") + b"\r\n")
        code, _ = self.session.run_wine("cmd", "/c", "C:\\readme-command.cmd")
        self.assertEqual(0, code, line)

    def test_starting_with_windows_and_removal_as_the_readme_says(self):
        installation = self.unpack()
        add_run, delete_run, delete_settings = readme_commands(installation.read("README.txt"))
        self.assertTrue(add_run.startswith("reg add %s " % RUN_KEY))

        self.run_readme_command(installation, add_run)
        value = self.driver.call("reg_get", RUN_KEY, "Fennora")
        self.assertEqual("REG_SZ", value["type"])
        self.assertEqual('"%s" /minimized' % installation.exe,
                         bytes.fromhex(value["hex"]).decode("utf-16-le").rstrip("\0"))

        # Wine's start-up program runs the Run values as a sign-in does. No
        # pipe for its output: the program it starts would hold it open.
        subprocess.run(self.session.wine_command("wineboot"), env=self.session.env(), check=True, timeout=120,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_until(lambda: self.driver.call("find", 0, CAPTION), 60, "Fennora started by its Run value")
        self.addCleanup(self.end_window, window)
        wait_until(lambda: self.driver.call("tray")["icons"], 30, "its notification icon")
        info = self.driver.call("info", window)
        self.assertFalse(info["visible"], "started hidden, with /minimized")
        self.end_window(window)
        self.assertTrue(self.settings.key_exists())

        self.run_readme_command(installation, delete_run)
        self.assertFalse(self.driver.call("reg_get", RUN_KEY, "Fennora")["exists"])
        self.run_readme_command(installation, delete_settings)
        self.assertIsNone(self.driver.call("reg_values", MAKER_PRODUCT_KEY))

    def end_window(self, window):
        """Ends a program the driver did not start, as its Exit does."""
        if self.driver.call("info", window)["exists"]:
            self.driver.call("post", window, WM_COMMAND, ID_APP_EXIT, 0)
            wait_until(lambda: not self.driver.call("info", window)["exists"], 15, "the program to end")


if __name__ == "__main__":
    if not (PACKAGE_DIR and VERSION):
        print("skipped: FENNORA_PACKAGE_DIR and FENNORA_VERSION name the zips (run scripts/package.sh first)")
        sys.exit(SKIPPED)
    main()
