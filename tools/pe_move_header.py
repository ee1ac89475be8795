#!/usr/bin/env python3
"""Moves the PE header of a linked executable further back so that bytes 128-131 are
free for the appended-program offset, and sets those bytes to 0.

The linker puts the PE signature at 0x80. The headers (signature, file header, optional
header, section table) are moved to NEW_OFFSET; there must be room before SizeOfHeaders.
The DOS header field e_lfanew (0x3C) is pointed at the new place and the checksum is
recomputed. Running it again on a moved file changes nothing."""
import struct
import sys

OFFSET_FIELD = 128
NEW_OFFSET = 0x88


def pe_checksum(data, checksum_pos):
    total = 0
    padded = data + b"\0" * (len(data) % 2)
    for i in range(0, len(padded), 2):
        if i == checksum_pos or i == checksum_pos + 2:
            continue
        total += padded[i] | padded[i + 1] << 8
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def move_header(data):
    e_lfanew = struct.unpack_from("<I", data, 0x3C)[0]
    if data[e_lfanew:e_lfanew + 4] != b"PE\0\0":
        raise SystemExit("not a PE file")
    if e_lfanew >= OFFSET_FIELD + 4:
        return data  # already clear of the offset field
    sections = struct.unpack_from("<H", data, e_lfanew + 6)[0]
    optional_size = struct.unpack_from("<H", data, e_lfanew + 20)[0]
    header_end = e_lfanew + 24 + optional_size + 40 * sections
    size_of_headers = struct.unpack_from("<I", data, e_lfanew + 24 + 60)[0]
    shift = NEW_OFFSET - e_lfanew
    if header_end + shift > size_of_headers:
        raise SystemExit("no room to move the PE header")
    if any(data[header_end:header_end + shift]):
        raise SystemExit("bytes after the section table are in use")
    out = bytearray(data)
    out[NEW_OFFSET:header_end + shift] = data[e_lfanew:header_end]
    out[e_lfanew:NEW_OFFSET] = b"\0" * shift
    struct.pack_into("<I", out, 0x3C, NEW_OFFSET)
    struct.pack_into("<I", out, OFFSET_FIELD, 0)
    checksum_pos = NEW_OFFSET + 24 + 64
    struct.pack_into("<I", out, checksum_pos, 0)
    struct.pack_into("<I", out, checksum_pos, pe_checksum(bytes(out), checksum_pos))
    return bytes(out)


if __name__ == "__main__":
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read()
    moved = move_header(data)
    if moved != data:
        with open(path, "wb") as f:
            f.write(moved)
