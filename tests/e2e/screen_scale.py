#!/usr/bin/env python3
"""Compares screenshots of the main window at one and at two device pixels per pixel.

usage: screen_scale.py ONE.ppm TWO.ppm
       screen_scale.py --ready SCALE SHOT.ppm
       screen_scale.py --crisp SHOT.ppm LEFT TOP RIGHT BOTTOM
       screen_scale.py --top SCALE SHOT.ppm

With --ready it only tells whether a screenshot at SCALE device pixels per pixel shows the painted
grid: the frame line and the first name's ink (exit 0), or not yet (exit 1). With --crisp it
checks only that the text in the rectangle of a screenshot at twice the pixels (device pixels,
right and bottom edges excluded) carries edges a doubled screenshot cannot. With --top it prints
the window row where the client area of a screenshot at SCALE starts.

Both show the same worksheet. The client area starts where the grid's dark blue frame line
(client y 69) shows in the column of client x 50. At twice the pixels:
- every pixel of the one-pixel screenshot that lies amid its own colour (nothing else within 3
  pixels) has its two by two device pixels in that colour, at twice its client coordinates, or in
  the black of text, which is set anew in the finer pixels: the program's drawing keeps its place
  and size; the rows of the grid at client y 200 and 300 are exactly the one-pixel rows doubled;
- the text of the date header and the names carries edges a doubled screenshot cannot: in each of
  the four ways of cutting the area into two by two blocks, many blocks are not one colour.
Prints what differs and exits 1 when either fails.
"""
import sys

FRAME = (0, 0, 128)
INK = (0, 0, 0)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos : pos + width * height * 3]
    return width, height, pixels


class Shot:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.pixels = read_ppm(path)

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i : i + 3])

    def client_top(self, scale, required=True):
        """The window row of client y 0, from the frame line at client (50, 69)."""
        x = 50 * scale
        for y in range(min(self.height, 300 * scale)):
            if self.at(x, y) == FRAME:
                return y - 69 * scale
        if required:
            sys.exit(f"{self.path}: no grid frame in column {x}")
        return None


def ready(scale, path):
    try:
        shot = Shot(path)
    except (OSError, ValueError, IndexError):
        return False
    top = shot.client_top(scale, required=False)
    if top is None or top < 0:
        return False
    # The first name's box, client (12, 73) to (100, 86).
    return any(
        shot.at(x, top + y) == INK
        for y in range(73 * scale, 86 * scale)
        for x in range(12 * scale, 100 * scale)
    )


def crisp(two, area):
    """What keeps the text in area (left, top, right, bottom) of two from being crisp."""
    failures = []
    inked = sum(
        1
        for y in range(area[1], area[3])
        for x in range(area[0], area[2])
        if two.at(x, y) == INK
    )
    if inked < 200:
        failures.append(f"only {inked} black pixels of text at twice the pixels")
    for py in (0, 1):
        for px in (0, 1):
            mixed = 0
            for y in range(area[1] + py, area[3] - 1, 2):
                for x in range(area[0] + px, area[2] - 1, 2):
                    c = two.at(x, y)
                    if two.at(x + 1, y) != c or two.at(x, y + 1) != c or two.at(x + 1, y + 1) != c:
                        mixed += 1
            if mixed < 50:
                failures.append(
                    f"cut at {px},{py}: only {mixed} blocks of two by two pixels are not one "
                    "colour; the text is a doubled one-pixel text"
                )
    return failures


def main():
    if sys.argv[1] == "--ready":
        sys.exit(0 if ready(int(sys.argv[2]), sys.argv[3]) else 1)
    if sys.argv[1] == "--top":
        try:
            print(Shot(sys.argv[3]).client_top(int(sys.argv[2])))
        except (OSError, ValueError) as e:
            sys.exit(str(e))
        return
    if sys.argv[1] == "--crisp":
        try:
            shot = Shot(sys.argv[2])
        except (OSError, ValueError) as e:
            sys.exit(str(e))
        failures = crisp(shot, tuple(int(v) for v in sys.argv[3:7]))
        for f in failures:
            print(f)
        sys.exit(1 if failures else 0)
    try:
        one, two = Shot(sys.argv[1]), Shot(sys.argv[2])
    except (OSError, ValueError) as e:
        sys.exit(str(e))
    top1, top2 = one.client_top(1), two.client_top(2)
    failures = []

    # The area compared: the header, the names and the first days, which both windows show.
    left, top, right, bottom = 0, 0, 400, 300
    moved = 0
    for y in range(top + 3, bottom - 3):
        for x in range(left + 3, right - 3):
            c = one.at(x, top1 + y)
            if any(
                one.at(x + dx, top1 + y + dy) != c for dy in range(-3, 4) for dx in range(-3, 4)
            ):
                continue
            block = [two.at(2 * x + dx, top2 + 2 * y + dy) for dy in (0, 1) for dx in (0, 1)]
            # Text is set anew for the finer pixels and may reach a little further; only its
            # black ink may stand where the one-pixel screenshot has none.
            if any(b != c and b != INK for b in block):
                moved += 1
                if moved <= 5:
                    failures.append(f"client pixel {x},{y} is {c} at 1x, {block} at 2x")
    if moved:
        failures.append(f"{moved} pixels amid their own colour changed at twice the pixels")

    # Rows of the grid below the names, crossed by the frame and the day and group lines alone:
    # each pixel is exactly the two by two device pixels at twice its client coordinates.
    for y in (200, 300):
        for x in range(0, 400):
            c = one.at(x, top1 + y)
            block = [two.at(2 * x + dx, top2 + 2 * y + dy) for dy in (0, 1) for dx in (0, 1)]
            if any(b != c for b in block):
                failures.append(f"client pixel {x},{y} of the grid is {c} at 1x, {block} at 2x")
                break

    # The date header and the name column, in device pixels.
    failures += crisp(two, (2 * 10, top2 + 2 * 20, 2 * 400, top2 + 2 * 160))

    for f in failures:
        print(f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
