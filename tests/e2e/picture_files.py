"""BMP and icon files made byte by byte, for the bitmap and icon statements: pictures
of known pixels in each bit count, damaged BMP files, a sprite with a key colour, an
icon file. Named in driver scripts through program_files.py (#fixture: FILE GENERATOR).
"""
import struct

# The colours of the pictures, as (red, green, blue); scripts expect them as RRGGBB.
COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255), (0, 0, 0),
           (255, 255, 255)]
MAGENTA, BLUE = (255, 0, 255), (0, 0, 255)


def _bmp(width, height, bits, pixel, palette=()):
    """A BMP file: pixel(x, y) gives a palette index (bits <= 8) or a colour, y from the top."""
    row_size = (bits * width + 31) // 32 * 4
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        if bits <= 8:
            value = 0
            for x in range(width):
                value = value << bits | pixel(x, y)
            value <<= row_size * 8 - bits * width
            row = value.to_bytes(row_size, "big")
        else:
            step = bits // 8
            row = b"".join(bytes([b, g, r, 0][:step]) for r, g, b in (pixel(x, y) for x in range(width)))
            row = row.ljust(row_size, b"\0")
        rows.append(row)
    table = b"".join(bytes([b, g, r, 0]) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 0, 0, len(palette), 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


def colour_bars(bits):
    """A 4 x 2 picture in BITS bits: pixel (x, y) is COLOURS[(x + 4y) % n], n the
    colours the bit count has (2 for 1 bit)."""
    bits = int(bits)
    n = min(len(COLOURS), 1 << bits) if bits <= 8 else len(COLOURS)
    palette = COLOURS[:n] if bits <= 8 else ()
    if bits <= 8:
        # The table has all 2^bits entries: the unused ones are grey.
        palette = list(palette) + [(128, 128, 128)] * ((1 << bits) - n)
        return _bmp(4, 2, bits, lambda x, y: (x + 4 * y) % n, palette)
    return _bmp(4, 2, bits, lambda x, y: COLOURS[(x + 4 * y) % n])


def damaged_bmp(kind):
    """A 24-bit picture damaged one way: magic (no "BM"), header (a 124-byte header),
    short (cut inside the pixels), offset (the pixel offset beyond the end)."""
    good = bytearray(colour_bars(24))
    if kind == "magic":
        good[0:2] = b"MB"
    elif kind == "header":
        good[14:18] = struct.pack("<I", 124)
    elif kind == "short":
        del good[-5:]
    elif kind == "offset":
        good[10:14] = struct.pack("<I", len(good) + 100)
    else:
        raise ValueError("damaged_bmp: magic, header, short or offset")
    return bytes(good)


def sprite():
    """A 4 x 4 24-bit sprite: magenta (its bottom-left pixel, the key colour) with a blue
    2 x 2 square at its top left."""
    return _bmp(4, 4, 24, lambda x, y: BLUE if x < 2 and y < 2 else MAGENTA)


def icon_file():
    """An icon file of one 32 x 32 16-colour image: the left half red, the right half
    blue, nothing transparent."""
    palette = [(0, 0, 0)] * 16
    palette[9], palette[12] = (255, 0, 0), (0, 0, 255)
    rows = b"".join(bytes([0x99] * 8 + [0xCC] * 8) for _ in range(32))
    mask = bytes(4 * 32)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(rows) + len(mask), 0, 0, 16, 0)
    image = header + b"".join(bytes([b, g, r, 0]) for r, g, b in palette) + rows + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22) + image


GENERATORS = {
    "colour_bars": colour_bars,
    "damaged_bmp": damaged_bmp,
    "sprite": sprite,
    "icon_file": icon_file,
}
