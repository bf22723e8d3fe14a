#!/usr/bin/env python3
"""Compares two PNG files pixel by pixel, by their colours rather than their bytes.

Usage: png_pixels.py FIRST.png SECOND.png
       png_pixels.py --solid RRGGBB PICTURE.png
Exits 0 when both have the same size and every pixel the same colour, 1 when they
differ (the first difference is printed), 2 when a file cannot be decoded. With
--solid: exits 0 when the pixels of colour RRGGBB make one solid rectangle, without
a line of another colour across it (a seam between rows of text), 1 when they do
not, or when there are none. Decodes
the kinds of PNG a drawing of text takes (paletted at any depth, grey, RGB and RGBA
at 8 bits), with nothing but the standard library.
"""
import struct
import sys
import zlib


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    at, chunks, palette, idat = 8, {}, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            chunks["IHDR"] = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = chunks["IHDR"]
    if interlace != 0:
        raise ValueError(path + ": interlaced PNG")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + near) & 0xFF
        previous = line
        pixels = []
        for x in range(width):
            if depth < 8:
                per_byte = 8 // depth
                byte = line[x // per_byte]
                shift = 8 - depth * (x % per_byte + 1)
                value = byte >> shift & ((1 << depth) - 1)
                pixels.append(palette[value] if colour == 3 else (value,) * 3)
            elif colour == 3:
                pixels.append(palette[line[x]])
            elif colour in (0, 4):
                pixels.append((line[x * step],) * 3)
            else:
                pixels.append(tuple(line[x * step:x * step + 3]))
        rows.append(pixels)
    return width, height, rows


def solid(colour, path):
    wanted = tuple(bytes.fromhex(colour))
    width, height, rows = decode(path)
    found = [(x, y) for y in range(height) for x in range(width) if rows[y][x] == wanted]
    if not found:
        print("png_pixels: no pixel of colour " + colour)
        return 1
    left, right = min(x for x, _ in found), max(x for x, _ in found)
    top, bottom = min(y for _, y in found), max(y for _, y in found)
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if rows[y][x] != wanted:
                print("png_pixels: pixel %d,%d in the rectangle %d,%d to %d,%d is %s"
                      % (x, y, left, top, right, bottom, rows[y][x]))
                return 1
    print("png_pixels: solid %dx%d at %d,%d" % (right - left + 1, bottom - top + 1, left, top))
    return 0


def main():
    if sys.argv[1] == "--solid":
        try:
            return solid(sys.argv[2], sys.argv[3])
        except (OSError, ValueError, KeyError, IndexError, zlib.error) as error:
            print("png_pixels: " + str(error))
            return 2
    try:
        first, second = decode(sys.argv[1]), decode(sys.argv[2])
    except (OSError, ValueError, KeyError, IndexError, zlib.error) as error:
        print("png_pixels: " + str(error))
        return 2
    if first[:2] != second[:2]:
        print("png_pixels: sizes differ: %dx%d and %dx%d" % (first[:2] + second[:2]))
        return 1
    for y, (one, other) in enumerate(zip(first[2], second[2])):
        for x, (a, b) in enumerate(zip(one, other)):
            if a != b:
                print("png_pixels: pixel %d,%d (cell row %d, column %d) differs: %s and %s"
                      % (x, y, y // 16 + 1, x // 8 + 1, a, b))
                return 1
    print("png_pixels: same %dx%d" % first[:2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
