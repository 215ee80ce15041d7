#!/usr/bin/env python3
"""Local stream server for the recording tests (127.0.0.1 only): serves files as live streams, at
their own bit rate after a short burst, so that a recording's files can be compared byte for
byte with what was sent.

  /NAME.mp3   an MP3 file from --files, with ICY metadata every --metaint bytes when the client
              asks for it, carrying the titles --titles names at their blocks ("1=Band - One,
              40=Band - Two"): block k comes after k * metaint bytes of audio and names what plays
              from that byte on; the other blocks are empty, which changes nothing
  /NAME.aac, /NAME.ogg   the file as it is, no metadata
  anything else: 404

Prints "ready PORT" on stdout once it listens. Each file plays once; the connection then ends.
"""

import argparse
import os
import socketserver
import sys
import time
import http.server

TYPES = {".mp3": "audio/mpeg", ".aac": "audio/aac", ".ogg": "application/ogg", ".asf": "audio/x-ms-wma"}


def parse_titles(text):
    titles = {}
    for item in filter(None, text.split(",")):
        block, title = item.split("=", 1)
        titles[int(block)] = title
    return titles


def icy_block(title):
    text = ("StreamTitle='%s';" % title).encode("utf-8")
    length = (len(text) + 15) // 16
    return bytes([length]) + text.ljust(length * 16, b"\0")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        name = os.path.basename(self.path.split("?")[0])
        path = os.path.join(self.server.files, name)
        ext = os.path.splitext(name)[1]
        if ext not in TYPES or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        icy = ext == ".mp3" and self.headers.get("Icy-MetaData") == "1"
        rate = self.server.rates.get(ext, 16000)  # bytes a second
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("icy-name", "Recording test")
        if icy:
            self.send_header("icy-metaint", str(self.server.metaint))
        self.end_headers()
        start = time.monotonic()
        sent = 0
        chunk = self.server.metaint if icy else 4096
        block = 0
        try:
            while sent < len(data):
                piece = data[sent:sent + chunk]
                self.wfile.write(piece)
                sent += len(piece)
                if icy and len(piece) == chunk:
                    block += 1
                    title = self.server.titles.get(block)
                    self.wfile.write(b"\0" if title is None else icy_block(title))
                self.wfile.flush()
                due = start + max(0.0, sent / rate - self.server.burst)
                delay = due - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", required=True)
    parser.add_argument("--metaint", type=int, default=8000)
    parser.add_argument("--titles", default="")
    parser.add_argument("--burst", type=float, default=2.0, help="seconds sent at once")
    parser.add_argument("--rate", action="append", default=[], help="EXT=BYTES_A_SECOND")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.files = args.files
    server.metaint = args.metaint
    server.titles = parse_titles(args.titles)
    server.burst = args.burst
    server.rates = {".mp3": 16000, ".aac": 8000, ".ogg": 12000}
    for item in args.rate:
        ext, rate = item.split("=")
        server.rates["." + ext.lstrip(".")] = float(rate)
    print("ready %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
