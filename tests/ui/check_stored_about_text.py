"""The generated Base64 constant must hold the about text's Windows-1252 bytes, CR LF breaks,
no break after the last line, and three paragraphs."""
import base64
import re
import sys

text_path, header_path = sys.argv[1], sys.argv[2]
with open(text_path, encoding="utf-8") as source:
    text = source.read().rstrip("\n")
expected = text.replace("\n", "\r\n").encode("cp1252")
with open(header_path, encoding="ascii") as header:
    stored = re.search(r'"([A-Za-z0-9+/=]*)"', header.read()).group(1)

decoded = base64.b64decode(stored, validate=True)
if decoded != expected:
    sys.exit("stored about text differs from AboutText.txt")
paragraphs = decoded.split(b"\r\n\r\n")
if len(paragraphs) != 3 or decoded.endswith(b"\r\n") or len(paragraphs[0].split(b"\r\n")) != 2:
    sys.exit("about text is not two lines and two more paragraphs")
print("1 passed, 0 failed")
