#!/usr/bin/env python3
"""A small DNS stand-in for tests: answers the SRV, A and PTR questions it is given records for,
over UDP on 127.0.0.1 only, and "no such name" to everything else.

  --srv NAME=PRIORITY:WEIGHT:PORT:TARGET   an SRV record (repeat for more)
  --a NAME=ADDRESS                         an A record (repeat for more)
  --ptr NAME=TARGET                        a PTR record, NAME as in 1.0.0.127.in-addr.arpa
  --port N                                 53 unless told (what resolvers ask; needs root)
  --log FILE                               one JSON line per question (name, type)

Prints "PORT <n>" once it is ready.
"""

import argparse
import json
import socket
import struct
import sys

TYPES = {"A": 1, "PTR": 12, "SRV": 33}
CLASS_IN = 1
TTL = 60


def encode_name(name):
    out = b""
    for label in name.rstrip(".").split("."):
        if label:
            out += bytes([len(label)]) + label.encode("ascii")
    return out + b"\0"


def read_question(packet):
    """The question's name (lower case, no final dot), type and where the question ends."""
    at = 12
    labels = []
    while packet[at] != 0:
        length = packet[at]
        labels.append(packet[at + 1:at + 1 + length].decode("ascii", "replace"))
        at += 1 + length
    at += 1
    qtype, _ = struct.unpack("!HH", packet[at:at + 4])
    return ".".join(labels).lower(), qtype, at + 4


def record_data(kind, value):
    if kind == "A":
        return socket.inet_aton(value)
    if kind == "PTR":
        return encode_name(value)
    priority, weight, port, target = value.split(":", 3)
    return struct.pack("!HHH", int(priority), int(weight), int(port)) + encode_name(target)


def answer(packet, records, log):
    if len(packet) < 17:
        return None
    ident, flags = struct.unpack("!HH", packet[:4])
    name, qtype, end = read_question(packet)
    if log:
        with open(log, "a", encoding="utf-8") as out:
            out.write(json.dumps({"name": name, "type": qtype}) + "\n")
    found = [(kind, value) for kind, owner, value in records if owner == name and TYPES[kind] == qtype]
    known = any(owner == name for _, owner, _ in records)
    rcode = 0 if found or known else 3  # 3: no such name
    header = struct.pack("!HHHHHH", ident, 0x8400 | (flags & 0x0100) | 0x0080 | rcode, 1, len(found), 0, 0)
    body = packet[12:end]
    for kind, value in found:
        data = record_data(kind, value)
        body += struct.pack("!HHHIH", 0xC00C, TYPES[kind], CLASS_IN, TTL, len(data)) + data
    return header + body


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--srv", action="append", default=[])
    parser.add_argument("--a", action="append", default=[])
    parser.add_argument("--ptr", action="append", default=[])
    parser.add_argument("--port", type=int, default=53)
    parser.add_argument("--log")
    options = parser.parse_args()
    records = []
    for kind, items in (("SRV", options.srv), ("A", options.a), ("PTR", options.ptr)):
        for item in items:
            owner, value = item.split("=", 1)
            records.append((kind, owner.rstrip(".").lower(), value))
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        server.bind(("127.0.0.1", options.port))
    except OSError as error:
        print(f"cannot listen on 127.0.0.1:{options.port}: {error}", file=sys.stderr, flush=True)
        return 2
    print(f"PORT {server.getsockname()[1]}", flush=True)
    try:
        while True:
            packet, sender = server.recvfrom(4096)
            try:
                reply = answer(packet, records, options.log)
            except (IndexError, struct.error, UnicodeError):
                reply = None  # not a question this stand-in understands
            if reply:
                server.sendto(reply, sender)
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
