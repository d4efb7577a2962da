"""Reads 8-bit RGB and RGBA PNG files (what Chromium and the game write) and compares them."""

import struct
import zlib


def read(path):
    """Returns (width, height, rows): rows of RGB byte strings, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB/RGBA without interlacing is read" % path)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + predictor) & 255
        previous = line
        if channels == 4:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            rows.append(bytes(rgb))
        else:
            rows.append(bytes(line))
    return width, height, rows


def cells(image, across=32, down=18):
    """The mean colour of each cell of an across x down grid, row by row."""
    width, height, rows = image
    means = []
    for cy in range(down):
        y0, y1 = cy * height // down, (cy + 1) * height // down
        for cx in range(across):
            x0, x1 = cx * width // across, (cx + 1) * width // across
            total, count = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                row = rows[y]
                for x in range(x0, x1, 2):
                    total[0] += row[3 * x]
                    total[1] += row[3 * x + 1]
                    total[2] += row[3 * x + 2]
                    count += 1
            means.append(tuple(t / count for t in total))
    return means


def difference(a, b):
    """(mean difference of the cells' colours in 0..255, share of cells differing by > 24)."""
    ca, cb = cells(a), cells(b)
    diffs = [sum(abs(p - q) for p, q in zip(x, y)) / 3 for x, y in zip(ca, cb)]
    return sum(diffs) / len(diffs), sum(1 for d in diffs if d > 24) / len(diffs)


def colours(image):
    """How many distinct cell colours the image has (a blank or one-colour page has 1)."""
    return len({tuple(round(v) for v in c) for c in cells(image)})
