#!/usr/bin/env python3
"""Local HTTP stream server for Quarvel's stream tests and benchmarks (127.0.0.1 only).

Runs ffmpeg live encoders of a sine tone and serves them to any number of clients, replaying the
ASF header to every client that joins mid-stream, plus the fault cases the player must survive:

  /live.asf    WMA v2 in ASF, video/x-ms-asf         (?burst=1: start with ~2 s of past audio)
  /live.mp3    MP3, audio/mpeg                       (?burst=1 likewise)
  /drop.mp3    MP3 that the server cuts after ~3 s of audio
  /stall.mp3   MP3 that stops sending after ~1 s but keeps the connection open
  /garbage     random bytes served as audio/mpeg
  /files/NAME  a file from --files, typed by its extension (.asx is video/x-ms-asf)
  /pace        one line per ended connection to a live path: "PATH LATE_MS", the most that a piece
               was sent behind the stream's rate, counted from the piece furthest ahead before it
               (what a player that started on time had to bridge; the machine's doing, not the
               player's, when the server itself was late)
  anything else: 404

Prints "ready PORT" on stdout once it listens.
"""

import argparse
import os
import signal
import socketserver
import struct
import subprocess
import sys
import threading
import time
import http.server
from urllib.parse import urlparse, parse_qs

CONTENT_TYPES = {
    ".asx": "video/x-ms-asf", ".asf": "video/x-ms-asf", ".wma": "audio/x-ms-wma",
    ".pls": "audio/x-scpls", ".m3u": "audio/x-mpegurl", ".xspf": "application/xspf+xml",
    ".mp3": "audio/mpeg", ".ogg": "audio/ogg", ".opus": "audio/ogg", ".aac": "audio/aac",
    ".mkv": "video/x-matroska", ".mp4": "video/mp4", ".flac": "audio/flac",
}
ASF_PACKET = 3200
BURST_SECONDS = 2.0


class LiveSource:
    """One ffmpeg encoder; keeps a header and a list of (time, chunk) for clients to follow."""

    def __init__(self, name, args, asf=False):
        self.name = name
        self.asf = asf
        self.header = b""
        self.chunks = []  # (arrival time, bytes); chunks of ASF are whole packets
        self.base = 0     # index of chunks[0] since start
        self.cond = threading.Condition()
        self.proc = subprocess.Popen(
            ["ffmpeg", "-nostdin", "-loglevel", "error", "-re"] + args + ["pipe:1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        threading.Thread(target=self._pump, daemon=True).start()

    def _read(self, n):
        data = b""
        while len(data) < n:
            part = self.proc.stdout.read(n - len(data))
            if not part:
                raise EOFError
            data += part
        return data

    def _pump(self):
        try:
            if self.asf:
                start = self._read(24)
                header_size = struct.unpack("<Q", start[16:24])[0]
                header = start + self._read(header_size - 24 + 50)  # + data object header
                with self.cond:
                    self.header = header
                    self.cond.notify_all()
                while True:
                    self._add(self._read(ASF_PACKET))
            else:
                while True:
                    chunk = self.proc.stdout.read1(4096)
                    if not chunk:
                        break
                    self._add(chunk)
        except (EOFError, ValueError):
            pass

    def _add(self, chunk):
        with self.cond:
            self.chunks.append((time.monotonic(), chunk))
            cutoff = time.monotonic() - 10
            while self.chunks and self.chunks[0][0] < cutoff:
                self.chunks.pop(0)
                self.base += 1
            self.cond.notify_all()

    def follow(self, burst):
        """Yields the header (ASF) and then chunks, starting with ~2 s of past audio on burst."""
        with self.cond:
            self.cond.wait_for(lambda: self.chunks and (self.header or not self.asf), timeout=10)
            if burst:
                since = time.monotonic() - BURST_SECONDS
                index = self.base + next((i for i, (t, _) in enumerate(self.chunks) if t >= since),
                                         len(self.chunks))
            else:
                index = self.base + len(self.chunks)
            header = self.header
        if header:
            yield header
        while True:
            with self.cond:
                self.cond.wait_for(lambda: index < self.base + len(self.chunks), timeout=5)
                index = max(index, self.base)
                pending = [c for _, c in self.chunks[index - self.base:]]
            index += len(pending)
            for chunk in pending:
                yield chunk

    def rate(self):
        """Bytes per second over the kept chunks; 0 while too few to tell."""
        with self.cond:
            if len(self.chunks) < 2 or self.chunks[-1][0] - self.chunks[0][0] < 1:
                return 0
            sent = sum(len(c) for _, c in self.chunks[1:])
            return sent / (self.chunks[-1][0] - self.chunks[0][0])

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def tone(frequency):
    return ["-f", "lavfi", "-i", f"sine=frequency={frequency}:sample_rate=44100", "-ac", "2"]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "QuarvelTestStream/1.0"

    def log_message(self, *args):
        pass

    def _start(self, content_type, extra=None):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Cache-Control", "no-cache")
        for key, value in (extra or {}).items():
            self.send_header(key, value)
        self.end_headers()

    def _stream(self, source, burst, limit_seconds=None, stall_after=None):
        started = time.monotonic()
        sends = []  # (time, bytes) of each piece after the header
        try:
            for chunk in source.follow(burst):
                self.wfile.write(chunk)
                self.wfile.flush()
                now = time.monotonic()
                if chunk is not source.header:
                    sends.append((now, len(chunk)))
                elapsed = now - started
                if stall_after is not None and elapsed > stall_after:
                    while True:  # keep the connection open and silent
                        time.sleep(1)
                if limit_seconds is not None and elapsed > limit_seconds:
                    return
        finally:
            self._note_pace(sends, source.rate())

    def _note_pace(self, sends, rate):
        if len(sends) < 2 or rate <= 0:
            return
        first = sends[0][0]
        sent = 0
        furthest_ahead = float("inf")
        worst = 0.0
        for at, size in sends:
            late = (at - first) - sent / rate
            furthest_ahead = min(furthest_ahead, late)
            worst = max(worst, late - furthest_ahead)
            sent += size
        with self.server.pace_lock:
            self.server.paces.append(f"{urlparse(self.path).path} {worst * 1000:.0f}")

    def do_GET(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        burst = query.get("burst", ["0"])[0] == "1"
        sources = self.server.sources
        try:
            if url.path == "/live.asf":
                self._start("video/x-ms-asf")
                self._stream(sources["asf"], burst)
            elif url.path == "/live.mp3":
                self._start("audio/mpeg", {"icy-name": "Quarvel test tone"})
                self._stream(sources["mp3"], burst)
            elif url.path == "/drop.mp3":
                self._start("audio/mpeg")
                self._stream(sources["mp3"], True, limit_seconds=1.0)
            elif url.path == "/stall.mp3":
                self._start("audio/mpeg")
                self._stream(sources["mp3"], True, stall_after=0.5)
            elif url.path == "/pace":
                with self.server.pace_lock:
                    body = "".join(line + "\n" for line in self.server.paces).encode()
                self._start("text/plain", {"Content-Length": str(len(body))})
                self.wfile.write(body)
            elif url.path == "/garbage":
                self._start("audio/mpeg")
                data = os.urandom(64 * 1024)
                for _ in range(200):
                    self.wfile.write(data)
                    time.sleep(0.05)
            elif url.path.startswith("/files/") and self.server.files:
                name = os.path.basename(url.path)
                path = os.path.join(self.server.files, name)
                if not os.path.isfile(path):
                    self.send_error(404)
                    return
                with open(path, "rb") as handle:
                    body = handle.read()
                extension = os.path.splitext(name)[1].lower()
                self._start(CONTENT_TYPES.get(extension, "application/octet-stream"),
                            {"Content-Length": str(len(body))})
                self.wfile.write(body)
            else:
                self.send_error(404)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--files", default="")
    parser.add_argument("--asf-frequency", type=int, default=440)
    parser.add_argument("--mp3-frequency", type=int, default=550)
    args = parser.parse_args()

    # Ended by the tests with SIGTERM: the encoders go with the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    server = Server(("127.0.0.1", args.port), Handler)
    server.files = args.files
    server.paces = []
    server.pace_lock = threading.Lock()
    server.sources = {
        "asf": LiveSource("asf", tone(args.asf_frequency) + [
            "-c:a", "wmav2", "-b:a", "64k", "-packet_size", str(ASF_PACKET), "-f", "asf"], asf=True),
        "mp3": LiveSource("mp3", tone(args.mp3_frequency) + [
            "-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3"]),
    }
    print(f"ready {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    finally:
        for source in server.sources.values():
            source.stop()


if __name__ == "__main__":
    sys.exit(main())
