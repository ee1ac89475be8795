#!/usr/bin/env python3
"""Writes a 32x32, 16-colour icon file: a blue field with a white K. Used to make the
runtime's icon resources; run by hand, the result is committed."""
import struct
import sys

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def pixel(x, y, fg, bg):
    # a K: vertical bar and two diagonals
    if 8 <= x <= 11 and 6 <= y <= 25:
        return fg
    d = x - 12
    if 0 <= d <= 12 and (abs((15 - y) - d) <= 1 or abs((y - 16) - d) <= 1):
        return fg
    return bg


def icon(fg=15, bg=4):
    rows = []
    for y in range(31, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(0, 32, 2):
            row.append(pixel(x, 31 - y, fg, bg) << 4 | pixel(x + 1, 31 - y, fg, bg))
        rows.append(bytes(row))
    xor = b"".join(rows)
    andmask = bytes(4 * 32)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(andmask), 0, 0, 16, 0)
    pal = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + pal + xor + andmask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22)
    return directory + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(icon())
