#!/usr/bin/env python3
"""A batch of mixed lines through vanteo-cli on every SHA-1 path and with several numbers of
threads, checked against Python's hashlib and base64: every line gives its identifiers or an
empty line and a message naming it, in input order.

    batch_against_python.py path/to/vanteo-cli
"""
import base64
import hashlib
import os
import random
import re
import select
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv.pop(1) if len(sys.argv) > 1 else "vanteo-cli"
PATHS = ["portable", "sha-ni", "avx2", "avx512"]
LONGEST_LINE = 1 << 20
BPK_TAIL = "+urn:publicid:gv.at:cdid+"


def usable(line):
    """The Windows-1252 bytes that the line's Stammzahl hashes as, or None when it is refused:
    empty, too long, not UTF-8, a control character, or a character Windows-1252 lacks."""
    line = line.removesuffix(b"\r")
    if not line or len(line) > LONGEST_LINE:
        return None
    try:
        text = line.decode("utf-8")
        if any(ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F for c in text):
            return None
        return text.encode("cp1252")
    except UnicodeError:
        return None


def digest_texts(stammzahl, tails, hex_form):
    texts = []
    for tail in tails:
        digest = hashlib.sha1(stammzahl + tail.encode("cp1252")).digest()
        texts.append(digest.hex().upper() if hex_form else base64.b64encode(digest).decode())
    return "\t".join(texts)


def mixed_lines(count):
    """Stammzahlen of every length around one hash block, with umlauts and the euro sign, and
    among them lines that must be refused, a control character at any place."""
    rng = random.Random(20261216)
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="
    lines = []
    for _ in range(count):
        text = "".join(rng.choice(letters) for _ in range(rng.randint(1, 70)))
        kind = rng.random()
        if kind < 0.06:
            text = text[: len(text) // 2] + rng.choice("äöüßÄÖÜ€Ÿé ") + text[len(text) // 2 :]
        elif kind < 0.09:
            at = rng.randint(0, len(text))
            bad = rng.choice(["\x00", "\t", "\x1b", "\r", "\x7f", "\x85", "\x9f"])
            text = text[:at] + bad + text[at:]
        elif kind < 0.10:
            text = text + rng.choice(["Ω", "😀", "ł"])
        elif kind < 0.11:
            text = ""
        line = text.encode("utf-8")
        if kind > 0.11 and kind < 0.12:
            line = line[:2] + b"\xff" + line[2:]
        if rng.random() < 0.2:
            line += b"\r"
        lines.append(line)
    lines.insert(count // 3, b"x" * (LONGEST_LINE + 1))
    lines.insert(count // 2, b"y" * LONGEST_LINE)
    return lines


class MixedBatch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lines = mixed_lines(40000)
        cls.file = tempfile.NamedTemporaryFile()
        # A byte order mark first, and a last line without its LF.
        cls.file.write(b"\xef\xbb\xbf" + b"\n".join(cls.lines))
        cls.file.flush()
        cls.refused = [n for n, line in enumerate(cls.lines, 1) if usable(line) is None]

    @classmethod
    def tearDownClass(cls):
        cls.file.close()

    def expected(self, tails, hex_form=False):
        out = []
        for line in self.lines:
            stammzahl = usable(line)
            out.append("" if stammzahl is None else digest_texts(stammzahl, tails, hex_form))
        return ("\n".join(out) + "\n").encode()

    def check(self, arguments, tails, hex_form=False, env=None):
        result = subprocess.run([CLI, *arguments, self.file.name], capture_output=True,
                                env=env, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stdout == self.expected(tails, hex_form), "output differs")
        named = [int(n) for n in re.findall(rb"^vanteo-cli: [^\n]*?:(\d+): ", result.stderr,
                                            re.MULTILINE)]
        self.assertEqual(named, self.refused)

    def test_every_path_and_number_of_threads(self):
        for path in PATHS:
            for jobs in ["1", "2", "3", "8"]:
                with self.subTest(path=path, jobs=jobs):
                    env = dict(os.environ, VANTEO_SHA1_PATH=path)
                    self.check(["bpk", "--any-text", "-b", "BW", "-b", "Äß", "-j", jobs],
                               [BPK_TAIL + "BW", BPK_TAIL + "Äß"], env=env)

    def test_wbpk_and_hex_on_all_threads(self):
        self.check(["wbpk", "--any-text", "-t", "FN", "-n", "250713k", "-x"],
                   ["+urn:publicid:gv.at:wbpk+FN+250713k"], hex_form=True)


class TypedLines(unittest.TestCase):
    def test_each_line_is_answered_before_the_next_is_read(self):
        with subprocess.Popen([CLI, "bpk", "-b", "BW", "-j", "2"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE) as cli:
            for stammzahl in [b"MDEyMzQ1Njc4OUFCQ0RFRg==", b"Anna"]:
                cli.stdin.write(stammzahl + b"\n")
                cli.stdin.flush()
                ready, _, _ = select.select([cli.stdout], [], [], 30)
                self.assertTrue(ready, "no answer while the input stays open")
                self.assertEqual(cli.stdout.readline().decode().rstrip("\n"),
                                 digest_texts(stammzahl, [BPK_TAIL + "BW"], False))
            cli.stdin.close()
            self.assertEqual(cli.wait(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()
