#!/usr/bin/env python3
"""A text file as Windows' editors expect it: UTF-8 with a byte order mark and CR LF line ends.
With --man the input is a man page, laid out as plain text by groff first.

usage: windows_text.py [--man] SOURCE TARGET
"""

import pathlib
import subprocess
import sys


def main() -> int:
    arguments = sys.argv[1:]
    man_page = arguments[0] == "--man"
    source, target = (pathlib.Path(name) for name in arguments[man_page:])
    if man_page:
        # -k reads UTF-8; -P-cbou leaves out bold, underlining and colour, -dAD=l the stretched
        # blanks of justified lines.
        text = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-P-cbou", "-dAD=l", str(source)],
                              check=True, capture_output=True).stdout.decode("utf-8")
    else:
        text = source.read_text(encoding="utf-8")
    lines = text.splitlines()
    target.write_bytes(("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
