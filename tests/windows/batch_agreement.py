#!/usr/bin/env python3
"""The Windows vanteo-cli under Wine against the Linux one: the same 1,000-line batch must give
the same bytes on standard output and standard error and the same exit status.

usage: batch_agreement.py LINUX_VANTEO_CLI WINDOWS_VANTEO_CLI_COMMAND
"""

import base64
import pathlib
import random
import subprocess
import sys
import tempfile

LINES = 1000
# Accepted lines beyond ASCII; all of them are in Windows-1252.
NON_ASCII = ["M\u00fcller\u20ac", "\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df", "\u00ff\u2030"]
# Lines that must be refused, each for its own reason.
BAD = [
    b"",
    b"ab\xff",  # not UTF-8
    b"\xc0\xaf",  # overlong
    "\u4e2d".encode(),  # not in Windows-1252
    "\u0141".encode(),
    "a\U0001f600".encode(),
]
CONTROLS = b"Tm9W\x1aJu7\x00Lp"  # Ctrl+Z and NUL


def batch(rng: random.Random) -> bytes:
    """CR LF mostly, some LF and CR CR LF, a byte order mark first, no line end last; Ctrl+Z and
    NUL inside lines, which a text-mode read on Windows would stop at or drop. Every kind of
    line comes at least once, at the start; the rest are drawn at random."""
    lines = [*BAD, *(text.encode() for text in NON_ASCII), CONTROLS, b"x" * 1048577]
    while len(lines) < LINES:
        pick = rng.random()
        if pick < 0.15:
            lines.append(rng.choice(BAD))
        elif pick < 0.3:
            lines.append(rng.choice(NON_ASCII).encode() + str(len(lines)).encode())
        elif pick < 0.33:
            lines.append(CONTROLS + str(len(lines)).encode())
        else:
            lines.append(base64.b64encode(rng.randbytes(16)))
    endings = rng.choices([b"\r\n", b"\n", b"\r\r\n"], weights=[8, 2, 1], k=LINES - 1)
    return b"\xef\xbb\xbf" + b"".join(map(b"".join, zip(lines, endings))) + lines[-1]


def run(command: list[str], stdin: bytes) -> subprocess.CompletedProcess:
    return subprocess.run(command, input=stdin, capture_output=True, timeout=240, check=False)


def first_difference(a: bytes, b: bytes) -> str:
    for number, (line_a, line_b) in enumerate(zip(a.split(b"\n"), b.split(b"\n")), 1):
        if line_a != line_b:
            return f"line {number}: {line_a[:120]!r} against {line_b[:120]!r}"
    return f"lengths {len(a)} and {len(b)}"


def main() -> int:
    linux, windows = sys.argv[1], sys.argv[2]
    data = batch(random.Random(14))
    failures = 0
    with tempfile.TemporaryDirectory(prefix="vanteo-batch-") as directory:
        named = pathlib.Path(directory) / "Stammzahlen-\u00e4\u20ac.txt"
        named.write_bytes(data)
        # Text beyond ASCII hashed on purpose, and refused as no Stammzahl.
        runs = [
            (["bpk", "--any-text", "-b", "BW", "-b", "\u00d6-Stra\u00dfe"], data),
            (["wbpk", "-t", "FN", "-n", "250713k", "--hex", str(named)], b""),
            (["bpk", "--any-text", "-b", "BW", "--report", "-", str(named)], data),
            (["bpk", "-b", "BW", "--csv", "--no-header", str(named)], b""),
        ]
        for arguments, stdin in runs:
            expected = run([linux, *arguments], stdin)
            actual = run([windows, *arguments], stdin)
            # Bad lines are in the batch: a run that succeeded read too little. CSV rows keep
            # their own line ends, and the last line has none.
            if expected.returncode != 1 or expected.stdout.count(b"\n") < LINES - 1:
                print(f"{arguments}: the Linux run itself went wrong: {expected.stderr[:500]!r}")
                failures += 1
            for what in ("returncode", "stdout", "stderr"):
                mine, theirs = getattr(actual, what), getattr(expected, what)
                if mine != theirs:
                    detail = first_difference(mine, theirs) if what != "returncode" else ""
                    print(f"{arguments}: {what} differs under Wine: {detail or (mine, theirs)}")
                    failures += 1
            print(f"{arguments}: {len(expected.stdout)} bytes out, {len(expected.stderr)} bytes "
                  f"of messages, exit status {expected.returncode}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
