#!/usr/bin/env python3
"""How scripts/play reaches the game server of a world: it starts one on
the world, or plays against the one another player of this machine already
runs on it; it runs the client against that server, and at the end leaves
its own server to end once the last player of the world has left.

    door.py [--world FILE] [--fresh] [--setup FILE] -- VELLUM [ARGUMENT...]

Without --world the server keeps a world in memory of its own (a play
script's). The client is run as VELLUM --server URL ARGUMENT...; the exit
code is the client's (1 when no server could be reached)."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import world_lock  # noqa: E402 - after the path is set

SERVER = os.path.join(HERE, "vellum_server.py")
# What scripts/play sets a headless world up with when no script says.
DEFAULT_SETUP = os.path.join(HERE, "play-setup.txt")
START_SECONDS = 15
# How long the end waits for its own server to close its world.
END_SECONDS = 30
# Starts tried while the world changes hands between servers.
ATTEMPTS = 3


def say(text):
    print("play: " + text, file=sys.stderr, flush=True)


class Unreachable(Exception):
    pass


def read_text(path):
    """A file's text, "" while it cannot be read."""
    try:
        with open(path, encoding="ascii") as text:
            return text.read()
    except OSError:
        return ""


class OwnServer:
    """A server of this player's, started in a session of its own so that
    the terminal's Ctrl-C and hang-up reach the client, not the world's
    server; its input is a pipe that closes when this process ends, however
    it ends."""

    def __init__(self, work, args):
        self.log_path = os.path.join(work, "server.out")
        port_file = os.path.join(work, "port")
        if os.path.exists(port_file):
            os.remove(port_file)
        command = [sys.executable, "-B", SERVER, "--port", "0", "--port-file", port_file]
        command += ["--world", args.world] if args.world else []
        command += ["--fresh"] if args.fresh and args.world else []
        command += ["--setup", args.setup] if args.setup else []
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        self.port = None
        deadline = time.monotonic() + START_SECONDS
        while self.process.poll() is None:
            text = read_text(port_file)
            if text.endswith("\n"):
                self.port = int(text)
                return
            if time.monotonic() > deadline:
                self.process.kill()
                self.process.wait()
                break
            time.sleep(0.05)

    def log(self):
        return read_text(self.log_path).rstrip("\n")

    def leave(self, world):
        """The server is told its starter is gone; it ends now, or once the
        other players of its world have left."""
        others = world is not None and world_lock.others_playing(world)
        self.process.stdin.close()
        if not others:
            try:
                self.process.wait(timeout=END_SECONDS)
            except subprocess.TimeoutExpired:
                others = True
        if others:
            say("the game server of %s goes on for the other players; it ends when the last one leaves" % world)
        elif self.process.returncode != 0:
            say("the local game server ended with code %d:\n%s" % (self.process.returncode, self.log()))


def reach(work, args):
    """(our own server or None, its port)."""
    for _ in range(ATTEMPTS):
        server = OwnServer(work, args)
        if server.port is not None:
            return server, server.port
        if server.process.returncode != world_lock.SERVED:
            raise Unreachable("the local game server did not start:\n" + server.log())
        holder = world_lock.serving(args.world)
        if holder is None:
            continue  # the server that held it has just ended: take the world
        pid, port = holder
        if args.fresh:
            raise Unreachable("--fresh: %s is being played, served by process %d; a new world can start once it ends"
                              % (args.world, pid))
        say("the world %s is served by process %d: playing against it" % (args.world, pid))
        if args.setup and os.path.realpath(args.setup) != os.path.realpath(DEFAULT_SETUP):
            say("the set-up lines of %s are not applied: that server was set up at its start" % args.setup)
        return None, port
    raise Unreachable("the world %s changes hands too often to be reached" % args.world)


def play(client, port):
    """Runs the client to its end; Ctrl-C reaches it from the terminal, a
    SIGTERM here is passed on."""
    process = subprocess.Popen(client[:1] + ["--server", "http://127.0.0.1:%d/vellumserv8/" % port] + client[1:])
    signal.signal(signal.SIGTERM, lambda *_: process.terminate())
    while True:
        try:
            code = process.wait()
            break
        except KeyboardInterrupt:
            continue  # the client has its own Ctrl-C
    return code if code >= 0 else 128 - code


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--world", metavar="FILE")
    parser.add_argument("--fresh", action="store_true")
    parser.add_argument("--setup", metavar="FILE")
    parser.add_argument("client", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    client = args.client[1:] if args.client[:1] == ["--"] else args.client
    if not client:
        parser.error("the client to run is missing")

    work = tempfile.mkdtemp(prefix="vellum-play-")
    seat = server = None
    try:
        # The seat first: a server that sees no player left may end at any time.
        if args.world:
            os.makedirs(os.path.dirname(os.path.abspath(args.world)), exist_ok=True)
            seat = world_lock.PlayerSeat(args.world)
        server, port = reach(work, args)
        if args.world and server is not None:
            say("the world is " + args.world)
        code = play(client, port)
    except (Unreachable, TimeoutError) as refusal:
        say(str(refusal))
        code = 1
    except KeyboardInterrupt:
        code = 130
    finally:
        if seat is not None:
            seat.leave()
        if server is not None and server.port is not None:
            server.leave(args.world)
        shutil.rmtree(work, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
