#!/usr/bin/env python3
"""Shows a screenshot as a player with deuteranopia (no green cones) sees it.

    scripts/deuteranopia.py IN.png OUT.png        # the simulated picture
    scripts/deuteranopia.py --colour 1,0.18,0.15  # one colour (0-1 channels), before and after

Machado, Oliveira and Fernandes' matrix for full deuteranopia, applied in linear light. Plain
Python (zlib) so that it needs nothing the machine lacks: 8-bit RGB or RGBA PNGs, not interlaced.
"""
import struct
import sys
import zlib

MATRIX = ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881))


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb):
    lin = [to_linear(c) for c in rgb]
    return tuple(to_srgb(sum(m * c for m, c in zip(row, lin))) for row in MATRIX)


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'{path}: only 8-bit RGB or RGBA, not interlaced')
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(row) for row in rows)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 6)))
        out.write(chunk(b'IEND', b''))


def main(args):
    if len(args) == 2 and args[0] == '--colour':
        rgb = tuple(float(c) for c in args[1].split(','))
        print('%s -> %s' % (','.join('%.2f' % c for c in rgb), ','.join('%.2f' % c for c in simulate(rgb))))
        return
    if len(args) != 2:
        sys.exit(__doc__)
    width, height, channels, rows = read_png(args[0])
    table = {}
    out = []
    for row in rows:
        line = bytearray(width * 3)
        for x in range(width):
            key = bytes(row[x * channels:x * channels + 3])
            if key not in table:
                table[key] = bytes(round(c * 255) for c in simulate([b / 255 for b in key]))
            line[x * 3:x * 3 + 3] = table[key]
        out.append(line)
    write_png(args[1], width, height, out)


if __name__ == '__main__':
    main(sys.argv[1:])
