#!/usr/bin/env python3
"""Turns a 24- or 32-bit X window dump (xwd) into a PNG, cropped to X Y W H, so a measuring run can
keep a picture of what was on the screen.

    xwd -root -silent | xwd_to_png.py OUT.png X Y W H
"""
import struct
import sys
import zlib


def main():
    out, x0, y0, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    data = sys.stdin.buffer.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit("xwd_to_png: only 24 or 32 bits a pixel")
    step = bits_per_pixel // 8
    pixels = data[header_size + 12 * ncolors:]
    w, h = min(w, width - x0), min(h, height - y0)
    rows = bytearray()
    for y in range(y0, y0 + h):
        line = pixels[y * bytes_per_line + step * x0:y * bytes_per_line + step * (x0 + w)]
        rows.append(0)
        for i in range(0, len(line), step):
            px = line[i:i + step]
            b, g, r = (px[0], px[1], px[2]) if byte_order == 0 else (px[-1], px[-2], px[-3])
            rows += bytes((r, g, b))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
