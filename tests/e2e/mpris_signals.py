#!/usr/bin/env python3
"""Reads `dbus-monitor` output and prints, for each PropertiesChanged signal of the MPRIS Player
interface from line FROM on (1-based), the names of the properties it announces, comma-separated,
one signal a line: mpris_signals.py MONITOR_LOG [FROM_LINE]"""

import re
import sys

# Top-level property names have no colon; the keys inside Metadata ("xesam:title") do.
KEY = re.compile(r'^\s*string "([A-Za-z]+)"$')


def main():
    path = sys.argv[1]
    start = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with open(path, encoding="utf-8", errors="replace") as monitor:
        lines = monitor.read().splitlines()[start - 1:]
    signals, current, depth = [], None, 0
    for line in lines:
        if line.startswith(("signal ", "method call ", "method return ", "error ")):
            if current is not None:
                signals.append(current)
            current = None
            if line.startswith("signal ") and "member=PropertiesChanged" in line and \
                    "path=/org/mpris/MediaPlayer2;" in line:
                current = {"interface": None, "keys": []}
                depth = 0
            continue
        if current is None:
            continue
        if current["interface"] is None:
            match = re.match(r'^\s*string "(.*)"$', line)
            if match:
                current["interface"] = match.group(1)
            continue
        # The changed map's own entries sit one "dict entry(" deep; Metadata's are deeper.
        if line.strip() == "dict entry(":
            depth += 1
            current["expect_key"] = depth == 1
            continue
        if line.strip() == ")":
            depth = max(depth - 1, 0)
            continue
        if current.pop("expect_key", False):
            match = KEY.match(line)
            if match:
                current["keys"].append(match.group(1))
    if current is not None:
        signals.append(current)
    for signal in signals:
        if signal["interface"] == "org.mpris.MediaPlayer2.Player":
            print(",".join(signal["keys"]))


if __name__ == "__main__":
    main()
