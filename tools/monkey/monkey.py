#!/usr/bin/env python3
"""The monkey: random taps, drags, holds, zooms and keys through the screens.

Each run starts the loopback game server, plays a shipped script up to the
screen it reaches (a start, see starts.txt), then `monkey EVENTS SEED`, and
judges the run: a sanitizer report, a crash, a leak, a hang or a nonzero
exit that is not a clean end fails it. A failed run is played again from
its printed events as a plain script, shrunk by bisection to the shortest
prefix that still fails the same way; the seed and that script are printed
and kept.

    monkey.py --vellum PATH [--events N] [--seed N ...] [--start NAME ...]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
SERVER = os.path.join(SOURCE, "server", "vellum_server.py")
STARTS = os.path.join(HERE, "starts.txt")

EVENT = re.compile(r"^vellum: monkey (\d+): (.*)$")
SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
# The one nonzero exit that is a clean end: the player confirmed the quit
# (the monkey avoids its yes, but a script may not).
CLEAN_ENDS = ("the game ended the program",)
# Game time the client needs to log in before the script starts.
LOGIN_SECONDS = 10
# Silence that counts as a hang: far more than three times the longest
# event's game time, played at the slowest speed the sanitizers allow.
STALL_SECONDS = 90
# The longest event the monkey plays, in game seconds.
LONGEST_EVENT = 1.6


def read_starts(path=STARTS):
    """name -> (shipped script or None, lines kept or None for all, extra lines, named player)."""
    starts = {}
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, script, keep, *rest = [part.strip() for part in line.split("|")]
            extra = rest[0] if rest else ""
            player = rest[1] if len(rest) > 1 and rest[1] else "named"
            if player not in ("named", "unnamed"):
                raise ValueError("start %s: the player is named or unnamed, not %s" % (name, player))
            starts[name] = (None if script == "-" else script, None if keep == "all" else int(keep),
                            [command.strip() for command in extra.split(";")] if extra else [],
                            player == "named")
    return starts


# A named start is a player past the tutorial, who comes home to the whole
# HUD; an unnamed one keeps the default name, which brings the creation form
# and then the tutorial.
NAMED = "# server set-up: config {\"starter_name\": \"守城人\", \"finished_tutorial\": true}"


def start_text(start):
    """The play-script lines that reach a start's screen, its server set-up included."""
    script, keep, extra, named = start
    lines = [NAMED] if named else []
    if script:
        with open(os.path.join(SOURCE, script), encoding="utf-8") as text:
            shipped = text.read().splitlines()
        commands = 0
        for line in shipped:
            is_command = bool(line.split("#", 1)[0].strip())
            if is_command and keep is not None and commands >= keep:
                break
            commands += is_command
            lines.append(line)
    return "\n".join(lines + extra) + "\n"


def game_seconds(text):
    """Game time a script's waits, drags, holds and pinches take."""
    total = 0.0
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        try:
            if words[:1] == ["wait"] and len(words) == 2:
                total += float(words[1])
            elif words[:1] in (["drag"], ["pinch"], ["hold"]):
                total += float(words[-1])
        except ValueError:
            pass
    return total


class Server:
    """The loopback game server on a free port, set up by a script's header."""

    def __init__(self, work, script):
        port_file = os.path.join(work, "port")
        self.log = open(os.path.join(work, "server.out"), "w")
        self.process = subprocess.Popen(
            [sys.executable, "-B", SERVER, "--serve", "--port", "0", "--port-file", port_file, "--setup", script],
            stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(port_file):
                with open(port_file) as text:
                    port = text.readline().strip()
                if port:
                    self.url = "http://127.0.0.1:%s/vellumserv8/" % port
                    return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.stop()
        raise RuntimeError("the loopback game server did not start")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class Run:
    """One client run of a script and what became of it."""

    def __init__(self, kind, why, output, events):
        self.kind = kind  # "ok", or what failed it
        self.why = why
        self.output = output
        self.events = events  # event number -> its lines, as printed

    @property
    def failed(self):
        return self.kind != "ok"


def judge(code, output, timed_out):
    if timed_out:
        return "hang", "no exit in time"
    report = SANITIZER.search(output)
    if report:
        kind = "leak" if "LeakSanitizer" in report.group(0) else "sanitizer"
        return kind, output[report.start():].splitlines()[0]
    if code < 0:
        return "crash", "killed by signal %d" % -code
    if code == 0:
        return "ok", ""
    last = [line for line in output.splitlines() if line.startswith("vellum: ")]
    reason = last[-1][len("vellum: "):] if last else "exit code %d" % code
    if code == 1 and any(end in reason for end in CLEAN_ENDS):
        return "ok", reason
    return "exit", "exit code %d: %s" % (code, reason)


def run_script(vellum, text, budget_seconds):
    """Plays the script against a fresh server and home; a Run."""
    work = tempfile.mkdtemp(prefix="monkey-")
    try:
        script = os.path.join(work, "script.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write(text)
        server = Server(work, script)
        try:
            return play(vellum, server.url, work, script, budget_seconds)
        finally:
            server.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def watch(process, output, limit):
    """Waits for the client's exit; (exit code, whether it hung): past the
    limit, or printing nothing for STALL_SECONDS (each event prints a line)."""
    began = time.monotonic()
    last_size, last_growth = -1, began
    while True:
        try:
            return process.wait(0.5), False
        except subprocess.TimeoutExpired:
            pass
        now = time.monotonic()
        size = os.fstat(output).st_size
        if size != last_size:
            last_size, last_growth = size, now
        if now - began > limit or now - last_growth > STALL_SECONDS:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            return -signal.SIGKILL, True


def play(vellum, url, work, script, budget_seconds):
    environment = dict(os.environ)
    environment.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    environment.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    # Three times the script's game time, beside the start's allowance.
    limit = 3 * (budget_seconds + LOGIN_SECONDS)
    with open(os.path.join(work, "client.out"), "w+") as log:
        process = subprocess.Popen([vellum, "--server", url, "--home", os.path.join(work, "home"), "--script", script],
                                   stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, cwd=work,
                                   env=environment, start_new_session=True)
        code, timed_out = watch(process, log.fileno(), limit)
        log.seek(0)
        output = log.read()
    events = {}
    for line in output.splitlines():
        match = EVENT.match(line)
        if match:
            events.setdefault(int(match.group(1)), []).append(match.group(2))
    kind, why = judge(code, output, timed_out)
    return Run(kind, why, output, events)


def last_word(output):
    said = [line for line in output.splitlines() if line.startswith("vellum: ") and not EVENT.match(line)]
    return said[-3] if len(said) >= 3 else "?"


def prefix_text(start, run, count):
    """The start, then the first `count` events of a run as plain lines."""
    lines = [line for number in sorted(run.events) if number <= count for line in run.events[number]]
    return start_text(start) + "\n".join(lines) + "\n"


def shrink(vellum, start, failed):
    """The shortest prefix of the failed run's events that fails alike; (count, text) or None."""
    last = max(failed.events) if failed.events else 0

    def fails(count):
        text = prefix_text(start, failed, count)
        again = run_script(vellum, text, game_seconds(text))
        return again.kind == failed.kind

    if not fails(last):
        return None
    low, high = 0, last  # fails(high); the prefix of `low` events is not known to fail
    if fails(0):
        return 0, prefix_text(start, failed, 0)
    while high - low > 1:
        middle = (low + high) // 2
        if fails(middle):
            high = middle
        else:
            low = middle
    return high, prefix_text(start, failed, high)


def monkey_run(vellum, starts, name, events, seed, keep_dir, log):
    start = starts[name]
    text = start_text(start) + "monkey %d %d\n" % (events, seed)
    run = run_script(vellum, text, game_seconds(text) + events * LONGEST_EVENT)
    played = max(run.events) if run.events else 0
    if not run.failed:
        ended = "" if played >= events else ", the game ended: %s" % (run.why or last_word(run.output))
        log("monkey: %s seed %d: %d events, fine%s" % (name, seed, played, ended))
        return True
    log("monkey: %s seed %d FAILED at event %d: %s: %s" % (name, seed, played, run.kind, run.why))
    tail = run.output.splitlines()[-40:]
    log("\n".join("  | " + line for line in tail))
    shrunk = shrink(vellum, start, run)
    if shrunk is None:
        log("monkey: its printed events alone do not fail again; rerun with: monkey %d %d from %s" %
            (events, seed, name))
        return False
    count, script = shrunk
    path = os.path.join(keep_dir, "monkey-%s-%d.txt" % (name, seed))
    with open(path, "w", encoding="utf-8") as out:
        out.write("# monkey %s seed %d: %s (%s), shrunk to %d events\n" % (name, seed, run.kind, run.why, count))
        out.write(script)
    log("monkey: shrunk to %d events, kept in %s:\n%s" % (count, path, script))
    return False


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vellum", required=True, help="the client program")
    parser.add_argument("--events", type=int, default=2000, help="events per run")
    parser.add_argument("--seed", type=int, action="append", help="seeds (repeatable); default 1")
    parser.add_argument("--start", action="append", help="starts from starts.txt (repeatable); default all")
    parser.add_argument("--keep", default=".", help="where a failure's shrunk script is kept")
    options = parser.parse_args(argv)
    options.vellum = os.path.abspath(options.vellum)
    starts = read_starts()
    names = options.start or sorted(starts)
    unknown = [name for name in names if name not in starts]
    if unknown:
        parser.error("no start %s; the starts are %s" % (", ".join(unknown), ", ".join(sorted(starts))))
    seeds = options.seed or [1]
    good = True
    for name in names:
        for seed in seeds:
            good = monkey_run(options.vellum, starts, name, options.events, seed, options.keep,
                              lambda line: print(line, flush=True)) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
