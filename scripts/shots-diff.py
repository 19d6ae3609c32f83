#!/usr/bin/env python3
# Compares two screenshots of the same size pixel by pixel: how many pixels differ at all,
# how many by more than THRESHOLD levels in some channel (default 24), how many of those
# sit on an edge of the first picture (its 3x3 neighbourhood spans more than 48 levels),
# and the largest difference. With a fourth argument, writes a picture of the differences
# there: grey where equal, blue up to 4 levels, yellow up to THRESHOLD, red beyond.
#   scripts/shots-diff.py A.png B.png [THRESHOLD] [DIFF.png]
import struct
import sys
import zlib

def read_png(path):
    """Width, height, bytes per pixel and the pixels of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at = 8
    packed = b""
    while at < len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + size]
        at += 12 + size
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
    assert depth == 8 and interlace == 0 and colour in (2, 6), path
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(packed)
    stride = w * bpp
    out = bytearray(h * stride)
    prev = bytearray(stride)
    pos = 0
    for y in range(h):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up = prev[x]
            corner = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(up - corner), abs(left - corner), abs(left + up - 2 * corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, bpp, out


def difference(a, b, bpp, bpp2, w, x, y):
    i = (y * w + x) * bpp
    j = (y * w + x) * bpp2
    return max(abs(a[i + k] - b[j + k]) for k in range(3))


def on_edge(a, bpp, w, h, x, y):
    lo = [255] * 3
    hi = [0] * 3
    for yy in range(max(0, y - 1), min(h, y + 2)):
        for xx in range(max(0, x - 1), min(w, x + 2)):
            q = (yy * w + xx) * bpp
            for k in range(3):
                lo[k] = min(lo[k], a[q + k])
                hi[k] = max(hi[k], a[q + k])
    return max(hi[k] - lo[k] for k in range(3)) > 48


def write_png(path, w, h, rows):
    def chunk(t, data):
        return struct.pack(">I", len(data)) + t + data + struct.pack(">I", zlib.crc32(t + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def main():
    first, second = sys.argv[1], sys.argv[2]
    threshold = int(sys.argv[3]) if len(sys.argv) > 3 else 24
    w, h, bpp, a = read_png(first)
    w2, h2, bpp2, b = read_png(second)
    if (w, h) != (w2, h2):
        print(f"{first}: {w}x{h} against {w2}x{h2}")
        return 1
    differ = big = big_edge = largest = 0
    rows = []
    for y in range(h):
        row = bytearray(b"\0")
        for x in range(w):
            d = difference(a, b, bpp, bpp2, w, x, y)
            i = (y * w + x) * bpp
            grey = (a[i] + a[i + 1] + a[i + 2]) // 12
            row += bytes([grey, grey, grey]) if d == 0 else bytes([0, 120, 255]) if d <= 4 else bytes([255, 200, 0]) if d <= threshold else bytes([255, 0, 0])
            if d == 0:
                continue
            differ += 1
            largest = max(largest, d)
            if d > threshold:
                big += 1
                big_edge += on_edge(a, bpp, w, h, x, y)
        rows.append(bytes(row))
    if len(sys.argv) > 4:
        write_png(sys.argv[4], w, h, rows)
    print(f"{first.split('/')[-1]}: {differ} pixels differ ({100 * differ / (w * h):.2f}%), "
          f"{big} by more than {threshold} levels, {big_edge} of those on edges; largest {largest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
