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
                     "lounge": (90, 170, 120), "locker": (160, 120, 170),
                     "phonebooth": (200, 80, 80)}.items():
    write("facilities/%s.png" % name, 48, 48, colour)

# Not the theme colour: the profile shows the portrait over a header of that colour.
write("portraits/demo.png", 64, 64, (65, 120, 190))

# Events: the carousel fills the screen, so the main pictures are upright; detail pictures are
# small squares.
EVENTS = {"a1001": (236, 105, 65), "a1002": (65, 120, 190), "a1003": (140, 90, 60),
          "a0901": (170, 60, 80)}
for event, colour in EVENTS.items():
    write("events/%s.png" % event, 180, 320, colour)
for event, count in {"a1001": 3, "a1002": 2, "a0901": 1}.items():
    for i in range(1, count + 1):
        shade = tuple(max(0, c - 30 * (i - 1)) for c in EVENTS[event])
        write("events/%s-%d.png" % (event, i), 100, 100, shade)

HEADLINES = {"h1": (180, 90, 60), "h2": (70, 160, 110), "h3": (90, 110, 170),
             "h4": (236, 105, 65), "h5": (130, 90, 160)}
for headline, colour in HEADLINES.items():
    write("headlines/%s.png" % headline, 154, 116, colour)

for name, colour in {"liu": (80, 150, 120), "zhou": (110, 130, 150),
                     "zheng": (160, 120, 170)}.items():
    write("managers/%s.png" % name, 96, 96, colour)

# Meeting rooms and the vendors of the services marketplace.
for name, colour in {"m110101-1": (150, 70, 50), "m110101-2": (120, 60, 45),
                     "m110201-1": (70, 90, 150), "m110202-1": (90, 120, 160),
                     "m310101-1": (60, 130, 150), "m310201-1": (120, 80, 140)}.items():
    write("rooms/%s.png" % name, 120, 64, colour)

for name, colour in {"v001": (40, 70, 130), "v002": (50, 140, 90), "v003": (200, 120, 40),
                     "v004": (70, 110, 170), "v005": (150, 60, 60), "v007": (100, 100, 100),
                     "v008": (130, 70, 150)}.items():
    write("vendors/%s.png" % name, 77, 58, colour)
