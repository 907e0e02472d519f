#!/usr/bin/env python3
"""Rewrites an opaque 8-bit PNG as RGB without alpha and without row filters.

The main window's picture is decoded on the way to its first frame: an RGBA file takes a
conversion to premultiplied pixels, and undoing the row filters costs nearly as much as the
rest of the decoding. The pixels stay as they are; a picture with a transparent pixel is
refused.
    python3 scripts/opaque-png.py FILE.png [OUT.png]
"""
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        yield data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfiltered_rows(raw, width, height, channels):
    stride = width * channels
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            row[x] = (row[x] + (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]) & 0xFF
        yield bytes(row)
        previous = row


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    source = sys.argv[1]
    target = sys.argv[2] if len(sys.argv) > 2 else source
    data = open(source, "rb").read()
    header, compressed = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{source}: only 8-bit RGB or RGBA without interlacing")
    channels = 4 if colour == 6 else 3
    pixels = b""
    for row in unfiltered_rows(zlib.decompress(compressed), width, height, channels):
        if channels == 4:
            if any(alpha != 0xFF for alpha in row[3::4]):
                sys.exit(f"{source}: has transparent pixels")
            row = bytes(v for i, v in enumerate(row) if i % 4 != 3)
        pixels += b"\0" + row
    png = (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(pixels, 9))
        + chunk(b"IEND", b"")
    )
    open(target, "wb").write(png)


if __name__ == "__main__":
    main()
