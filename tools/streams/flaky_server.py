#!/usr/bin/env python3
"""A live MP3/AAC stream server for Quarvel's reconnect and resync tests (127.0.0.1 only), whose
faults the test switches on while clients listen:

  /tone.mp3          MP3 of a 440 Hz tone, audio/mpeg, no length (a radio stream)
  /midframe.mp3      the same, starting a few bytes into a frame
  /midframe.aac      ADTS AAC of a 660 Hz tone, audio/aac, starting a few bytes into a frame
  /garbage.mp3       /tone.mp3 with 1 KiB of random bytes after ~3 s of audio
  /switch.mp3        3 s of 440 Hz MP3 at 44.1 kHz, then 440 Hz MP3 at 48 kHz
  /mono.mp3          3 s of 440 Hz stereo MP3, then 440 Hz mono MP3 (both at 44.1 kHz; the mono
                     tone 3 dB down, so that it plays at the stereo tone's level on each side)
  /stereo.mp3        3 s of that mono MP3, then 440 Hz stereo MP3 (the other way round)
                     All three switch at a frame's edge into a stream without a bit reservoir, so
                     that the bytes decode without a gap or a burst of their own where they switch.
  /closing.mp3       /tone.mp3 without a burst, and every connection is closed after 3 s
  /gzip.mp3          /tone.mp3 whose headers say Content-Encoding: gzip (the body is plain MP3)
  /quarter.mp3       440 Hz MP3 delivered at a quarter of its rate
  /stall.mp3         /tone.mp3 for 4 s, then nothing on a connection left open
  /mute.mp3          answer headers, then nothing on a connection left open
  /control?mode=M    M = ok (serve), 404 (answer 404), drop (close every new connection at once)
  /control?close=1   ends every stream connection now

Prints "ready PORT" on stdout once it listens, and "GET PATH" on stderr for each request.
"""

import argparse
import os
import signal
import subprocess
import sys
import threading
import time
from urllib.parse import urlparse, parse_qs

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import live_server  # noqa: E402  (LiveSource, Server)

SKIP_INTO_FRAME = 37
GARBAGE_AFTER = 3.0
CLOSE_AFTER = 3.0
STALL_AFTER = 4.0
HOLD = 60.0
# 128 kb/s MP3 is 16,000 bytes a second.
QUARTER_BYTES_PER_SECOND = 4000


def sine(frequency, rate):
    return ["-f", "lavfi", "-i", f"sine=frequency={frequency}:sample_rate={rate}", "-ac", "2"]


# MPEG audio layer III: bit rates (kb/s) by version, and sample rates.
MP3_BITRATES = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
                2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
MP3_RATES = {1: [44100, 48000, 32000], 2: [22050, 24000, 16000], 25: [11025, 12000, 8000]}


def mp3_frame_length(header):
    """The length of the layer III frame starting with these 4 bytes, or 0 when it is none."""
    if len(header) < 4 or header[0] != 0xFF or (header[1] & 0xE6) != 0xE2:
        return 0
    version = {3: 1, 2: 2, 0: 25}.get((header[1] >> 3) & 3)
    bitrate_index, rate_index = header[2] >> 4, (header[2] >> 2) & 3
    if version is None or bitrate_index in (0, 15) or rate_index == 3:
        return 0
    bitrate = MP3_BITRATES[1 if version == 1 else 2][bitrate_index] * 1000
    padding = (header[2] >> 1) & 1
    return (144 if version == 1 else 72) * bitrate // MP3_RATES[version][rate_index] + padding


def mp3_frames(chunks):
    """Whole MP3 frames from a stream's chunks, from the first frame followed by another."""
    pending = b""
    for chunk in chunks:
        pending += chunk
        while True:
            length = mp3_frame_length(pending[:4])
            if length and len(pending) >= length + 4 and not mp3_frame_length(pending[length:length + 4]):
                length = 0  # a sync word inside data: look further
            if not length:
                at = pending.find(b"\xff", 1)
                if at < 0:
                    pending = b""
                    break
                pending = pending[at:]
                if len(pending) < 4:
                    break
                continue
            if len(pending) < length + 4:
                break
            yield pending[:length]
            pending = pending[length:]


class Handler(live_server.Handler):
    def _start(self, content_type, extra=None):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()

    def _send(self, source, skip=0, garbage_after=None, until=None, burst=True, frames=False):
        """Streams `source` until the client goes, the test closes, or `until` seconds pass;
        in whole MP3 frames when `frames` (a splice of two streams then decodes cleanly)."""
        generation = self.server.generation
        started = time.monotonic()
        chunks = source.follow(burst)
        for chunk in mp3_frames(chunks) if frames else chunks:
            if self.server.generation != generation:
                return False
            if skip:
                chunk, skip = chunk[skip:], 0
            self.wfile.write(chunk)
            self.wfile.flush()
            elapsed = time.monotonic() - started
            if garbage_after is not None and elapsed > garbage_after:
                self.wfile.write(os.urandom(1024))
                garbage_after = None
            if until is not None and elapsed > until:
                return True
        return False

    def _send_slowly(self, data, bytes_per_second):
        """Sends `data` in tenths of a second's share, at `bytes_per_second`."""
        generation = self.server.generation
        piece = bytes_per_second // 10
        started = time.monotonic()
        for index, offset in enumerate(range(0, len(data), piece)):
            if self.server.generation != generation:
                return
            self.wfile.write(data[offset:offset + piece])
            self.wfile.flush()
            time.sleep(max(0.0, started + (index + 1) / 10 - time.monotonic()))

    def _hold(self):
        """Keeps the connection open and silent until the test closes it or HOLD passes."""
        generation = self.server.generation
        until = time.monotonic() + HOLD
        while self.server.generation == generation and time.monotonic() < until:
            time.sleep(0.1)

    def do_GET(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        print(f"GET {url.path}", file=sys.stderr, flush=True)
        sources = self.server.sources
        try:
            if url.path == "/control":
                if "mode" in query:
                    self.server.mode = query["mode"][0]
                if "close" in query:
                    self.server.generation += 1
                self.send_response(204)
                self.end_headers()
                return
            if self.server.mode == "404":
                self.send_error(404)
                return
            if self.server.mode == "drop":
                return  # closed without an answer
            if url.path == "/tone.mp3":
                self._start("audio/mpeg")
                self._send(sources["mp3"])
            elif url.path == "/midframe.mp3":
                self._start("audio/mpeg")
                self._send(sources["mp3"], skip=SKIP_INTO_FRAME)
            elif url.path == "/midframe.aac":
                self._start("audio/aac")
                self._send(sources["aac"], skip=SKIP_INTO_FRAME)
            elif url.path == "/garbage.mp3":
                self._start("audio/mpeg")
                self._send(sources["mp3"], garbage_after=GARBAGE_AFTER)
            elif url.path == "/closing.mp3":
                self._start("audio/mpeg")
                self._send(sources["mp3"], until=CLOSE_AFTER, burst=False)
            elif url.path == "/gzip.mp3":
                self.send_response(200)
                self.send_header("Content-Type", "audio/mpeg")
                self.send_header("Content-Encoding", "gzip")
                self.end_headers()
                self._send(sources["mp3"])
            elif url.path == "/quarter.mp3":
                self._start("audio/mpeg")
                self._send_slowly(self.server.tone_file, QUARTER_BYTES_PER_SECOND)
            elif url.path == "/stall.mp3":
                self._start("audio/mpeg")
                self._send(sources["mp3"], until=STALL_AFTER)
                self._hold()
            elif url.path == "/mute.mp3":
                self._start("audio/mpeg")
                self._hold()
            elif url.path == "/mono.mp3":
                self._start("audio/mpeg")
                if self._send(sources["mp3"], until=3.0, frames=True):
                    self._send(sources["mp3_mono"], burst=False, frames=True)
            elif url.path == "/stereo.mp3":
                self._start("audio/mpeg")
                if self._send(sources["mp3_mono"], until=3.0, frames=True):
                    self._send(sources["mp3_plain"], burst=False, frames=True)
            elif url.path == "/switch.mp3":
                self._start("audio/mpeg")
                if self._send(sources["mp3"], until=3.0, frames=True):
                    self._send(sources["mp3_48k"], burst=False, frames=True)
            else:
                self.send_error(404)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    server = live_server.Server(("127.0.0.1", args.port), Handler)
    server.mode = "ok"
    server.generation = 0
    server.sources = {
        "mp3": live_server.LiveSource("mp3", sine(440, 44100) + ["-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3"]),
        "mp3_48k": live_server.LiveSource(
            "mp3_48k", sine(440, 48000) + ["-c:a", "libmp3lame", "-b:a", "128k", "-reservoir", "0", "-f", "mp3"]),
        "mp3_plain": live_server.LiveSource(
            "mp3_plain", sine(440, 44100) + ["-c:a", "libmp3lame", "-b:a", "128k", "-reservoir", "0", "-f", "mp3"]),
        "mp3_mono": live_server.LiveSource(
            "mp3_mono", sine(440, 44100)[:-2] + ["-af", "volume=0.7071", "-ac", "1", "-c:a", "libmp3lame", "-b:a", "128k",
                                                 "-reservoir", "0", "-f", "mp3"]),
        "aac": live_server.LiveSource("aac", sine(660, 44100) + ["-c:a", "aac", "-b:a", "96k", "-f", "adts"]),
    }
    server.tone_file = subprocess.run(
        ["ffmpeg", "-nostdin", "-loglevel", "error"] + sine(440, 44100)[:-2] + ["-t", "30", "-ac", "2", "-c:a",
                                                                             "libmp3lame", "-b:a", "128k",
                                                                             "-f", "mp3", "pipe:1"],
        stdout=subprocess.PIPE, check=True).stdout
    print(f"ready {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    finally:
        for source in server.sources.values():
            source.stop()


if __name__ == "__main__":
    sys.exit(main())
