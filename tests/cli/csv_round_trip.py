#!/usr/bin/env python3
"""A spreadsheet export through vanteo-cli --csv, checked with Python's own csv, hashlib and
base64: every row comes back byte for byte, with the identifiers of its Stammzahl appended.

    csv_round_trip.py path/to/vanteo-cli
"""
import base64
import csv
import hashlib
import io
import random
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv.pop(1) if len(sys.argv) > 1 else "vanteo-cli"
BOM = b"\xef\xbb\xbf"
SECTORS = ["BW", "ZP"]


def bpk(stammzahl, sector):
    text = stammzahl + "+urn:publicid:gv.at:cdid+" + sector
    return base64.b64encode(hashlib.sha1(text.encode("cp1252")).digest()).decode("ascii")


def people(count):
    """Rows as an Austrian register extract has them: umlauts, the delimiter, quotes and line
    breaks inside cells, and a Stammzahl (the Base64 text of 16 random bytes)."""
    rng = random.Random(20260216)
    surnames = ["Müller", "Gruber", "Hofer; Wien", 'Huber "Hansi"', "Österreicher", "Weiß"]
    remarks = ["", "Adresse:\r\nHauptstraße 1\r\n1010 Wien", "zieht um; bitte prüfen", "€ 12,50"]
    for number in range(count):
        stammzahl = base64.b64encode(rng.randbytes(16)).decode("ascii")
        yield [rng.choice(surnames), str(number), rng.choice(remarks), stammzahl, "Straße 5"]


def export(rows, quoting, terminator="\r\n"):
    """The file as a spreadsheet saves it ("CSV UTF-8", semicolons, CR LF unless told
    otherwise), and each row's own bytes."""
    records = []
    for row in rows:
        buffer = io.StringIO()
        csv.writer(buffer, delimiter=";", lineterminator=terminator, quoting=quoting).writerow(row)
        records.append(buffer.getvalue().encode("utf-8"))
    return records


def run(arguments, data):
    with tempfile.NamedTemporaryFile() as file:
        file.write(data)
        file.flush()
        return subprocess.run([CLI, *arguments, file.name], capture_output=True, check=False)


class SpreadsheetExport(unittest.TestCase):
    def check(self, quoting, terminator="\r\n", start=BOM, delimiter=("-d", ";"), end=b""):
        """`start` goes before the header, `end` after the last row; without `delimiter` the
        file's "sep=" line has to name it."""
        header = ["Nachname", "Nummer", "Anmerkung", "Stammzahl", "Adresse"]
        rows = list(people(500))
        records = export([header] + rows, quoting, terminator)
        result = run(["bpk", "-b", SECTORS[0], "-b", SECTORS[1], "--csv", *delimiter,
                      "-c", "Stammzahl"], start + b"".join(records) + end)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")

        # Byte for byte: each row as it was, its cells just before its line end.
        appended = [";bPK_BW;bPK_ZP"] + [
            "".join(";" + bpk(row[3], sector) for sector in SECTORS) for row in rows]
        cut = len(terminator)
        expected = start + b"".join(record[:-cut] + cells.encode("ascii") + record[-cut:]
                                    for record, cells in zip(records, appended)) + end
        self.assertEqual(result.stdout, expected)

        # And as a reader sees it: the same cells, two more at the end; an empty last line is
        # no row.
        read_back = list(csv.reader(io.StringIO(result.stdout[len(start):].decode("utf-8"),
                                                newline=""), delimiter=";"))
        if end:
            self.assertEqual(read_back.pop(), [])
        self.assertEqual(read_back[0], header + ["bPK_BW", "bPK_ZP"])
        for row, out in zip(rows, read_back[1:]):
            self.assertEqual(out, row + [bpk(row[3], sector) for sector in SECTORS])
        self.assertEqual(len(read_back), len(rows) + 1)

    def test_minimal_quoting(self):
        self.check(csv.QUOTE_MINIMAL)

    def test_every_cell_quoted(self):
        self.check(csv.QUOTE_ALL)

    def test_mac_line_ends(self):
        """Excel for Mac ends each row with a lone CR."""
        self.check(csv.QUOTE_MINIMAL, terminator="\r")

    def test_sep_line_names_the_delimiter(self):
        """Excel's first line "sep=;" stands before the header and is copied."""
        self.check(csv.QUOTE_MINIMAL, start=b"sep=;\r\n", delimiter=())

    def test_empty_last_line(self):
        self.check(csv.QUOTE_MINIMAL, end=b"\r\n")
        self.check(csv.QUOTE_ALL, terminator="\r", start=b"sep=;\r", delimiter=(), end=b"\r")

    def test_lf_rows_without_header_keep_their_line_ends(self):
        rows = list(people(50))
        data = "".join(
            ",".join([row[1], row[4], "", row[3]]) + ("\n" if i % 2 else "\r\n")
            for i, row in enumerate(rows)).encode("utf-8")
        result = run(["bpk", "-b", "BW", "--csv", "--no-header", "-c", "4", "-x"], data)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        expected = b""
        for line in data.splitlines(keepends=True):
            content = line.rstrip(b"\r\n")
            stammzahl = content.rsplit(b",", 1)[1].decode("ascii")
            digest = hashlib.sha1((stammzahl + "+urn:publicid:gv.at:cdid+BW").encode("cp1252"))
            expected += content + b"," + digest.hexdigest().upper().encode("ascii") + \
                line[len(content):]
        self.assertEqual(result.stdout, expected)


if __name__ == "__main__":
    unittest.main()
