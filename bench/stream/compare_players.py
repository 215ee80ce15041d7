#!/usr/bin/env python3
"""Runs each player on each stream and prints medians and ratios (see run.sh)."""

import argparse
import os
import statistics
import struct
import subprocess
import time

RATE = 48000
FRAME = 4
LOUD = 300


def players(quarvel_play):
    return {
        "quarvel-play": lambda url: [quarvel_play, url],
        "mpv": lambda url: ["mpv", "--no-video", "--no-config", "--really-quiet", "--ao=pulse", url],
        "ffplay": lambda url: ["ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet", url],
        "audacious": lambda url: ["audacious", "-H", url],
    }


class Recorder:
    def __init__(self, sink, path):
        self.path = path
        self.handle = open(path, "wb")
        self.proc = subprocess.Popen(
            ["parec", "-d", f"{sink}.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
             "--channels=2", "--latency-msec=20"], stdout=self.handle)
        while os.path.getsize(path) == 0:
            time.sleep(0.02)
        time.sleep(0.5)

    def position(self):
        return os.path.getsize(self.path) // FRAME

    def first_sound(self, start_frame):
        with open(self.path, "rb") as handle:
            handle.seek(start_frame * FRAME)
            data = handle.read()
        values = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])[0::2]
        window = RATE // 200  # 5 ms
        for index in range(0, len(values) - window, window):
            if max(abs(v) for v in values[index:index + window]) > LOUD:
                return index / RATE
        return None

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        self.handle.close()


def cpu_seconds(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/stat") as handle:
            fields = handle.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    return total / os.sysconf("SC_CLK_TCK")


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as handle:
        for line in handle:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def launch(command):
    env = dict(os.environ, SDL_AUDIODRIVER="pulseaudio")
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)


def end(proc):
    proc.terminate()
    try:
        proc.wait(timeout=3)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sink", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--quarvel-play", required=True)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--steady-seconds", type=float, default=20)
    parser.add_argument("--cpu-repeats", type=int, default=1)
    parser.add_argument("--players", default="", help="comma-separated subset to run")
    parser.add_argument("streams", nargs="+", help="NAME=URL")
    args = parser.parse_args()

    recorder = Recorder(args.sink, os.path.join(args.work, "bench.raw"))
    table = {}
    for entry in args.streams:
        name, url = entry.split("=", 1)
        for player, command in players(args.quarvel_play).items():
            if args.players and player not in args.players.split(","):
                table[(name, player)] = ([], [], [])
                continue
            firsts = []
            for _ in range(args.repeats):
                start = recorder.position()
                proc = launch(command(url))
                # Until the first sound or 10 s: slow openers are measured, not cut off.
                found = None
                deadline = time.monotonic() + 10
                while found is None and time.monotonic() < deadline:
                    time.sleep(0.25)
                    found = recorder.first_sound(start)
                end(proc)
                if found is not None:
                    firsts.append(found * 1000)
                time.sleep(0.8)
            cpus, rss = [], []
            if "burst" in name:  # steady playback does not depend on the burst
                for _ in range(args.cpu_repeats):
                    proc = launch(command(url))
                    time.sleep(2)
                    before = cpu_seconds(proc.pid)
                    time.sleep(args.steady_seconds)
                    cpus.append((cpu_seconds(proc.pid) - before) / args.steady_seconds * 100)
                    rss.append(peak_rss_mb(proc.pid))
                    end(proc)
                    time.sleep(0.5)
            table[(name, player)] = (firsts, cpus, rss)
            med = statistics.median(firsts) if firsts else float("nan")
            print(f"  {name:20} {player:13} first sound {med:7.0f} ms ({len(firsts)}/{args.repeats} heard)"
                  + (f", cpu {statistics.median(cpus):.2f} %, rss {statistics.median(rss):.1f} MB" if cpus else ""),
                  flush=True)
    recorder.stop()

    def median(values):
        return statistics.median(values) if values else float("nan")

    def ratio(a, b):
        return f"{a / b:5.2f}" if b and b == b and a == a else "  n/a"

    print()
    print("| stream | player | first sound ms (median) | vs mpv | vs Audacious | CPU % of a core | vs mpv | vs Audacious | peak RSS MB | vs mpv | vs Audacious |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for entry in args.streams:
        name = entry.split("=", 1)[0]
        base_first = {p: median(table[(name, p)][0]) for p in ("mpv", "audacious")}
        base_cpu = {p: median(table[(name, p)][1]) for p in ("mpv", "audacious")}
        base_rss = {p: median(table[(name, p)][2]) for p in ("mpv", "audacious")}
        for player in players(args.quarvel_play):
            firsts, cpus, rss = table[(name, player)]
            f, c, r = median(firsts), median(cpus), median(rss)
            cells = [name, player, f"{f:.0f} ({len(firsts)}/{args.repeats})", ratio(f, base_first["mpv"]),
                     ratio(f, base_first["audacious"])]
            if cpus:
                cells += [f"{c:.2f}", ratio(c, base_cpu["mpv"]), ratio(c, base_cpu["audacious"]),
                          f"{r:.1f}", ratio(r, base_rss["mpv"]), ratio(r, base_rss["audacious"])]
            else:
                cells += [""] * 6
            print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
