#!/usr/bin/python3
"""Whole programs side by side (see run.sh): time from exec to the first visible window, CPU while
the window is shown and nothing plays, CPU while playing a local stream, peak RSS.
Needs Debian's python3-xlib: run it with /usr/bin/python3."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "stream"))
from compare_players import cpu_seconds, end, peak_rss_mb  # noqa: E402


def visible_window_of(connection, pid):
    """A mapped top-level window whose _NET_WM_PID is pid (searched two levels deep)."""
    pid_atom = connection.intern_atom("_NET_WM_PID")
    stack = [(connection.screen().root, 0)]
    while stack:
        window, depth = stack.pop()
        try:
            if depth > 0 and window.get_attributes().map_state == X.IsViewable:
                value = window.get_full_property(pid_atom, X.AnyPropertyType)
                if value is not None and value.value[0] == pid:
                    return window
            if depth < 2:
                stack.extend((child, depth + 1) for child in window.query_tree().children)
        except Exception:  # the window went away while we looked
            continue
    return None


class Program:
    def __init__(self, name, command, play, quarvel_data=None):
        self.name, self.command, self.play, self.quarvel_data = name, command, play, quarvel_data
        self.settings = ""  # more of the player's settings file, for one run

    @staticmethod
    def environment(home):
        return dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                    XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))

    def start(self, home):
        env = self.environment(home)
        if self.quarvel_data:
            data = os.path.join(home, "quarvel")
            os.makedirs(data)
            shutil.copy(self.quarvel_data, os.path.join(data, "quarvel.dat"))
            env["QUARVEL_DATA_DIR"] = data
            # No tray host here (its message box would be the first window) and no usage reports
            # leaving the machine.
            settings = os.path.join(home, "config", "Tolvane Global")
            os.makedirs(settings)
            with open(os.path.join(settings, "Quarvel.conf"), "w") as handle:
                handle.write("[General]\nUpdate%20Server=http://127.0.0.1:9/\n[Options]\nTrayIcon=1\n" + self.settings)
        started = time.monotonic()
        proc = subprocess.Popen(self.command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        return proc, started


def first_window_ms(connection, program, home):
    proc, started = program.start(home)
    window = None
    while window is None and time.monotonic() - started < 10:
        window = visible_window_of(connection, proc.pid)
        if window is None:
            time.sleep(0.002)
    elapsed = (time.monotonic() - started) * 1000
    return proc, window, (elapsed if window is not None else None)


def cpu_percent(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / seconds * 100


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quarvel", required=True)
    parser.add_argument("--quarvel-data", required=True, help="a catalogue with the stream on preset 1")
    parser.add_argument("--quarvel-play", help="the headless player, for what the window adds while playing")
    parser.add_argument("--stream", required=True)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--programs", default="", help="comma-separated subset")
    args = parser.parse_args()

    def click_preset_one(window):
        origin = window.translate_coords(window.query_tree().root, 0, 0)  # the root's origin in the window
        x, y = -origin.x + 47, -origin.y + 90
        subprocess.run(["timeout", "5", "xdotool", "mousemove", str(x), str(y), "click", "1"], check=False)

    programs = [
        Program("quarvel", [args.quarvel], click_preset_one, args.quarvel_data),
        Program("qmmp", ["qmmp"], None),
        Program("audacious", ["audacious"], None),
    ]
    players_with_stream = {"qmmp": ["qmmp", args.stream], "audacious": ["audacious", args.stream]}
    if args.programs:
        programs = [p for p in programs if p.name in args.programs.split(",")]
    connection = display.Display()
    rows = {}
    for program in programs:
        starts = []
        for _ in range(args.repeats):
            with tempfile.TemporaryDirectory() as home:
                proc, _, elapsed = first_window_ms(connection, program, home)
                end(proc)
            if elapsed is not None:
                starts.append(elapsed)
            time.sleep(0.5)
        with tempfile.TemporaryDirectory() as home:
            proc, window, _ = first_window_ms(connection, program, home)
            time.sleep(3)
            idle = cpu_percent(proc.pid, args.seconds)
            if program.play is not None and window is not None:
                program.play(window)
                playing_proc = proc
            else:
                end(proc)
                time.sleep(0.5)
                playing_proc = subprocess.Popen(players_with_stream[program.name], stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL,
                                                env=dict(os.environ, HOME=home,
                                                         XDG_CONFIG_HOME=os.path.join(home, "config2")))
            time.sleep(3)
            playing = cpu_percent(playing_proc.pid, args.seconds)
            recording = float("nan")
            if program.name == "quarvel":
                # Record on, as a second start passes it: the same stream, now also saved.
                subprocess.run(["timeout", "20", args.quarvel, "--record", "on"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=Program.environment(home), check=False)
                time.sleep(3)
                recording = cpu_percent(playing_proc.pid, args.seconds)
            rss = peak_rss_mb(playing_proc.pid)
            end(playing_proc)
            if playing_proc is not proc:
                end(proc)
        view_off = float("nan")
        if program.name == "quarvel" and window is not None:
            # The same playing with the sound view off: what the analyser (on by default) costs.
            program.settings = "[Windows]\nSoundView=2\n"
            with tempfile.TemporaryDirectory() as home:
                proc, window, _ = first_window_ms(connection, program, home)
                time.sleep(1)
                if window is not None:
                    program.play(window)
                    time.sleep(3)
                    view_off = cpu_percent(proc.pid, args.seconds)
                end(proc)
            program.settings = ""
        rows[program.name] = (statistics.median(starts) if starts else float("nan"), len(starts), idle, playing, rss,
                              view_off, recording)
        print(f"  {program.name:10} window {rows[program.name][0]:6.0f} ms ({len(starts)}/{args.repeats}), "
              f"idle {idle:.2f} %, playing {playing:.2f} %, recording {recording:.2f} %, rss {rss:.1f} MB",
              flush=True)
        if view_off == view_off:
            print(f"  {program.name:10} playing with the sound view off {view_off:.2f} %: the analyser adds "
                  f"{playing - view_off:+.2f} % of a core", flush=True)

    if args.quarvel_play and (not args.programs or "quarvel-play" in args.programs.split(",")):
        # The same stream without any window: what playing alone costs.
        measured = {}
        for extra in ([], ["--record"]):
            with tempfile.TemporaryDirectory() as home:
                command = [args.quarvel_play, args.stream, "--seconds", "3600"] + extra + ([home] if extra else [])
                proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        env=dict(os.environ, HOME=home))
                time.sleep(3)
                measured[bool(extra)] = cpu_percent(proc.pid, args.seconds)
                rss = peak_rss_mb(proc.pid)
                end(proc)
        playing, recording = measured[False], measured[True]
        rows["quarvel-play"] = (float("nan"), 0, float("nan"), playing, rss, float("nan"), recording)
        print(f"  quarvel-play (no window) playing {playing:.2f} %, recording {recording:.2f} %, rss {rss:.1f} MB",
              flush=True)
        print(f"  recording adds {recording - playing:+.2f} % of a core while playing (no window)", flush=True)
        if "quarvel" in rows:
            print(f"  the window adds {rows['quarvel'][3] - playing:+.2f} % of a core while playing", flush=True)

    def ratio(a, b):
        return f"{a / b:.2f}" if b and a == a and b == b else "n/a"

    base = rows.get("qmmp")
    print()
    print("| program | start to visible window, ms (median) | vs Qmmp | CPU idle, % of a core | CPU playing, % | vs Qmmp "
          "| CPU playing, sound view off, % | peak RSS MB | vs Qmmp | CPU playing and recording, % | recording adds, % |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    def shown(value, digits):
        return f"{value:.{digits}f}" if value == value else "–"

    for name, (start, count, idle, playing, rss, view_off, recording) in rows.items():
        started = f"{shown(start, 0)} ({count}/{args.repeats})" if count else "–"
        print(f"| {name} | {started} | {ratio(start, base[0]) if base else 'n/a'} | "
              f"{shown(idle, 2)} | {playing:.2f} | {ratio(playing, base[3]) if base else 'n/a'} | "
              f"{shown(view_off, 2)} | {rss:.1f} | "
              f"{ratio(rss, base[4]) if base else 'n/a'} | {shown(recording, 2)} | {shown(recording - playing, 2)} |")

if __name__ == "__main__":
    main()
