#!/usr/bin/python3
"""Drives the player as a screen reader does, through AT-SPI (Debian's python3-pyatspi: run it with
/usr/bin/python3).

  atspi_driver.py buttons         prints "role|name|enabled" for every showing push button and slider
  atspi_driver.py press NAME      presses the push button of that accessible name
  atspi_driver.py status          prints the text of the status line (the label named "You are ...")
  atspi_driver.py shown NAME      succeeds when a showing object of the main window has that name
  atspi_driver.py extents NAME    prints "x y width height" on the screen of each showing push button
                                  of that name, each followed by the same for its window
"""

import sys
import time

import pyatspi

APPLICATION = "Quarvel"


def application():
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APPLICATION:
                return app
        time.sleep(0.2)
    sys.exit(f"no accessible application named {APPLICATION}")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def controls(roles):
    return [node for node in walk(application()) if node.getRoleName() in roles and showing(node)]


def main():
    command = sys.argv[1]
    if command == "buttons":
        for node in controls({"push button", "slider"}):
            enabled = node.getState().contains(pyatspi.STATE_ENABLED)
            print(f"{node.getRoleName()}|{node.name}|{int(enabled)}")
    elif command == "press":
        matches = [node for node in controls({"push button"}) if node.name == sys.argv[2]]
        if not matches:
            sys.exit(f"no push button named {sys.argv[2]!r}")
        action = matches[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press") if "Press" in names else 0)
    elif command == "shown":
        if not any(node.name == sys.argv[2] and showing(node) for node in walk(application())):
            sys.exit(1)
    elif command == "extents":
        for node in controls({"push button"}):
            if node.name != sys.argv[2]:
                continue
            window = node
            while window.parent is not None and window.parent.getRoleName() != "application":
                window = window.parent
            for shown in (node, window):
                box = shown.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(box.x, box.y, box.width, box.height)
    elif command == "status":
        labels = [node.name for node in controls({"label", "static"}) if node.name]
        print("\n".join(labels))
    else:
        sys.exit(f"unknown command {command}")


main()
