#!/usr/bin/env python3
"""When a stream server answers: milliseconds from the request to the connection, to the end of the
answer's headers and to each of the first reads of its body (with their sizes), for a bare client
that does nothing else. What every player waits for before it can play is what this shows.

    bench/stream/first_bytes.py [--reads N] [--repeats N] URL...
"""

import argparse
import socket
import time
import urllib.parse


def first_bytes(url, reads):
    parts = urllib.parse.urlparse(url)
    path = parts.path + ("?" + parts.query if parts.query else "")
    start = time.monotonic()
    with socket.create_connection((parts.hostname, parts.port or 80), timeout=5) as sock:
        connected = time.monotonic()
        sock.sendall(f"GET {path or '/'} HTTP/1.0\r\nHost: {parts.hostname}\r\nIcy-MetaData: 1\r\n\r\n".encode())
        answer, headers, body = b"", None, []
        while len(body) < reads:
            data = sock.recv(65536)
            now = time.monotonic()
            if not data:
                break
            if headers is not None:
                body.append((now, len(data)))
                continue
            answer += data
            if b"\r\n\r\n" in answer:
                headers = now
                rest = answer.split(b"\r\n\r\n", 1)[1]
                if rest:
                    body.append((now, len(rest)))

    def ms(moment):
        return f"{(moment - start) * 1000:.0f}" if moment is not None else "-"

    return (f"connect {ms(connected)} ms, headers {ms(headers)} ms, body "
            + " ".join(f"{ms(moment)}:{size}" for moment, size in body))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reads", type=int, default=4, help="body reads to time")
    parser.add_argument("--repeats", type=int, default=1)
    parser.add_argument("urls", nargs="+")
    args = parser.parse_args()
    for url in args.urls:
        for _ in range(args.repeats):
            print(url, first_bytes(url, args.reads), flush=True)
            time.sleep(0.4)


if __name__ == "__main__":
    main()
