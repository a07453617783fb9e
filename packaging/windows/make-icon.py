#!/usr/bin/env python3
"""Packs the icon's PNGs into the Windows icon file vanteo.ico, which the window program
carries as a resource. Each image is stored as PNG, as Windows has read icons since Vista."""

import pathlib
import struct

ICONS = pathlib.Path(__file__).resolve().parent.parent / "icons"
SIZES = [16, 24, 32, 48, 64, 128, 256]


def main() -> None:
    images = [(ICONS / f"{size}x{size}" / "at.vanteo.Vanteo.png").read_bytes() for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        # Width and height are one byte each; 0 stands for 256.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    (pathlib.Path(__file__).resolve().parent / "vanteo.ico").write_bytes(
        header + entries + b"".join(images))


if __name__ == "__main__":
    main()
