#!/usr/bin/env python3
"""Draws the product drawings of the demo range (install/wins/*.bmp).

Each product gets a plain drawing and one with its dimensions marked
(*_razm.bmp). The files are small 16-colour BMP pictures and are kept in the
repository; run this script only to change them.
"""
import struct
import sys
from pathlib import Path

SIZE = 200
WHITE, BLACK, GLASS, PANEL, FRAME, DIM = range(6)
PALETTE = [(255, 255, 255), (0, 0, 0), (190, 225, 245), (170, 170, 170), (235, 235, 235), (30, 60, 170)]

GLYPHS = {  # 5 x 7
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
}


class Canvas:
    def __init__(self):
        self.px = [[WHITE] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c, fill=None):
        if fill is not None:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.dot(x, y, fill)
        self.line(x0, y0, x1, y0, c)
        self.line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c)
        self.line(x0, y1, x0, y0, c)

    def text(self, x, y, s, c):
        for ch in s:
            for row, bits in enumerate(GLYPHS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        for k in range(4):
                            self.dot(x + 2 * col + k % 2, y + 2 * row + k // 2, c)
            x += 12

    def hdim(self, x0, x1, y, label):
        self.line(x0, y, x1, y, DIM)
        for x in (x0, x1):
            self.line(x, y - 4, x, y + 4, DIM)
        self.line(x0, y, x0 + 5, y - 3, DIM)
        self.line(x0, y, x0 + 5, y + 3, DIM)
        self.line(x1, y, x1 - 5, y - 3, DIM)
        self.line(x1, y, x1 - 5, y + 3, DIM)
        self.text((x0 + x1) // 2 - 6 * len(label), y - 18, label, DIM)

    def vdim(self, x, y0, y1, label):
        self.line(x, y0, x, y1, DIM)
        for y in (y0, y1):
            self.line(x - 4, y, x + 4, y, DIM)
        self.line(x, y0, x - 3, y0 + 5, DIM)
        self.line(x, y0, x + 3, y0 + 5, DIM)
        self.line(x, y1, x - 3, y1 - 5, DIM)
        self.line(x, y1, x + 3, y1 - 5, DIM)
        self.text(x + 6, (y0 + y1) // 2 - 7, label, DIM)

    def save(self, path):
        row = SIZE // 2
        data = bytearray()
        for y in reversed(range(SIZE)):
            for x in range(0, SIZE, 2):
                data.append(self.px[y][x] << 4 | self.px[y][x + 1])
            data += bytes((-row) % 4)
        colours = bytearray()
        for r, g, b in PALETTE + [(0, 0, 0)] * (16 - len(PALETTE)):
            colours += bytes((b, g, r, 0))
        offset = 14 + 40 + len(colours)
        header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(data), 2835, 2835, 16, 0)
        path.write_bytes(header + info + colours + data)


def frame(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, BLACK, FRAME)
    c.rect(x0 + 7, y0 + 7, x1 - 7, y1 - 7, BLACK, FRAME)


def sash(c, x0, y0, x1, y1, hinge_left=True):
    c.rect(x0, y0, x1, y1, BLACK, FRAME)
    c.rect(x0 + 8, y0 + 8, x1 - 8, y1 - 8, BLACK, GLASS)
    mid = (y0 + y1) // 2
    hx, ox = (x0 + 8, x1 - 8) if hinge_left else (x1 - 8, x0 + 8)
    c.line(ox, y0 + 8, hx, mid, BLACK)       # turn: to the hinge side
    c.line(ox, y1 - 8, hx, mid, BLACK)
    c.line(x0 + 8, y1 - 8, (x0 + x1) // 2, y0 + 8, BLACK)   # tilt: to the top
    c.line(x1 - 8, y1 - 8, (x0 + x1) // 2, y0 + 8, BLACK)
    c.rect(ox - 2 if hinge_left else ox, mid - 8, ox + 1 if hinge_left else ox + 3, mid + 8, BLACK, BLACK)


def okno1(dims):
    c = Canvas()
    frame(c, 40, 20, 170, 170)
    sash(c, 51, 31, 159, 159, hinge_left=True)
    if dims:
        c.hdim(40, 170, 188, "W")
        c.vdim(20, 20, 170, "H")
    return c


def okno2(dims):
    c = Canvas()
    frame(c, 30, 20, 180, 160)
    c.rect(101, 27, 109, 153, BLACK, FRAME)                  # impost
    c.rect(37, 27, 101, 153, BLACK, GLASS)                   # fixed glass
    sash(c, 112, 30, 170, 150, hinge_left=False)
    if dims:
        c.hdim(30, 105, 180, "W1")
        c.hdim(105, 180, 180, "W2")
        c.line(30, 195, 180, 195, DIM)
        c.line(30, 191, 30, 199, DIM)
        c.line(180, 191, 180, 199, DIM)
        c.vdim(12, 20, 160, "H")
    return c


def dver(dims):
    c = Canvas()
    frame(c, 60, 6, 140, 172)
    c.rect(70, 16, 130, 162, BLACK, FRAME)                   # door sash
    c.rect(79, 25, 121, 104, BLACK, GLASS)
    c.rect(79, 110, 121, 153, BLACK, PANEL)
    c.line(79, 107, 121, 107, BLACK)                          # sash impost
    c.rect(124, 82, 127, 100, BLACK, BLACK)                   # handle
    for y in (28, 85, 145):
        c.rect(67, y, 70, y + 8, BLACK, BLACK)                # hinges
    if dims:
        c.vdim(40, 6, 172, "H")
        c.vdim(152, 107, 162, "HN")
        c.hdim(60, 140, 192, "W")
    return c


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "install" / "wins")
    for name, draw in (("okno1", okno1), ("okno2", okno2), ("dver", dver)):
        draw(False).save(out / f"{name}.bmp")
        draw(True).save(out / f"{name}_razm.bmp")


if __name__ == "__main__":
    main()
