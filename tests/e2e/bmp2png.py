#!/usr/bin/env python3
"""Converts an uncompressed 24- or 32-bit BMP (as the test driver captures) to PNG.

    bmp2png.py IN.bmp OUT.png
"""
import struct
import sys
import zlib


def read_bmp(data):
    """Returns (width, height, rows) with rows top first, each as R, G, B bytes."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3) or width <= 0 or height == 0:
        raise ValueError("only uncompressed 24- and 32-bit BMP files are supported")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        row = data[start:start + width * step]
        if len(row) < width * step:
            raise ValueError("BMP file is truncated")
        rgb = bytearray(width * 3)
        rgb[0::3] = row[2::step]
        rgb[1::3] = row[1::step]
        rgb[2::3] = row[0::step]
        rows.append(bytes(rgb))
    if height > 0:  # stored bottom row first
        rows.reverse()
    return width, abs(height), rows


def png_bytes(width, height, rows):
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def convert(bmp_path, png_path):
    with open(bmp_path, "rb") as f:
        width, height, rows = read_bmp(f.read())
    with open(png_path, "wb") as f:
        f.write(png_bytes(width, height, rows))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    convert(sys.argv[1], sys.argv[2])
