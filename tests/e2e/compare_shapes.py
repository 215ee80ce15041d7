#!/usr/bin/python3
"""compare_shapes.py ONE_X TWO_X: true when the second shape (window_shape.py output) covers
exactly the pixels of the first scaled by two, and the window is exactly twice the size."""

import sys


def read(path):
    rects, size = [], None
    with open(path) as handle:
        for line in handle:
            fields = line.split()
            if fields[0] == "size":
                size = (int(fields[1]), int(fields[2]))
            else:
                rects.append(tuple(int(value) for value in fields))
    return rects, size


def pixels(rects, scale=1):
    covered = set()
    for x, y, w, h in rects:
        for row in range(y * scale, (y + h) * scale):
            covered.update((column, row) for column in range(x * scale, (x + w) * scale))
    return covered


one, one_size = read(sys.argv[1])
two, two_size = read(sys.argv[2])
if not one:
    sys.exit("the 1x window has no shape")
if two_size != (one_size[0] * 2, one_size[1] * 2):
    sys.exit(f"2x window is {two_size}, 1x window {one_size}")
expected, actual = pixels(one, 2), pixels(two)
if expected != actual:
    sys.exit(f"shapes differ in {len(expected ^ actual)} pixels")
print(f"{len(two)} rectangles, {len(actual)} pixels: exactly twice the 1x shape")
