#!/usr/bin/env bash
# The window loads these PNGs from a Qt resource, so Qt needs no SVG plugin. Run after
# changing the SVG; needs rsvg-convert (Debian package librsvg2-bin) and python3.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" at.vanteo.Vanteo.svg \
        --output "${size}x${size}/at.vanteo.Vanteo.png"
done
# The Windows icon file packs the same PNGs.
python3 ../windows/make-icon.py
