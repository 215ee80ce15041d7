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
WINDOW = RATE // 200  # 5 ms of frames: a tone is never quiet for a whole window
GAP_WINDOWS = 4       # 20 ms of quiet after the first sound is a break in it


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

    def loud_windows(self, start_frame):
        """Whether each 5 ms window from start_frame on holds sound (left channel)."""
        with open(self.path, "rb") as handle:
            handle.seek(start_frame * FRAME)
            data = handle.read()
        values = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])[0::2]
        return [max(abs(v) for v in values[index:index + WINDOW]) > LOUD
                for index in range(0, len(values) - WINDOW, WINDOW)]

    def first_sound(self, start_frame):
        loud = self.loud_windows(start_frame)
        return loud.index(True) * WINDOW / RATE if True in loud else None

    def continuous_sound(self, start_frame, until_seconds):
        """The start of the sound that runs on without a break up to until_seconds, and how many
        breaks came before it; None when the window ends in quiet."""
        loud = self.loud_windows(start_frame)[:int(until_seconds * RATE / WINDOW)]
        if True not in loud or not loud[-1]:
            return None, 0
        start = loud.index(True)
        breaks = 0
        quiet = 0
        for index in range(start, len(loud)):
            if not loud[index]:
                quiet += 1
                continue
            if quiet >= GAP_WINDOWS:
                start = index
                breaks += 1
            quiet = 0
        return start * WINDOW / RATE, breaks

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


class Runs:
    """One player's runs on one stream, in milliseconds from launch (CPU in %, RSS in MB)."""

    def __init__(self):
        self.firsts = []
        self.continuous = []
        self.broken = 0
        self.cpus = []
        self.rss = []


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sink", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--quarvel-play", required=True)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--steady-seconds", type=float, default=20)
    parser.add_argument("--cpu-repeats", type=int, default=1)
    parser.add_argument("--players", default="", help="comma-separated subset to run")
    parser.add_argument("--observe-seconds", type=float, default=3,
                        help="how long after its first sound a run is listened to for breaks")
    parser.add_argument("streams", nargs="+", help="NAME=URL")
    args = parser.parse_args()

    recorder = Recorder(args.sink, os.path.join(args.work, "bench.raw"))
    table = {}
    for entry in args.streams:
        name, url = entry.split("=", 1)
        for player, command in players(args.quarvel_play).items():
            if args.players and player not in args.players.split(","):
                table[(name, player)] = Runs()
                continue
            runs = Runs()
            for _ in range(args.repeats):
                start = recorder.position()
                proc = launch(command(url))
                # Until the first sound or 10 s: slow openers are measured, not cut off.
                found = None
                deadline = time.monotonic() + 10
                while found is None and time.monotonic() < deadline:
                    time.sleep(0.25)
                    found = recorder.first_sound(start)
                if found is not None:
                    # A start that breaks off again is heard from the end of its break: listen on.
                    until = found + args.observe_seconds
                    while recorder.position() < start + int((until + 0.05) * RATE):
                        time.sleep(0.1)
                end(proc)
                if found is not None:
                    runs.firsts.append(found * 1000)
                    continuous, breaks = recorder.continuous_sound(start, until)
                    if continuous is not None:
                        runs.continuous.append(continuous * 1000)
                    if breaks or continuous is None:
                        runs.broken += 1
                time.sleep(0.8)
            if "burst" in name:  # steady playback does not depend on the burst
                for _ in range(args.cpu_repeats):
                    proc = launch(command(url))
                    time.sleep(2)
                    before = cpu_seconds(proc.pid)
                    time.sleep(args.steady_seconds)
                    runs.cpus.append((cpu_seconds(proc.pid) - before) / args.steady_seconds * 100)
                    runs.rss.append(peak_rss_mb(proc.pid))
                    end(proc)
                    time.sleep(0.5)
            table[(name, player)] = runs
            print(f"  {name:20} {player:13} continuous sound {median(runs.continuous):7.0f} ms, first sound "
                  f"{median(runs.firsts):7.0f} ms ({len(runs.firsts)}/{args.repeats} heard, {runs.broken} broken)"
                  + (f", cpu {median(runs.cpus):.2f} %, rss {median(runs.rss):.1f} MB" if runs.cpus else ""),
                  flush=True)
    recorder.stop()

    def ratio(a, b):
        return f"{a / b:5.2f}" if b and b == b and a == a else "  n/a"

    print()
    print(f"Continuous sound: from launch to the start of the sound that then runs {args.observe_seconds:g} s "
          "without a break of 20 ms or more; broken: runs whose first sound broke off (or never ran on).")
    print()
    print("| stream | player | continuous sound ms (median) | vs mpv | vs Audacious | first sound ms | broken "
          "| CPU % of a core | vs mpv | vs Audacious | peak RSS MB | vs mpv | vs Audacious |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for entry in args.streams:
        name = entry.split("=", 1)[0]
        base = {p: table[(name, p)] for p in ("mpv", "audacious")}
        for player in players(args.quarvel_play):
            runs = table[(name, player)]
            c, cpu, rss = median(runs.continuous), median(runs.cpus), median(runs.rss)
            cells = [name, player, f"{c:.0f} ({len(runs.continuous)}/{args.repeats})",
                     ratio(c, median(base["mpv"].continuous)), ratio(c, median(base["audacious"].continuous)),
                     f"{median(runs.firsts):.0f}", f"{runs.broken}/{len(runs.firsts)}"]
            if runs.cpus:
                cells += [f"{cpu:.2f}", ratio(cpu, median(base["mpv"].cpus)),
                          ratio(cpu, median(base["audacious"].cpus)), f"{rss:.1f}",
                          ratio(rss, median(base["mpv"].rss)), ratio(rss, median(base["audacious"].rss))]
            else:
                cells += [""] * 6
            print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
