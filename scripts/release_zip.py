#!/usr/bin/env python3
"""Usage: release_zip.py ZIP FOLDER

Writes the files of FOLDER (not its subfolders) into ZIP so that the same
files always give the same bytes: entries sorted by name, every entry
stamped with the time SOURCE_DATE_EPOCH (seconds since 1970, UTC; the
commit's time), marked as made on Windows with no attributes but "archive",
no extra fields, deflated at the highest level.
"""

import os
import sys
import time
import zipfile

FILE_ATTRIBUTE_ARCHIVE = 0x20
MADE_ON_MSDOS = 0  # the host system in "version made by": no Unix modes, no owners


def fixed_time():
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    # Zip times are local times from 1980 on, to two seconds; UTC stands in.
    stamp = time.gmtime(max(epoch, 315532800))
    return stamp[:5] + (stamp[5] - stamp[5] % 2,)


def write_zip(zip_path, folder):
    date_time = fixed_time()
    names = sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
    partial = zip_path + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time)
            entry.create_system = MADE_ON_MSDOS
            entry.external_attr = FILE_ATTRIBUTE_ARCHIVE
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    os.replace(partial, zip_path)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[0])
    write_zip(argv[1], argv[2])


if __name__ == "__main__":
    main(sys.argv)
