#!/usr/bin/env python3
"""Checks a recorded file against the stream it came from (the recording tests).

recording_check.py SOURCE RECORDING [--starts-at BYTE] [--within BYTES] [--ends-at BYTE]

The recording's audio (an ID3v2 tag at its head left aside) must be one unbroken run of SOURCE's
bytes; with --starts-at it must begin at that byte of SOURCE or at most --within bytes after it
(one frame: the cut is made on the first frame boundary after the title changed), likewise with
--ends-at for its end. Prints where the run lies in SOURCE; exits 1 when a check fails.
"""

import argparse
import sys


def strip_id3(data):
    if data[:3] != b"ID3" or len(data) < 10:
        return data
    size = (data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]
    return data[10 + size:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("recording")
    parser.add_argument("--starts-at", type=int)
    parser.add_argument("--ends-at", type=int)
    parser.add_argument("--within", type=int, default=418)
    args = parser.parse_args()
    source = open(args.source, "rb").read()
    audio = strip_id3(open(args.recording, "rb").read())
    if not audio:
        print("%s: no audio" % args.recording)
        return 1
    start = source.find(audio)
    if start < 0:
        print("%s: not one unbroken run of the stream's bytes" % args.recording)
        return 1
    end = start + len(audio)
    print("%s: bytes %d to %d of the stream" % (args.recording, start, end))
    ok = True
    for name, at, wanted in (("start", start, args.starts_at), ("end", end, args.ends_at)):
        if wanted is not None and not (wanted <= at < wanted + args.within):
            print("  its %s is %d bytes from the title change at %d" % (name, at - wanted, wanted))
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
