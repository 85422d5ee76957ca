#!/usr/bin/env python3
"""Writes start.bmp, ende.bmp, dizuvo.ico and dizuvo.png next to this script,
and the icon in the small menu sizes as symbol/dizuvo-<size>.png.

The pictures live here as text grids, one character per pixel, so that a change
to them is an ordinary readable diff. The build does not run this script; run it
by hand after editing a grid and keep its output with the sources.

Characters (the 16-colour Windows palette, dark tones in lower case):

    k black    r dark red   g dark green  y olive
    b navy     m purple     c dark cyan   s silver
    d grey     R red        G green       Y yellow
    B blue     M magenta    C cyan        W white

'.' is the background: the picture's background colour in the two button
pictures (the program keys out the colour of the bottom-left pixel), and a
transparent pixel in the icon.
"""

import pathlib
import struct
import zlib

PALETTE = [
    (0x00, 0x00, 0x00),
    (0x80, 0x00, 0x00),
    (0x00, 0x80, 0x00),
    (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80),
    (0x80, 0x00, 0x80),
    (0x00, 0x80, 0x80),
    (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80),
    (0xFF, 0x00, 0x00),
    (0x00, 0xFF, 0x00),
    (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF),
    (0xFF, 0x00, 0xFF),
    (0x00, 0xFF, 0xFF),
    (0xFF, 0xFF, 0xFF),
]
ZEICHEN = "krgybmcsdRGYBMCW"
HINTERGRUND = "."

PURPUR = ZEICHEN.index("m")
OLIV = ZEICHEN.index("y")

# A key lying diagonally, head at the upper left.
START = [
    ".dkkkkd.........",
    "dkCCCCkd........",
    "kCCCCCCk........",
    "kCCkkCck........",
    "kCCkkCck........",
    "kCCCCCck........",
    "dkcccccCk.......",
    ".dkkkkcCCk......",
    "......kcCCk.....",
    ".......kcCCk....",
    "........kcCCk...",
    ".........kcCCk..",
    "..........kcCCk.",
    "...........kcCCk",
    "............kcck",
    ".............kk.",
]

# The stop button: enabled look on the left, disabled look on the right.
ENDE = [
    "....................................",
    "....................................",
    "....................................",
    ".RRRR........RRRR..WWWW........WWWW.",
    "..drrR......Rrrd....d..W......W..d..",
    "...drrR....Rrrd......d..W....W..d...",
    "....drrR..Rrrd........d..W..W..d....",
    ".....drrRRrrd..........d..WW..d.....",
    "......drrrrd............d....d......",
    ".......Rrrd..............W..d.......",
    "......RrrrrR............W....W......",
    ".....RrrddrrR..........W..dd..W.....",
    "....Rrrd..drrR........W..d..d..W....",
    "...Rrrd....drrR......W..d....d..W...",
    "..Rddd......dddd....Wddd......dddd..",
    "....................................",
    "....................................",
    "....................................",
]

# A key standing in front of a sealed certificate.
ICON = [
    ".....kkkkk......................",
    "...kkYYYYYkk.kkkkkkkkkkkkkkkkkk.",
    "..kYYYYYYYYykkWYWWWWWYWWWWWWWdk.",
    ".kYYYkkkkkYYykWWWWWBWWWWWWYBWdk.",
    ".kYYkssdsskyykWWWWBWBWWWWWBWBdk.",
    "kYYksdkkkdskyykWYBWWBBBWBWBBWBk.",
    "kYYksdkkkdskyykWBWWWBWWBWBWBWdk.",
    "kYYkdssdssdkyykWWBBBWWWWWWWYWdk.",
    "kYYksddsddskyykWWWWWYWWWWWWWWdk.",
    "kYYksddsddskyykWWWWWWWWWWWWWWdk.",
    ".kYYkssdsskyykWWbbbbWbbbWbbbbdk.",
    ".kYykkkkkkkyykWWWWWWWWWWWWWWWdk.",
    "..kyyyyyyyyykkWWbbbWbbbbbWbbWdk.",
    "...kkyyyyykk.kWWWWWWWWWWYWWWWdk.",
    ".....kYYyk...kWWYWWWWWWWWWWWWdk.",
    "....kkkkkkk..kWWWWWWWkkkkWWWWdk.",
    "....kYYYYyk..kWWWWWWkyyyykWYWdk.",
    "....kkkkkkk..kWWWWWkyyYYyykWWdk.",
    ".....kYYyk...kWWWWWkyYyyYykWWdk.",
    "...kkkYYyk...kWWWWWkyYyyYykWWdk.",
    "...kYYYYyk...kWWWWWkyyYYyykWWdk.",
    "...kyyYYyk...kWYWWWWkyyyykWWWdk.",
    "...kkkYYyk...kWWWWWWWkkkkWWWWdk.",
    ".....kYYyk...kWWWWWkBbkkBbkWWdk.",
    "..kkkkYYyk...kdddddkBbkkBbkdddk.",
    "..kYYYYYyk...kkkkkkBbkkkkBbkkkk.",
    "..kyyyYYyk........kBbk..kBbk....",
    "..kkkkYYyk.......kBbk....kBbk...",
    ".....kYYyk.......kBbk....kBbk...",
    "....kkYYyk......kBbk......kBbk..",
    "....kYYYyk......kkk.........kkk.",
    "....kkkkkk......................",
]


def raster(zeilen, width, height):
    """Palette indexes, top row first; None where the grid has background."""
    if len(zeilen) != height or any(len(row) != width for row in zeilen):
        raise ValueError(f"grid is not {width} x {height}")
    return [[None if c == HINTERGRUND else ZEICHEN.index(c) for c in row] for row in zeilen]


def palette_bgr0():
    return b"".join(struct.pack("<4B", b, g, r, 0) for r, g, b in PALETTE)


def nibbles(row):
    """One pixel row at 4 bits per pixel, left pixel in the high nibble, padded to 32 bits."""
    data = bytearray()
    for i in range(0, len(row), 2):
        right = row[i + 1] if i + 1 < len(row) else 0
        data.append(row[i] << 4 | right)
    while len(data) % 4:
        data.append(0)
    return bytes(data)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def bmp(pixels, background):
    filled = [[background if p is None else p for p in row] for row in pixels]
    bits = b"".join(nibbles(row) for row in reversed(filled))
    offset = 14 + 40 + 16 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return header + info_header(len(pixels[0]), len(pixels), len(bits)) + palette_bgr0() + bits


def ico(pixels):
    width, height = len(pixels[0]), len(pixels)
    colour = b"".join(nibbles([0 if p is None else p for p in row]) for row in reversed(pixels))
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray((width + 7) // 8)
        for x, p in enumerate(row):
            if p is None:
                line[x // 8] |= 0x80 >> (x % 8)
        while len(line) % 4:
            line.append(0)
        mask += line
    # The icon's bitmap header counts the colour and the mask rows together.
    image = info_header(width, 2 * height, len(colour) + len(mask)) + palette_bgr0() + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png(pixels):
    def chunk(kind, data):
        return (
            struct.pack(">I", len(data))
            + kind
            + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        )

    rows = bytearray()
    for row in pixels:
        rows.append(0)
        for p in row:
            rows += bytes(4) if p is None else bytes(PALETTE[p]) + b"\xff"
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
        + chunk(b"IEND", b"")
    )


# The small sizes of the desktop's menu icon; the build renders the larger ones from
# dizuvo.svg, which draws the same motif as a vector picture.
SYMBOLGROESSEN = (16, 32)


def skaliert(pixels, groesse):
    """Nearest neighbour: each new pixel takes the old pixel under its centre, so the
    picture keeps its 16 colours and hard edges at every size."""
    breite, hoehe = len(pixels[0]), len(pixels)
    return [
        [pixels[(2 * y + 1) * hoehe // (2 * groesse)][(2 * x + 1) * breite // (2 * groesse)]
         for x in range(groesse)]
        for y in range(groesse)
    ]


def main():
    here = pathlib.Path(__file__).resolve().parent
    icon = raster(ICON, 32, 32)
    (here / "start.bmp").write_bytes(bmp(raster(START, 16, 16), PURPUR))
    (here / "ende.bmp").write_bytes(bmp(raster(ENDE, 36, 18), OLIV))
    (here / "dizuvo.ico").write_bytes(ico(icon))
    (here / "dizuvo.png").write_bytes(png(icon))
    (here / "symbol").mkdir(exist_ok=True)
    for groesse in SYMBOLGROESSEN:
        (here / "symbol" / f"dizuvo-{groesse}.png").write_bytes(png(skaliert(icon, groesse)))


if __name__ == "__main__":
    main()
