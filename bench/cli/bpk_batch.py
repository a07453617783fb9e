#!/usr/bin/env python3
"""bPK of every Stammzahl on standard input, one Base64 line each: what people would write
instead of vanteo-cli. The plainest fast form: it skips the code-page conversion, which
changes nothing for ASCII input such as the benchmark's."""
import base64
import hashlib
import sys

tail = b"+urn:publicid:gv.at:cdid+" + sys.argv[1].encode("cp1252")
out = sys.stdout.buffer
for line in sys.stdin.buffer:
    stammzahl = line.rstrip(b"\n").removesuffix(b"\r")
    out.write(base64.b64encode(hashlib.sha1(stammzahl + tail).digest()) + b"\n")
