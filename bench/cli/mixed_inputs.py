#!/usr/bin/env python3
"""Inputs for vanteo-cli that mix good Stammzahlen with everything that goes wrong in real
files: a line file and a spreadsheet export, the same bytes for the same seed.

    bench/cli/mixed_inputs.py DIR [--lines N] [--rows N] [--seed S]

Writes DIR/lines.txt and DIR/rows.csv, and DIR/inputs.json naming sizes and seed, so that
big inputs can be made once and reused.
"""

import argparse
import base64
import json
import os
import random

LINES_FILE = "lines.txt"
CSV_FILE = "rows.csv"
MANIFEST_FILE = "inputs.json"

# The longest line vanteo-cli takes, in bytes of text (without the line end).
LINE_LIMIT = 1024 * 1024

VALID_SHARE = 0.85
CRLF_SHARE = 0.05
# Bytes behind the Stammzahlen of other lengths than the usual 16 (24 characters, "=="):
# one "=", none, and short and long ones.
OTHER_SIZES = (1, 2, 3, 8, 12, 15, 17, 18, 20, 24, 32, 33, 48, 64)


def stammzahl(rng):
    size = 16 if rng.random() < 0.6 else rng.choice(OTHER_SIZES)
    return base64.b64encode(rng.randbytes(size))


def _at(rng, text, insert):
    position = rng.randrange(len(text) + 1)
    return text[:position] + insert + text[position:]


def _replace_one(rng, text, by):
    position = rng.randrange(len(text))
    return text[:position] + by + text[position + 1:]


# Each takes a good Stammzahl and makes the kind of text a Stammzahl field holds when it is not
# one; some of them pass with --any-text.
NEAR_MISSES = (
    lambda rng, s: b" " + s,
    lambda rng, s: s + b" ",
    lambda rng, s: b"\t" + s,
    lambda rng, s: s + b"\t",
    lambda rng, s: _at(rng, s, "\u00ad".encode()),  # soft hyphen, as word processors put in
    lambda rng, s: _replace_one(rng, s, b"-"),  # base64url
    lambda rng, s: _replace_one(rng, s, b"_"),
    lambda rng, s: s.rstrip(b"=") + b"===",
    lambda rng, s: _at(rng, s.rstrip(b"="), b"="),
    lambda rng, s: s.rstrip(b"=") if s.endswith(b"=") else s + b"A",  # length no multiple of 4
    lambda rng, s: s[:-1],
    lambda rng, s: b"4711;" + s + b";M\xc3\xbcller",  # a whole spreadsheet row
    lambda rng, s: b"4711," + s + b",Huber",
    lambda rng, s: s + b"|x",
    lambda rng, s: b'"' + s + b'"',
    lambda rng, s: b"#NAME?",
    lambda rng, s: b"#WERT!",
    lambda rng, s: b"NULL",
    lambda rng, s: b"null",
    lambda rng, s: b"\\N",
    lambda rng, s: b"",
    lambda rng, s: b"M\xe4ller",  # Windows-1252, not UTF-8
    lambda rng, s: _at(rng, s, b"\xe4"),
    lambda rng, s: "M\u00fcller Anna \u20ac".encode(),  # Windows-1252 has all of it
    lambda rng, s: _at(rng, s, "\u2713".encode()),  # Windows-1252 has not
    lambda rng, s: _at(rng, s, b"\x1b"),
    lambda rng, s: _at(rng, s, b"\x00"),
    lambda rng, s: _at(rng, s, b"\r"),
    lambda rng, s: _at(rng, s, b"\x7f"),
)


def near_miss(rng):
    return rng.choice(NEAR_MISSES)(rng, stammzahl(rng))


def long_text(rng, length):
    """Base64 text of the given length: a Stammzahl when the length is a multiple of 4."""
    return base64.b64encode(rng.randbytes(length * 3 // 4 + 3))[:length]


# Lines at the limit and beside it; a CR before the LF does not count.
LONG_LINES = ((LINE_LIMIT - 4, b"\n"), (LINE_LIMIT - 1, b"\n"), (LINE_LIMIT, b"\r\n"),
              (LINE_LIMIT + 1, b"\n"), (LINE_LIMIT + 4, b"\n"), (2 * LINE_LIMIT, b"\r\n"))


def spread(count, among):
    """Positions of `among` items spread evenly over `count`."""
    return {count * (i + 1) // (among + 1) for i in range(among)}


def write_records(path, records):
    """Writes byte strings in large pieces: one write each would take longer than making them."""
    with open(path, "wb") as out:
        piece = []
        for record in records:
            piece.append(record)
            if len(piece) >= 65536:
                out.write(b"".join(piece))
                piece.clear()
        out.write(b"".join(piece))


def mixed_lines(lines, rng):
    long_at = dict(zip(sorted(spread(lines, len(LONG_LINES))), LONG_LINES))
    for number in range(lines - 1):
        if number in long_at:
            length, end = long_at[number]
            yield long_text(rng, length) + end
            continue
        text = stammzahl(rng) if rng.random() < VALID_SHARE else near_miss(rng)
        yield text + (b"\r\n" if rng.random() < CRLF_SHARE else b"\n")
    yield stammzahl(rng)  # the last line without a line end


def quoted(cell):
    return b'"' + cell.replace(b'"', b'""') + b'"'


NAMES = (b"M\xc3\xbcller Anna", b"Huber; Josef", b'Josef "Sepp" Huber', b"Wien\r\nRing 1",
         b"Graz\nHauptplatz 2", b"")


def name_cell(rng):
    name = rng.choice(NAMES) if rng.random() < 0.3 else NAMES[0]
    return quoted(name) if any(c in name for c in b';"\r\n') or rng.random() < 0.1 else name


def mixed_rows(rows, rng):
    yield "\ufeffid;Stammzahl;name\r\n".encode()
    # Records just under the limit and over it, by a long name.
    long_at = dict(zip(sorted(spread(rows, 4)), (LINE_LIMIT - 200, LINE_LIMIT + 64) * 2))
    for number in range(rows - 1):
        row_id = str(number + 1).encode()
        end = b"\r\n" if rng.random() > CRLF_SHARE else b"\n"
        draw = rng.random()
        if number in long_at:
            row = row_id + b";" + stammzahl(rng) + b";" + long_text(rng, long_at[number])
        elif draw < 0.80:
            row = row_id + b";" + stammzahl(rng) + b";" + name_cell(rng)
        elif draw < 0.84:
            row = row_id + b";" + quoted(stammzahl(rng)) + b";" + name_cell(rng)
        elif draw < 0.96:
            row = row_id + b";" + quoted(near_miss(rng)) + b";" + name_cell(rng)
        elif draw < 0.97:
            row = row_id + b";" + stammzahl(rng) + b'x"y;' + name_cell(rng)
        elif draw < 0.99:
            row = row_id  # without the Stammzahl column
        else:
            row = b""
        yield row + end
    # A quote that is never closed takes the rest of the input with it.
    yield str(rows).encode() + b";" + stammzahl(rng) + b';"offen\r\n'


def write_inputs(directory, lines=10_000_000, rows=1_000_000, seed=20040603):
    """Writes both inputs into directory; returns the paths of the line file and the CSV."""
    os.makedirs(directory, exist_ok=True)
    lines_path = os.path.join(directory, LINES_FILE)
    csv_path = os.path.join(directory, CSV_FILE)
    write_records(lines_path, mixed_lines(lines, random.Random(seed)))
    write_records(csv_path, mixed_rows(rows, random.Random(seed + 1)))
    with open(os.path.join(directory, MANIFEST_FILE), "w") as manifest:
        json.dump({"lines": lines, "rows": rows, "seed": seed}, manifest)
    return lines_path, csv_path


def read_manifest(directory):
    """The sizes and seed of the inputs in directory, or None when there are none."""
    try:
        with open(os.path.join(directory, MANIFEST_FILE)) as manifest:
            return json.load(manifest)
    except FileNotFoundError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("directory")
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=20040603)
    args = parser.parse_args()
    if args.lines < 1 or args.rows < 1:
        parser.error("--lines and --rows must be at least 1")
    write_inputs(args.directory, args.lines, args.rows, args.seed)


if __name__ == "__main__":
    main()
