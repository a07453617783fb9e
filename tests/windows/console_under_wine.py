#!/usr/bin/env python3
"""The Windows vanteo-cli under Wine with a console for standard input and output: letters
beyond ASCII typed at the console are hashed as the same letters, and the messages about them
come out as UTF-8.

usage: console_under_wine.py WINDOWS_VANTEO_CLI_COMMAND
"""

import os
import pty
import select
import signal
import sys
import termios
import time

# Known answer as in tests/cli/KnownAnswerTest.cpp: python3 hashlib and base64 over the
# Windows-1252 bytes of "M\u00fcller\u20ac+urn:publicid:gv.at:cdid+BW".
TYPED = [
    ("M\u00fcller\u20ac", "UouqMHKcVmwC6g6BcL/7xoZMDyc="),
    ("\u4e2d", "Standardeingabe:2: das Zeichen U+4E2D gibt es in Windows-1252"),
]
PATIENCE = 60


def main() -> int:
    pid, console = pty.fork()
    if pid == 0:
        os.execv(sys.argv[1], [sys.argv[1], "bpk", "-b", "BW", "--any-text"])
    shown = b""
    try:
        # Wine's console takes the terminal out of line mode once it reads; typed earlier, the
        # terminal itself would take the line.
        deadline = time.monotonic() + PATIENCE
        while termios.tcgetattr(console)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                print(f"the console did not start within {PATIENCE} s")
                return 1
            time.sleep(0.2)
        for line, answer in TYPED:
            os.write(console, (line + "\r").encode())
            deadline = time.monotonic() + PATIENCE
            while answer.encode() not in shown:
                if time.monotonic() > deadline:
                    print(f"typed {line!r}, no {answer!r} within {PATIENCE} s; the console "
                          f"showed {shown!r}")
                    return 1
                if select.select([console], [], [], 0.5)[0]:
                    shown += os.read(console, 4096)
        print("typed letters beyond ASCII: hashed as typed, messages readable")
        return 0
    finally:
        # The program waits for more lines; Wine's console has no key for the end of input.
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)


if __name__ == "__main__":
    sys.exit(main())
