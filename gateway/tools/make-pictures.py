#!/usr/bin/env python3
"""Writes the small demo pictures under gateway/data/static (run once; the files are kept).

Each picture is a flat colour with a lighter band, enough for the app to show something
different per banner, site, workplace and amenity. Standard library only.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
STATIC = os.path.join(HERE, "..", "data", "static")


def png(width, height, colour, band):
    rows = []
    for y in range(height):
        c = band if height // 3 <= y < height // 3 + max(2, height // 8) else colour
        rows.append(b"\x00" + bytes(c) * width)
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def lighter(colour):
    return tuple(min(255, c + 60) for c in colour)


def write(path, width, height, colour):
    full = os.path.join(STATIC, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(png(width, height, colour, lighter(colour)))


BANNERS = [(236, 105, 65), (65, 120, 190), (70, 160, 110)]
for i, colour in enumerate(BANNERS, 1):
    write("banners/banner-%d.png" % i, 160, 64, colour)

SITES = {
    "p1101": (180, 90, 60), "p1102": (90, 110, 170), "p1103": (80, 150, 120),
    "p3101": (170, 130, 60), "p3102": (130, 90, 160),
}
for site, colour in SITES.items():
    write("sites/%s-cover.png" % site, 120, 64, colour)
    for i in range(1, 4):
        shade = tuple(max(0, c - 25 * (i - 1)) for c in colour)
        write("sites/%s-%d.png" % (site, i), 96, 64, shade)

for name, colour in {"open-desk": (200, 160, 90), "office": (110, 130, 150),
                     "office-large": (90, 100, 130)}.items():
    write("products/%s.png" % name, 72, 56, colour)

for name, colour in {"wifi": (60, 140, 200), "printer": (120, 120, 120),
                     "coffee": (140, 90, 60), "meeting": (236, 105, 65),
                     "lounge": (90, 170, 120), "locker": (160, 120, 170)}.items():
    write("facilities/%s.png" % name, 48, 48, colour)

write("portraits/demo.png", 64, 64, (236, 105, 65))

# Meeting rooms and the vendors of the services marketplace.
for name, colour in {"m110101-1": (150, 70, 50), "m110101-2": (120, 60, 45),
                     "m110201-1": (70, 90, 150), "m110202-1": (90, 120, 160),
                     "m310101-1": (60, 130, 150), "m310201-1": (120, 80, 140)}.items():
    write("rooms/%s.png" % name, 120, 64, colour)

for name, colour in {"v001": (40, 70, 130), "v002": (50, 140, 90), "v003": (200, 120, 40),
                     "v004": (70, 110, 170), "v005": (150, 60, 60), "v007": (100, 100, 100),
                     "v008": (130, 70, 150)}.items():
    write("vendors/%s.png" % name, 77, 58, colour)
