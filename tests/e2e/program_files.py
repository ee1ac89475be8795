"""Program files made byte by byte, for loader cases that a source text does not express:
damaged files and the loader's limits; the small text files programs read; and the test
helper programs (tests/helpers) that programs start or load.

A fixture is named in a driver script as  #fixture: FILE GENERATOR [ARG...]
"""
import struct
from pathlib import Path

HELPERS = Path(__file__).resolve().parents[2] / "build" / "win" / "tests" / "helpers"
# Header of a plain program file: blanks at offsets 20-21 mean the lines are not scrambled.
PLAIN_HEADER = b" QWZ-KELVOS5 DATEI\x1a".ljust(32, b" ")

END = 0x02
REM = 0x27
NOP = 0xFE
WRITEINI = 0xEC
PROGEND = b"%\xd3"  # the system variable of the loader's end position


def records(lines):
    """Line records: a length byte, then the line's bytes."""
    return b"".join(bytes([len(line)]) + line for line in lines)


def plain_program(lines, header=PLAIN_HEADER):
    return header + records(lines)


def _count(text):
    value = int(text, 0)
    if value < 0:
        raise ValueError("a count must not be negative")
    return value


def bad_magic():
    return plain_program([bytes([END])], header=PLAIN_HEADER.replace(b"KELVOS", b"KELVIS"))


def short_header():
    return PLAIN_HEADER[:20]


def noop_lines(count):
    """COUNT no-op lines and no END."""
    return plain_program([bytes([NOP])] * _count(count))


def noop_lines_end(count):
    """COUNT lines: no-op lines, the last one END."""
    n = _count(count)
    return plain_program([bytes([NOP])] * (n - 1) + [bytes([END])])


def line_of(length):
    """A comment line of LENGTH bytes (the token included), then END."""
    n = _count(length)
    return PLAIN_HEADER + bytes([n]) + bytes([REM]) + b"x" * (n - 1) + records([bytes([END])])


def report(value):
    """A line that writes VALUE (an operand as stored) into lauf.ini in the working
    directory, section Lauf, key Wert."""
    return bytes([WRITEINI]) + b'".\\lauf.ini","Lauf","Wert"=' + value


def noop_lines_report(count, ending="end"):
    """COUNT lines: no-op lines, then a report of %PROGEND (the loader's end position,
    the file's size) and, with ending "end", END as the last line; with "open" no END."""
    n = _count(count)
    tail = [report(PROGEND)] + ([bytes([END])] if ending == "end" else [])
    if ending not in ("end", "open") or n < len(tail):
        raise ValueError("noop_lines_report COUNT [end|open], COUNT at least %d" % len(tail))
    return plain_program([bytes([NOP])] * (n - len(tail)) + tail)


def report_line_of(length):
    """A report line of LENGTH bytes (the token included) whose text is x...x ending in
    the line's last byte, then END."""
    n = _count(length)
    text_length = n - len(report(b'""'))
    if text_length < 1:
        raise ValueError("report_line_of needs a longer line")
    return plain_program([report(b'"' + b"x" * (text_length - 1) + b'Z"'), bytes([END])])


def truncated_record():
    return PLAIN_HEADER + bytes([10]) + b"\x27ab"


def empty_record():
    return plain_program([b"", bytes([END])])


def lines(*texts):
    """A Windows-1252 text file: each argument one line ending with CR LF."""
    return b"".join(t.encode("cp1252") + b"\r\n" for t in texts)


def _wave_samples(bits, channels, frames):
    """FRAMES frames of a saw tooth, different in every channel and byte."""
    bits, channels, frames = int(bits), int(channels), int(frames)
    width = bits // 8
    out = bytearray()
    for f in range(frames):
        for c in range(channels):
            value = (f * 7 + c * 61) % 251
            out += bytes([value]) if width == 1 else struct.pack("<h", (value - 125) * 131)
    return bytes(out)


def wave(bits, channels, rate, frames):
    """A PCM WAVE file of the saw tooth of wave_samples."""
    data = _wave_samples(bits, channels, frames)
    bits, channels, rate = int(bits), int(channels), int(rate)
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wave_samples(bits, channels, frames, copies="1"):
    """The sample bytes of wave (COPIES times), as a sound card receives them."""
    return _wave_samples(bits, channels, frames) * int(copies)


def test_helper(name):
    """A helper program or DLL of the Windows tree's tests/helpers, copied as built."""
    return (HELPERS / name).read_bytes()


GENERATORS = {
    "bad_magic": bad_magic,
    "short_header": short_header,
    "noop_lines": noop_lines,
    "noop_lines_end": noop_lines_end,
    "line_of": line_of,
    "noop_lines_report": noop_lines_report,
    "report_line_of": report_line_of,
    "truncated_record": truncated_record,
    "empty_record": empty_record,
    "lines": lines,
    "test_helper": test_helper,
    "wave": wave,
    "wave_samples": wave_samples,
}

from picture_files import GENERATORS as _PICTURES  # noqa: E402

GENERATORS.update(_PICTURES)


def make(name, args):
    if name not in GENERATORS:
        raise ValueError("unknown fixture %s (known: %s)" % (name, ", ".join(sorted(GENERATORS))))
    return GENERATORS[name](*args)

