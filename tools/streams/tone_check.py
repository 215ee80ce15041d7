#!/usr/bin/env python3
"""Looks at raw audio recorded from a null sink's monitor (s16le, stereo, 48000 Hz).

  tone_check.py FILE --from S --to S --expect HZ   passes when a tone of HZ (+-3 %) is there
  tone_check.py FILE --from S --to S --silent      passes when the span is silent
  tone_check.py FILE --first-sound [--from S]      prints the second at which sound starts
  tone_check.py FILE --from S --to S --max-gap G   passes when no silence in the span lasts over G s
  tone_check.py FILE --from S --to S --runs        prints the span's stretches of sound and silence
                                                   (10 ms blocks), one "sound|silence START LENGTH" a line
  tone_check.py FILE --from S --to S --dropouts    prints the longest run of samples at zero, in ms:
                                                   a gap inside a tone, to the sample
  tone_check.py FILE --from S --to S --peaks       prints "tone T highest P lowest L above A": the
                                                   tone's level T (the median of the 100 ms blocks'
                                                   highest samples), the highest sample P, the
                                                   lowest block's highest sample L (a quieter stretch
                                                   lowers it) and the time A in ms spent above 1.1 T
                                                   (2.5 ms blocks: two sounds overlapping raise it)
--from/--to are seconds from the start of the file (--to may be negative: from the end). The
frequency is found from zero crossings and confirmed by a Goertzel filter, so a wrong tone or
noise does not pass.
"""

import argparse
import math
import struct
import sys

RATE = 48000
FRAME = 4  # bytes per stereo frame
SILENCE_RMS = 100.0
ZERO_LEVEL = 40


def load_left(path, start, end):
    with open(path, "rb") as handle:
        data = handle.read()
    frames = len(data) // FRAME
    first = max(0, int(start * RATE))
    last = frames if end is None else (int(end * RATE) if end >= 0 else frames + int(end * RATE))
    last = max(first, min(frames, last))
    chunk = data[first * FRAME:last * FRAME]
    values = struct.unpack(f"<{len(chunk) // 2}h", chunk)
    return list(values[0::2]), frames / RATE


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def zero_crossing_frequency(samples):
    """Counted over the sounding 10 ms blocks only, so a dropout does not lower the estimate."""
    block = RATE // 100
    loud = [rms(samples[i:i + block]) > SILENCE_RMS for i in range(0, len(samples), block)]
    crossings = 0
    pairs = 0
    for i in range(len(samples) - 1):
        if loud[i // block] and loud[(i + 1) // block]:
            pairs += 1
            if (samples[i] < 0) != (samples[i + 1] < 0):
                crossings += 1
    return crossings * RATE / (2.0 * pairs) if pairs else 0.0


def goertzel_share(samples, frequency):
    """Share of the signal's power at `frequency`: near 1 for a clean tone."""
    omega = 2 * math.pi * frequency / RATE
    coefficient = 2 * math.cos(omega)
    s1 = s2 = 0.0
    for sample in samples:
        s1, s2 = sample + coefficient * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - coefficient * s1 * s2
    total = sum(s * s for s in samples) * len(samples) / 2.0
    return power / total if total else 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--from", dest="start", type=float, default=0.0)
    parser.add_argument("--to", dest="end", type=float, default=None)
    parser.add_argument("--expect", type=float)
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--first-sound", action="store_true")
    parser.add_argument("--max-gap", type=float)
    parser.add_argument("--runs", action="store_true")
    parser.add_argument("--dropouts", action="store_true")
    parser.add_argument("--peaks", action="store_true")
    parser.add_argument("--tolerance", type=float, default=0.03, help="of --expect, as a fraction")
    args = parser.parse_args()

    samples, total = load_left(args.file, args.start, args.end)
    if args.first_sound:
        window = RATE // 100
        for index in range(0, len(samples) - window, window):
            if rms(samples[index:index + window]) > SILENCE_RMS:
                print(f"{args.start + index / RATE:.3f}")
                return 0
        print("none")
        return 1
    if args.runs:
        window = RATE // 100
        runs = []
        for index in range(0, len(samples) - window + 1, window):
            kind = "sound" if rms(samples[index:index + window]) > SILENCE_RMS else "silence"
            if runs and runs[-1][0] == kind:
                runs[-1][2] += window
            else:
                runs.append([kind, index, window])
        for kind, index, length in runs:
            print(f"{kind} {args.start + index / RATE:.2f} {length / RATE:.2f}")
        return 0
    if args.dropouts:
        # A tone crosses zero in a sample or two; anything longer near zero is a gap.
        longest = run = 0
        for sample in samples:
            run = run + 1 if abs(sample) < ZERO_LEVEL else 0
            longest = max(longest, run)
        print(f"{longest * 1000 / RATE:.1f}")
        return 0
    if args.peaks:
        def block_peaks(length):
            return [max(abs(s) for s in samples[i:i + length]) for i in range(0, len(samples) - length + 1, length)]
        blocks = block_peaks(RATE // 10)
        tone = sorted(blocks)[len(blocks) // 2] if blocks else 0
        short = RATE // 400
        above = sum(1 for peak in block_peaks(short) if peak > tone * 1.1) * 1000 * short / RATE
        print(f"tone {tone} highest {max(blocks, default=0)} lowest {min(blocks, default=0)} above {above:.1f}")
        return 0
    if args.max_gap is not None:
        window = RATE // 100
        longest = run = 0
        for index in range(0, len(samples) - window + 1, window):
            run = run + 1 if rms(samples[index:index + window]) <= SILENCE_RMS else 0
            longest = max(longest, run)
        print(f"longest silence {longest / 100:.2f} s over {len(samples) / RATE:.2f} s")
        return 0 if samples and longest / 100 <= args.max_gap else 1
    level = rms(samples)
    if args.silent:
        print(f"rms {level:.1f} over {len(samples) / RATE:.2f} s (file {total:.2f} s)")
        return 0 if samples and level < SILENCE_RMS else 1
    # Judge the cleanest loud second, so a late start, an early end or one glitch of a busy
    # machine does not blur the measure.
    window = RATE
    candidates = [samples[i:i + window] for i in range(0, max(1, len(samples) - window + 1), RATE // 4)]
    loud = [c for c in candidates if rms(c) > SILENCE_RMS * 5] or candidates
    best = max(loud, key=lambda c: goertzel_share(c, args.expect), default=[])
    frequency = zero_crossing_frequency(best) if best else 0.0
    share = goertzel_share(best, args.expect) if best else 0.0
    print(f"rms {rms(best):.1f} frequency {frequency:.1f} Hz share {share:.2f} "
          f"over {len(samples) / RATE:.2f} s (file {total:.2f} s)")
    ok = (rms(best) > SILENCE_RMS * 5 and abs(frequency - args.expect) <= args.expect * args.tolerance
          and share > 0.8)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
