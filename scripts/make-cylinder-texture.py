#!/usr/bin/env python3
"""Writes host/ogl/bitmaps/cylinderTexture.png: the shading of a horizontal
cylinder lit from above the viewer, 256 x 256 grey, for tree-map cells. Nodes
multiply it by their colour, so it is light (a white cell stays nearly white
in the middle) and darkens towards the top and bottom edges.

Usage: scripts/make-cylinder-texture.py [OUTPUT.png]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 256
# Direction towards the light, in the cylinder's cross-section (y up, z to the viewer).
LIGHT = (0.35, 0.94)
AMBIENT = 0.38
DIFFUSE = 0.44
SPECULAR = 0.16
SHININESS = 24


def shade(row):
    # Row 0 is the top of the image; t runs from +1 (top) to -1 (bottom).
    t = 1.0 - 2.0 * (row + 0.5) / SIZE
    ny, nz = t, math.sqrt(max(0.0, 1.0 - t * t))
    lambert = max(0.0, ny * LIGHT[0] + nz * LIGHT[1])
    # Blinn-Phong with the viewer straight in front.
    hy, hz = LIGHT[0], LIGHT[1] + 1.0
    norm = math.hypot(hy, hz)
    highlight = max(0.0, (ny * hy + nz * hz) / norm) ** SHININESS
    value = AMBIENT + DIFFUSE * lambert + SPECULAR * highlight
    return max(0, min(255, round(255 * value)))


def png_chunk(kind, data):
    chunk = kind + data
    return struct.pack(">I", len(data)) + chunk + struct.pack(">I", zlib.crc32(chunk) & 0xFFFFFFFF)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "host", "ogl", "bitmaps", "cylinderTexture.png")
    out = sys.argv[1] if len(sys.argv) > 1 else default
    raw = b"".join(b"\x00" + bytes([shade(row)]) * SIZE for row in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)  # 8-bit greyscale
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")
    tmp = out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
