#!/usr/bin/env python3
"""Writes a small FLAC file whose middle frames claim an absurd sample rate.

craft_flac.py OUT [--tone-seconds S] [--bogus-frames N] [--bogus-rate HZ]

The stream header says 44.1 kHz mono. A 440 Hz tone plays for S seconds, then N frames of 4096
samples each claim HZ as their own rate (1 Hz by default: resampled to 44.1 kHz, one such frame
would be 361 MB of sound), then the tone plays for S seconds more. Every header and CRC is valid,
so a decoder takes the frames as they are.
"""
import argparse
import math
import struct

RATE = 44100
BLOCK = 4096


def crc8(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x8005) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
    return crc


def utf8_number(n):
    if n < 0x80:
        return bytes([n])
    if n < 0x800:
        return bytes([0xC0 | (n >> 6), 0x80 | (n & 0x3F)])
    return bytes([0xE0 | (n >> 12), 0x80 | ((n >> 6) & 0x3F), 0x80 | (n & 0x3F)])


def frame(number, samples, rate_hz=None):
    """One mono 16-bit frame of VERBATIM samples; rate_hz is written into the frame header."""
    header = bytearray(b"\xFF\xF8")
    rate_code = 0b1101 if rate_hz is not None else 0b0000  # 16-bit rate in Hz, or the stream's
    header.append((0b0111 << 4) | rate_code)  # 16-bit block size follows
    header.append((0b0000 << 4) | (0b100 << 1))  # mono, 16 bits per sample
    header += utf8_number(number)
    header += struct.pack(">H", len(samples) - 1)
    if rate_hz is not None:
        header += struct.pack(">H", rate_hz)
    header.append(crc8(header))
    body = bytearray([0b00000010])  # VERBATIM subframe, no wasted bits
    for value in samples:
        body += struct.pack(">h", value)
    data = bytes(header) + bytes(body)
    return data + struct.pack(">H", crc16(data))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--tone-seconds", type=float, default=1.0)
    parser.add_argument("--bogus-frames", type=int, default=20)
    parser.add_argument("--bogus-rate", type=int, default=1)
    args = parser.parse_args()

    tone_frames = max(1, int(args.tone_seconds * RATE / BLOCK))
    plan = [None] * tone_frames + [args.bogus_rate] * args.bogus_frames + [None] * tone_frames
    frames = []
    position = 0
    for number, rate in enumerate(plan):
        samples = [int(8000 * math.sin(2 * math.pi * 440 * (position + i) / RATE)) for i in range(BLOCK)]
        position += BLOCK
        frames.append(frame(number, samples, rate))

    sizes = [len(f) for f in frames]
    info = struct.pack(">HH", BLOCK, BLOCK)
    info += min(sizes).to_bytes(3, "big") + max(sizes).to_bytes(3, "big")
    # 20 bits rate, 3 bits channels - 1, 5 bits bits per sample - 1, 36 bits total samples.
    packed = (RATE << 44) | (0 << 41) | (15 << 36) | (len(plan) * BLOCK)
    info += packed.to_bytes(8, "big") + bytes(16)
    with open(args.out, "wb") as out:
        out.write(b"fLaC")
        out.write(bytes([0x80]) + len(info).to_bytes(3, "big") + info)
        for f in frames:
            out.write(f)


if __name__ == "__main__":
    main()
