#!/usr/bin/env python3
"""Writes the runtime's built-in icons (32 x 32, 16 colours; "WINDOWS" also with a
monochrome image) and cursors (32 x 32, monochrome) into src/resources/pictures/, which
kelvrun.rc names. Run by hand when a picture changes; the results are committed.

    tools/make_pictures.py [FOLDER]
"""
import math
import os
import struct
import sys

# The 16 colours of the icons: the standard palette.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARKRED, DARKGREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = \
    range(16)
SIZE = 32


class Canvas:
    """32 x 32 cells of a palette index, None where the picture is transparent."""

    def __init__(self):
        self.cells = [[None] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.cells[y][x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.box(x, y, x + width - 1, y + width - 1, c)


def letter_a(p):
    p.disc(15.5, 15.5, 15, YELLOW)
    p.line(8, 26, 15, 5, BLACK, 3)
    p.line(16, 5, 23, 26, BLACK, 3)
    p.box(11, 17, 21, 19, BLACK)


def tree(p):
    p.box(13, 20, 18, 30, DARKRED)
    p.disc(15.5, 12, 11, DARKGREEN)
    p.disc(12, 10, 4, GREEN)


def computer(p):
    p.box(3, 3, 28, 21, SILVER)
    p.box(6, 6, 25, 18, BLUE)
    p.box(12, 22, 19, 24, GREY)
    p.box(6, 25, 25, 29, SILVER)
    p.frame(3, 3, 28, 21, BLACK)


def dos(p):
    p.box(2, 4, 29, 27, BLACK)
    p.frame(2, 4, 29, 27, SILVER)
    for x, y in ((6, 9), (5, 10), (5, 11), (5, 12), (6, 13), (7, 9), (7, 13)):  # C
        p.put(x, y, WHITE)
    for i in range(3):  # >
        p.put(9 + i, 9 + i, WHITE)
        p.put(9 + i, 13 - i, WHITE)
    p.box(13, 13, 15, 13, WHITE)


def printer(p):
    p.box(9, 3, 22, 12, WHITE)
    p.frame(9, 3, 22, 12, BLACK)
    p.box(3, 12, 28, 24, SILVER)
    p.frame(3, 12, 28, 24, BLACK)
    p.box(8, 20, 23, 29, WHITE)
    p.frame(8, 20, 23, 29, BLACK)
    p.put(25, 15, GREEN)


def editor(p):
    p.box(5, 2, 24, 29, WHITE)
    p.frame(5, 2, 24, 29, BLACK)
    for y in range(6, 26, 3):
        p.box(8, y, 21, y, GREY)
    p.line(27, 6, 15, 24, YELLOW, 2)
    p.put(14, 25, BLACK)


def bucket(p):
    for y in range(10, 29):
        inset = (y - 10) // 4
        p.box(5 + inset, y, 26 - inset, y, GREY)
    p.box(5, 10, 26, 12, BLUE)
    for a in range(0, 181, 5):
        p.put(round(15.5 + 11 * math.cos(math.radians(a))), round(10 - 8 * math.sin(math.radians(a))), BLACK)


def ice(p):
    for y in range(14, 31):
        half = (30 - y) // 2
        p.box(15 - half, y, 16 + half, y, OLIVE)
    p.disc(15.5, 10, 8, MAGENTA)
    p.disc(12, 7, 2, WHITE)


def file_icon(p):
    for y in range(2, 30):
        p.box(6, y, 25 - max(0, 8 - (y - 2)), y, WHITE)
    p.line(17, 2, 25, 10, BLACK)
    p.frame(6, 2, 25, 29, BLACK)
    p.box(17, 2, 25, 2, None)
    p.box(25, 2, 25, 9, None)
    p.line(17, 2, 17, 10, BLACK)
    p.line(17, 10, 25, 10, BLACK)


def face(p):
    p.disc(15.5, 15.5, 14, YELLOW)
    p.disc(10, 11, 2, BLACK)
    p.disc(21, 11, 2, BLACK)
    for x in range(8, 24):
        p.put(x, round(20 + 4 * math.sin(math.pi * (x - 8) / 15)), BLACK)


def button(raised):
    def draw(p):
        light, dark = (WHITE, GREY) if raised else (GREY, WHITE)
        p.box(2, 6, 29, 25, SILVER)
        p.box(2, 6, 29, 7, light)
        p.box(2, 6, 3, 25, light)
        p.box(2, 24, 29, 25, dark)
        p.box(28, 6, 29, 25, dark)
        p.frame(1, 5, 30, 26, BLACK)
        shift = 0 if raised else 1
        p.box(12 + shift, 14 + shift, 19 + shift, 17 + shift, BLACK)
    return draw


def bin_icon(p):
    p.box(7, 8, 24, 29, GREY)
    for x in range(10, 23, 4):
        p.box(x, 11, x, 26, BLACK)
    p.box(4, 5, 27, 7, SILVER)
    p.box(12, 2, 19, 4, SILVER)
    p.frame(7, 8, 24, 29, BLACK)


def coin(p):
    p.disc(15.5, 15.5, 14, OLIVE)
    p.disc(15.5, 15.5, 11, YELLOW)
    p.box(14, 8, 17, 23, OLIVE)


def hourglass(p):
    for y in range(3, 29):
        half = abs(y - 15.5) * 0.8 + 1
        p.box(round(15.5 - half), y, round(15.5 + half), y, WHITE if y < 15 else YELLOW)
    p.box(5, 2, 26, 3, DARKRED)
    p.box(5, 28, 26, 29, DARKRED)


def stone(p):
    p.disc(15.5, 17, 12, GREY)
    p.disc(11, 13, 5, SILVER)
    p.box(3, 26, 28, 29, None)
    p.box(6, 25, 25, 26, GREY)


def text(p):
    p.box(4, 3, 27, 7, BLACK)
    p.box(13, 3, 18, 28, BLACK)
    for y in (11, 15, 19, 23):
        p.box(21, y, 29, y + 1, GREY)
        p.box(2, y, 10, y + 1, GREY)


def water(p):
    p.box(0, 12, 31, 31, BLUE)
    for row in (14, 20, 26):
        for x in range(32):
            p.put(x, row + round(2 * math.sin(x / 2.5)), CYAN)
    p.disc(15.5, 6, 4, CYAN)


def road(p):
    p.box(0, 20, 31, 31, GREEN)
    for y in range(4, 32):
        half = 2 + (y - 4) * 0.5
        p.box(round(15.5 - half), y, round(15.5 + half), y, GREY)
    for y in range(8, 32, 6):
        p.box(15, y, 16, y + 2, WHITE)


def windows(p):
    p.box(3, 3, 14, 14, RED)
    p.box(17, 3, 28, 14, GREEN)
    p.box(3, 17, 14, 28, BLUE)
    p.box(17, 17, 28, 28, YELLOW)


ICONS = {
    "a": letter_a, "baum": tree, "computer": computer, "dos": dos, "drucker": printer, "editor": editor,
    "eimer": bucket, "eis": ice, "fileicon": file_icon, "gesicht": face, "knopf1": button(True),
    "knopf2": button(False), "muell": bin_icon, "muenze": coin, "sand": hourglass, "stein": stone, "text": text,
    "wasser": water, "weg": road, "windows": windows,
}


def image(canvas, bits):
    """One icon image: info header (height doubled), palette, XOR bits, AND mask."""
    colours = 1 << bits
    palette = PALETTE if bits == 4 else [(0, 0, 0), (255, 255, 255)]
    xor_size = (bits * SIZE + 31) // 32 * 4
    xor, mask = b"", b""
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        value = masked = 0
        for x in range(SIZE):
            c = canvas.cells[y][x]
            if bits == 1 and c is not None:
                c = 1 if sum(PALETTE[c]) > 382 else 0
            value = value << bits | (0 if c is None else c)
            masked = masked << 1 | (1 if c is None else 0)
        xor += value.to_bytes(xor_size, "big")
        mask += masked.to_bytes(4, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bits, 0, len(xor) + len(mask), 0, 0, colours, 0)
    return header + b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette) + xor + mask


def icon_file(canvas, with_monochrome):
    images = [image(canvas, 4)] + ([image(canvas, 1)] if with_monochrome else [])
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for bits, data in zip((4, 1), images):
        out += struct.pack("<BBBBHHII", SIZE, SIZE, 16 if bits == 4 else 2, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


# Cursors: "#" black, "o" white, "x" inverted, anything else transparent.
def cursor_file(rows, hot):
    xor = mask = b""
    rows = [r.ljust(SIZE) for r in rows] + [" " * SIZE] * (SIZE - len(rows))
    for row in reversed(rows):
        x_bits = sum((1 << (31 - i)) for i, ch in enumerate(row) if ch in "ox")
        a_bits = sum((1 << (31 - i)) for i, ch in enumerate(row) if ch not in "#o")
        xor += x_bits.to_bytes(4, "big")
        mask += a_bits.to_bytes(4, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    data = header + struct.pack("BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0) + xor + mask
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(data),
                                                       22) + data


def printer_cursor():
    """A small printer with a cross whose centre, 14,14, is the hot spot."""
    rows = [" " * SIZE for _ in range(SIZE)]
    grid = [list(r) for r in rows]
    for i in range(8, 21):
        grid[14][i] = "#"
        grid[i][14] = "#"
    for y in range(20, 30):
        for x in range(18, 31):
            grid[y][x] = "#" if y in (20, 29) or x in (18, 30) else "o"
    for x in range(21, 28):
        grid[22][x] = "#"
    return ["".join(r) for r in grid]


def arrow(diagonal):
    """A two-headed arrow from the top left (its hot spot 0,0) to the bottom right, or
    four arrows of a move cursor."""
    grid = [[" "] * SIZE for _ in range(SIZE)]
    if diagonal:
        for i in range(0, 20):
            grid[i][i] = "#"
            if i + 1 < SIZE:
                grid[i][i + 1] = "o"
        for i in range(6):
            grid[0][i] = grid[i][0] = "#"
            grid[19][19 - i] = grid[19 - i][19] = "#"
    else:
        for i in range(0, 21):
            grid[10][i] = grid[i][10] = "#"
        for i in range(4):
            grid[0 + i][10 - i] = grid[0 + i][10 + i] = "#"
            grid[20 - i][10 - i] = grid[20 - i][10 + i] = "#"
            grid[10 - i][0 + i] = grid[10 + i][0 + i] = "#"
            grid[10 - i][20 - i] = grid[10 + i][20 - i] = "#"
        grid[0][0] = "x"
    return ["".join(r) for r in grid]


CURSORS = {
    "drucker.cur": (printer_cursor(), (14, 14)),
    "groesse.cur": (arrow(True), (0, 0)),
    "schieben.cur": (arrow(False), (0, 0)),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src",
                                                                  "resources", "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS.items():
        canvas = Canvas()
        draw(canvas)
        with open(os.path.join(folder, name + ".ico"), "wb") as f:
            f.write(icon_file(canvas, name == "windows"))
    for name, (rows, hot) in CURSORS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(cursor_file(rows, hot))


if __name__ == "__main__":
    main()
