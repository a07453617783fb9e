#!/usr/bin/env python3
"""The CSV job in Python, as people would write it instead of vanteo-cli --csv: each row of a
;-separated export on standard input, with its bPK appended before the line end. The plainest
fast form: it takes each row to be one line, as in the benchmark's input."""
import base64
import csv
import hashlib
import io
import sys

tail = "+urn:publicid:gv.at:cdid+" + sys.argv[1]
column = sys.argv[2]
out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="")
last_line = ""


def lines():
    global last_line
    for line in io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8-sig", newline=""):
        last_line = line
        yield line


rows = csv.reader(lines(), delimiter=";")
header = next(rows)
index = header.index(column)
out.write("\ufeff" + last_line.rstrip("\r\n") + ";bPK_" + sys.argv[1] + "\r\n")
for row in rows:
    digest = hashlib.sha1((row[index] + tail).encode("cp1252")).digest()
    body = last_line.rstrip("\r\n")
    out.write(body + ";" + base64.b64encode(digest).decode("ascii") + last_line[len(body):])
