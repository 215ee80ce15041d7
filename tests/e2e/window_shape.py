#!/usr/bin/python3
"""Needs Debian's python3-xlib (run it with /usr/bin/python3). Prints the bounding shape of an X window as rectangles, one "x y w h" per line, in the window's
own coordinates, followed by "size W H". Usage: window_shape.py WINDOW_ID"""

import sys

from Xlib import display
from Xlib.ext import shape

connection = display.Display()
window = connection.create_resource_object("window", int(sys.argv[1], 0))
for rect in window.shape_get_rectangles(shape.SK.Bounding).rectangles:
    print(rect.x, rect.y, rect.width, rect.height)
geometry = window.get_geometry()
print("size", geometry.width, geometry.height)
