#!/usr/bin/env python3
"""Writes the image test data into tst/data (run once; the files are committed).

Sample.png        160 x 97, 8-bit RGBA; bottom-left pixel (176, 32, 255, 255), top-left
                  (10, 20, 30, 255), the rest a pattern whose alpha varies.
Ferrite.png       a text file named like a picture.
PaletteImage.png  4 x 3, palette without transparency.
PaletteAlphaImage.png  4 x 3, palette with a transparency chunk.
Grey16Image.png   4 x 3, 16-bit greyscale.
Grey1Image.png    8 x 2, 1-bit greyscale.
InterlacedImage.png  9 x 9, 8-bit RGB, Adam7 interlaced; pixel (x, y) is (x * 20, y * 20, 7).
HugeImage.png     a header stating 60000 x 60000 pixels, a few bytes of data.
LyingImage.png    a header stating 8000 x 8000 RGBA pixels, a few bytes of data.
HugeImage.bmp     a bitmap header stating 100000 x 100000 pixels at 24 bits, no pixels.
"""
import os
import struct
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tst", "data")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, extra=b""):
    """rows: the filtered-free bytes of each row, top row first."""
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def interlaced(width, height, pixel):
    """An 8-bit RGB Adam7 picture; pixel(x, y) gives its three bytes."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        if len(xs) == 0:
            continue
        for y in range(y0, height, dy):
            raw += b"\x00" + b"".join(bytes(pixel(x, y)) for x in xs)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 1)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(name, data):
    with open(os.path.join(DATA, name), "wb") as f:
        f.write(data)


def sample():
    width, height = 160, 97
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            pixel = (x, (y // 16) * 40, 255 - x, 128 + x % 128)
            if x == 0 and y == height - 1:
                pixel = (176, 32, 255, 255)
            elif x == 0 and y == 0:
                pixel = (10, 20, 30, 255)
            row += bytes(pixel)
        rows.append(bytes(row))
    return png(width, height, 8, 6, rows)


def main():
    write("Sample.png", sample())
    write("Ferrite.png", b"Ferrite: a magnetic ceramic. This file is text, not a picture.\n")
    palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 100, 50]))
    indexes = [bytes([0, 1, 2, 3]), bytes([1, 2, 3, 0]), bytes([3, 2, 1, 0])]
    write("PaletteImage.png", png(4, 3, 8, 3, indexes, palette))
    write("PaletteAlphaImage.png", png(4, 3, 8, 3, indexes, palette + chunk(b"tRNS", bytes([255, 128, 0]))))
    grey = [struct.pack(">4H", 0x0000, 0x1234, 0x8000, 0xFFFF),
            struct.pack(">4H", 0x4000, 0x5000, 0x6000, 0x7000),
            struct.pack(">4H", 0xABCD, 0x0102, 0xFEDC, 0x00FF)]
    write("Grey16Image.png", png(4, 3, 16, 0, grey))
    write("Grey1Image.png", png(8, 2, 1, 0, [bytes([0b10110000]), bytes([0b01000001])]))
    write("InterlacedImage.png", interlaced(9, 9, lambda x, y: (x * 20, y * 20, 7)))
    header = struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0)
    write("HugeImage.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
          + chunk(b"IDAT", zlib.compress(b"\x00" * 64)) + chunk(b"IEND", b""))
    header = struct.pack(">IIBBBBB", 8000, 8000, 8, 6, 0, 0, 0)
    write("LyingImage.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
          + chunk(b"IDAT", zlib.compress(b"\x00" * 64)) + chunk(b"IEND", b""))
    info = struct.pack("<IiiHHIIiiII", 40, 100000, 100000, 1, 24, 0, 0, 2835, 2835, 0, 0)
    write("HugeImage.bmp", b"BM" + struct.pack("<IHHI", 14 + len(info) + 16, 0, 0, 14 + len(info)) + info + b"\x00" * 16)


if __name__ == "__main__":
    main()
