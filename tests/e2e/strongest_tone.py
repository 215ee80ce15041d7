#!/usr/bin/env python3
"""Prints the strongest frequency (to 10 Hz) in the loudest half second of a span of raw audio
recorded from a null sink's monitor (s16le, stereo, 48000 Hz), and passes when it is --expect
(within 2 %). For sounds that are not one clean tone, such as the alarm's beeps with overtones:

  strongest_tone.py FILE --from S --to S --expect HZ
"""

import argparse
import math
import struct
import sys

RATE = 48000
WINDOW = RATE // 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--from", dest="start", type=float, default=0.0)
    parser.add_argument("--to", dest="end", type=float, required=True)
    parser.add_argument("--expect", type=float, required=True)
    args = parser.parse_args()
    with open(args.file, "rb") as handle:
        data = handle.read()
    first, last = int(args.start * RATE), min(len(data) // 4, int(args.end * RATE))
    left = struct.unpack(f"<{(last - first) * 2}h", data[first * 4:last * 4])[0::2]
    windows = [left[i:i + WINDOW] for i in range(0, max(1, len(left) - WINDOW + 1), WINDOW // 2)]
    loudest = max(windows, key=lambda w: sum(s * s for s in w), default=[])
    if not loudest or max(abs(s) for s in loudest) < 300:
        print("silent")
        return 1

    def strength(frequency):
        coefficient = 2 * math.cos(2 * math.pi * frequency / RATE)
        s1 = s2 = 0.0
        for sample in loudest:
            s1, s2 = sample + coefficient * s1 - s2, s1
        return s1 * s1 + s2 * s2 - coefficient * s1 * s2

    strongest = max(range(100, 4001, 10), key=strength)
    print(f"strongest {strongest} Hz")
    return 0 if abs(strongest - args.expect) <= args.expect * 0.02 else 1


if __name__ == "__main__":
    sys.exit(main())
