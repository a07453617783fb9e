#!/usr/bin/env python3
"""The Windows window program under Wine, driven as a user would on an X display: it opens its
window with the caption, a click on the info dialog's link hands the address through the
Windows shell to the browser (here a stand-in that notes it), the dialog closes with Enter,
Alt+B appends a bPK report, the kind switched to wbPK Shift+Alt+B (as Alt+B) appends a wbPK
report, the memo's text comes back through the clipboard, a soft hyphen pasted into the
Stammzahl marks the field on screen while its report shows the text as hashed, and "Datei" >
"Beenden" ends the program with status 0.

usage: window_under_wine.py WINE_RUN VANTEO_EXE
       (needs DISPLAY, xdotool, xclip and xwd; the version in VANTEO_VERSION)
"""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import time

CAPTION = f"Vanteo V{os.environ['VANTEO_VERSION']} - (c) 2026 Vanteo-Entwicklerteam"
LINKED_SITE = "https://www.bundeskanzleramt.gv.at/"
# Known answers: SHA-1 of the Windows-1252 hash inputs with python3 hashlib, as Base64 and hex
# ("Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW",
# "Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:wbpk+FN+250713k" and, with the soft hyphen 0xAD,
# b"Tm9Wx4Ju7LpR\xadb2EsYk8NvA==+urn:publicid:gv.at:wbpk+FN+250713k").
MEMO = """
Berechnung: bPK - Verwaltungsbereich
Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==
Bereich:    BW
bPK  (B64): 7oyG6n9ng/n7ElwxwYFhhLUuhfc=
bPK  (Hex): EE8C86EA7F6783F9FB125C31C1816184B52E85F7

Berechnung: wbPK - privater Auftraggeber
Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==
Auftragg.:  FN 250713k
wbPK (B64): pK8L96mlBQpOWRh7h4cNKZ88uSM=
wbPK (Hex): A4AF0BF7A9A5050A4E59187B87870D299F3CB923"""
SOFT_HYPHEN_STAMMZAHL = "Tm9Wx4Ju7LpR\u00adb2EsYk8NvA=="
SOFT_HYPHEN_REPORT = f"""
Berechnung: wbPK - privater Auftraggeber
Stammzahl:  {SOFT_HYPHEN_STAMMZAHL}
Auftragg.:  FN 250713k
wbPK (B64): {{b64}}
wbPK (Hex): {{hex}}"""

# Wine's first start of a window program on a display takes a while on a busy machine.
PATIENCE = 90


def xdotool(*arguments: str) -> str:
    try:
        result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                                timeout=30, check=False)
    except subprocess.TimeoutExpired:
        return ""
    return result.stdout.strip()


def wait_for(what: str, probe, program: subprocess.Popen):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise AssertionError(f"the program ended (status {program.returncode}) before {what}")
        found = probe()
        if found:
            return found
        time.sleep(0.5)
    raise AssertionError(f"no {what} within {PATIENCE} s")


def visible_window(name: str) -> str:
    """The visible window captioned exactly `name`, compared as text, not as a pattern."""
    for window in xdotool("search", "--onlyvisible", "--name", ".").split():
        if xdotool("getwindowname", window) == name:
            return window
    return ""


def keys(window: str, *strokes: str) -> None:
    xdotool("windowfocus", "--sync", window)
    for stroke in strokes:
        xdotool("key", "--clearmodifiers", stroke)
        time.sleep(0.7)


def clipboard() -> str:
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            timeout=30, check=False)
    return result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")


def set_clipboard(text: str) -> None:
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode("utf-8"), timeout=30,
                   check=True)


def screenshot(window: str, x: int, y: int, width: int, height: int) -> bytes:
    """The pixels of a part of the window as the X server shows them, from xwd's dump: a header
    of 25 big-endian 32-bit fields (its size, then among others bits per pixel as the 12th,
    bytes per line as the 13th and the number of colours as the 20th), the colour map, rows."""
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True, timeout=30,
                          check=True).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, bits_per_pixel, bytes_per_line, colours = (fields[0], fields[11], fields[12],
                                                            fields[19])
    pixels = header_size + 12 * colours
    step = bits_per_pixel // 8
    return b"".join(
        dump[pixels + row * bytes_per_line + x * step:pixels + row * bytes_per_line +
             (x + width) * step] for row in range(y, y + height))


def geometry(window: str) -> dict[str, int]:
    shell = xdotool("getwindowgeometry", "--shell", window)
    return {key: int(value) for key, _, value in (line.partition("=") for line in shell.split())}


def click(window: str, x: int, y: int) -> None:
    """A click at (x, y) within the window; without a window manager Wine draws no frame."""
    where = geometry(window)
    xdotool("mousemove", "--sync", str(where["X"] + x), str(where["Y"] + y), "click", "1")


def start(wine_run: str, program_path: str, browser_dir: pathlib.Path) -> subprocess.Popen:
    """Wine's shell opens web addresses with xdg-open, here one that only notes the address."""
    browser = browser_dir / "xdg-open"
    browser.write_text(f'#!/bin/sh\nprintf %s "$1" > "{browser_dir / "opened"}"\n')
    browser.chmod(0o755)
    environment = dict(os.environ, PATH=f"{browser_dir}:{os.environ['PATH']}")
    return subprocess.Popen([wine_run, program_path], env=environment)


def check(wine_run: str, program_path: str, browser_dir: pathlib.Path) -> int:
    program = start(wine_run, program_path, browser_dir)
    try:
        window = wait_for(f'the window "{CAPTION}"', lambda: visible_window(CAPTION), program)
        # The info dialog comes up by itself right after the start. Its link line is at
        # (16, 48); OK is its default button.
        dialog = wait_for("the info dialog", lambda: visible_window("Info"), program)
        click(dialog, 40, 56)
        opened = browser_dir / "opened"
        address = wait_for("the browser to be started", lambda: opened.exists() and
                           opened.read_text(), program)
        if not address.startswith(LINKED_SITE):
            print(f"the link opened {address!r}")
            return 1
        keys(dialog, "Return")
        wait_for("the info dialog to close", lambda: not visible_window("Info"), program)

        keys(window, "alt+b", "alt+t", "Down", "shift+alt+b")
        # A click into the memo, then all of its text onto the clipboard.
        size = geometry(window)
        click(window, size["WIDTH"] // 2, size["HEIGHT"] * 3 // 4)
        keys(window, "ctrl+a", "ctrl+c")
        memo = wait_for("the memo's text on the clipboard",
                        lambda: clipboard().rstrip("\n") or None, program)
        if memo != MEMO:
            print(f"memo:\n{memo!r}\nexpected:\n{MEMO!r}")
            return 1

        # The Stammzahl field lies at (104, 28) in the window's client area, 273 x 24 pixels,
        # below the menu bar; its right end, away from the caret, shows the mark's icon.
        size = geometry(window)
        menu = size["HEIGHT"] - 383
        field = (104 + 233, menu + 28, 40, 24)
        clean = screenshot(window, *field)
        set_clipboard(SOFT_HYPHEN_STAMMZAHL)
        keys(window, "alt+s", "ctrl+a", "ctrl+v")
        marked = wait_for("the mark on the Stammzahl field",
                          lambda: (shot := screenshot(window, *field)) != clean and shot, program)
        keys(window, "alt+b")
        click(window, size["WIDTH"] // 2, size["HEIGHT"] * 3 // 4)
        keys(window, "ctrl+a", "ctrl+c")
        expected = MEMO + "\n" + SOFT_HYPHEN_REPORT.format(
            b64="NZTBP+JrX/1zvQp8KMUBN1Jy97g=", hex="3594C13FE26B5FFD73BD0A7C28C501375272F7B8")
        report = wait_for("the report with the soft hyphen",
                          lambda: (text := clipboard().rstrip("\n")) != memo and text, program)
        if report != expected:
            print(f"memo:\n{report!r}\nexpected:\n{expected!r}")
            return 1
        if marked == clean:
            print("the Stammzahl field looks the same with the soft hyphen")
            return 1

        keys(window, "alt+d", "b")
        status = program.wait(timeout=PATIENCE)
        print(f'"{CAPTION}": the link opened {address}, the reports right (Shift+Alt+B as '
              f'Alt+B), the soft hyphen marked, "Beenden" ended it with status {status}')
        return 0 if status == 0 else 1
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main() -> int:
    with tempfile.TemporaryDirectory(prefix="vanteo-browser-") as browser_dir:
        return check(sys.argv[1], sys.argv[2], pathlib.Path(browser_dir))


if __name__ == "__main__":
    sys.exit(main())
