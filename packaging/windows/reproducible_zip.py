#!/usr/bin/env python3
"""A zip of a folder that is the same bytes wherever and whenever it is made: the entries sorted
by name, each with the time of SOURCE_DATE_EPOCH (UTC) and fixed permissions, with no extra
fields.

usage: reproducible_zip.py FOLDER ZIP    (the zip holds FOLDER's name as its top folder)
"""

import os
import pathlib
import sys
import time
import zipfile


def entry(name: str, stamp: tuple, mode: int) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=stamp)
    info.create_system = 3  # Unix, so that the permissions below mean what they say
    info.external_attr = mode << 16
    return info


def main() -> int:
    folder, archive = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    files = sorted(path for path in folder.rglob("*") if path.is_file())
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zipped:
        zipped.writestr(entry(folder.name + "/", stamp, 0o40755), b"")
        for path in files:
            name = f"{folder.name}/{path.relative_to(folder).as_posix()}"
            mode = 0o100755 if path.suffix == ".exe" else 0o100644
            zipped.writestr(entry(name, stamp, mode), path.read_bytes(), zipfile.ZIP_DEFLATED)
    return 0


if __name__ == "__main__":
    sys.exit(main())
