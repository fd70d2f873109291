#!/usr/bin/env python3
"""The local game server: the world every player of this machine plays in,
and the peer the client's tests start.

    python3 server/vellum_server.py --port 0

binds 127.0.0.1 only, prints the chosen port as its first line on standard
output and serves until its standard input closes (and, on a world file,
the last player of that world has left) or it is sent SIGTERM. With --serve
it ignores standard input and serves until stopped. With --setup FILE it
first applies the set-up lines of that play script ("# server set-up:
ACTION {JSON}"), as POSTs to /_control/ACTION would. With --world FILE it
keeps the world in that SQLite file (made when missing; --fresh first sets
an existing one aside as FILE.old), which no other server may serve at the
same time; without, in memory. With --control the control interface is on
for requests carrying the token of the environment's VELLUM_CONTROL_TOKEN.
With --data DIR it reads the tables and stage layouts from DIR instead of
the shipped data folder; a table it needs that is missing or malformed ends
the start, naming the file and the column.
See README.md for the protocol and the control interface.
"""

import argparse
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tables  # noqa: E402 - after the path is set
import world_lock  # noqa: E402
from handler import PeerServer  # noqa: E402
from script_setup import SetUpError  # noqa: E402
from storage import Storage, WorldFileError  # noqa: E402

TOKEN_VARIABLE = "VELLUM_CONTROL_TOKEN"
SHORTEST_TOKEN = 16
# Exit code of a start refused for its arguments or its files.
REFUSED = 2


def _stop_when_stdin_closes(server, world):
    """The starter is gone when the input closes; on a world file the server
    goes on until the last player of it has left too."""
    def watch():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        except (OSError, ValueError):
            pass
        if world is not None:
            server.players_gone = world_lock.wait_for_no_players(world)
        server.stop_soon()

    threading.Thread(target=watch, daemon=True).start()


def _control_token(wanted):
    """The control interface's token from the environment (kept off the
    command line, where any local user reads it), or None when off."""
    token = os.environ.pop(TOKEN_VARIABLE, None)
    if not wanted:
        return None
    if token is None or len(token) < SHORTEST_TOKEN:
        raise ValueError("--control needs a token of at least %d characters in %s" % (SHORTEST_TOKEN,
                                                                                     TOKEN_VARIABLE))
    return token


def open_world(path, fresh):
    if path is None:
        return Storage()
    if fresh and os.path.exists(path):
        os.replace(path, path + ".old")
        for suffix in ("-wal", "-shm"):
            if os.path.exists(path + suffix):
                os.replace(path + suffix, path + ".old" + suffix)
    return Storage(path)


def lock_world(path):
    """The world's lock, its folder made first; None without a world file."""
    if path is None:
        return None
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    return world_lock.WorldLock(path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1; 0 picks a free one")
    parser.add_argument("--port-file", help="also write the chosen port to this file")
    parser.add_argument("--serve", action="store_true", help="serve until stopped, ignoring standard input")
    parser.add_argument("--verbose", action="store_true", help="log every request line to standard error")
    parser.add_argument("--setup", metavar="FILE", help="apply the set-up lines of this play script first")
    parser.add_argument("--world", metavar="FILE", help="keep the world in this SQLite file")
    parser.add_argument("--fresh", action="store_true", help="with --world: set the old world aside, start anew")
    parser.add_argument("--control", action="store_true",
                        help="turn the control interface on (tests), for the token in " + TOKEN_VARIABLE)
    parser.add_argument("--data", metavar="DIR", help="read the tables and stages from DIR, not the shipped ones")
    args = parser.parse_args(argv)

    try:
        token = _control_token(args.control)
        tables.use(args.data)
        tables.check()
        lock = lock_world(args.world)
    except world_lock.WorldServed as refusal:
        print("vellum_server: %s" % refusal, file=sys.stderr)
        return world_lock.SERVED
    except (OSError, ValueError, tables.TableError) as refusal:
        print("vellum_server: %s" % refusal, file=sys.stderr)
        return REFUSED
    try:
        return _serve(args, token, lock)
    finally:
        if lock is not None:
            lock.release()


def _serve(args, token, lock):
    try:
        storage = open_world(args.world, args.fresh)
    except (OSError, WorldFileError) as refusal:
        print("vellum_server: %s" % refusal, file=sys.stderr)
        return REFUSED
    server = PeerServer(args.port, args.verbose, storage, control_token=token)
    try:
        if args.setup:
            with open(args.setup, encoding="utf-8") as script:
                server.set_up(script.read())
    except (OSError, UnicodeError, SetUpError) as refusal:
        server.server_close()
        storage.close()
        print("vellum_server: %s: %s" % (args.setup, refusal), file=sys.stderr)
        return REFUSED
    if lock is not None:
        lock.announce(server.port)
    if args.port_file:
        with open(args.port_file, "w", encoding="ascii") as out:
            out.write("%d\n" % server.port)
    print(server.port, flush=True)
    if not args.serve:
        _stop_when_stdin_closes(server, args.world)
    signal.signal(signal.SIGTERM, lambda *_: server.stop_soon())
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
        server.close_world()
    return 0


if __name__ == "__main__":
    sys.exit(main())
