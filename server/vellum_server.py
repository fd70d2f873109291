#!/usr/bin/env python3
"""The local game server: the world every player of this machine plays in,
and the peer the client's tests start.

    python3 server/vellum_server.py --port 0

binds 127.0.0.1 only, prints the chosen port as its first line on standard
output and serves until its standard input closes or a test posts
/_control/shutdown. With --serve it ignores standard input and serves until
stopped. With --setup FILE it first applies the set-up lines of that play
script ("# server set-up: ACTION {JSON}"), as POSTs to /_control/ACTION would.
With --world FILE it keeps the world in that SQLite file (made when missing;
--fresh first sets an existing one aside as FILE.old); without, in memory.
See README.md for the protocol and the control interface.
"""

import argparse
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from handler import PeerServer  # noqa: E402 - after the path is set
from script_setup import SetUpError  # noqa: E402
from storage import Storage, WorldFileError  # noqa: E402


def _stop_when_stdin_closes(server):
    def watch():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        except (OSError, ValueError):
            pass
        server.stop_soon()

    threading.Thread(target=watch, daemon=True).start()


def open_world(path, fresh):
    if path is None:
        return Storage()
    if fresh and os.path.exists(path):
        os.replace(path, path + ".old")
        for suffix in ("-wal", "-shm"):
            if os.path.exists(path + suffix):
                os.replace(path + suffix, path + ".old" + suffix)
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    return Storage(path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1; 0 picks a free one")
    parser.add_argument("--port-file", help="also write the chosen port to this file")
    parser.add_argument("--serve", action="store_true", help="serve until stopped, ignoring standard input")
    parser.add_argument("--verbose", action="store_true", help="log every request line to standard error")
    parser.add_argument("--setup", metavar="FILE", help="apply the set-up lines of this play script first")
    parser.add_argument("--world", metavar="FILE", help="keep the world in this SQLite file")
    parser.add_argument("--fresh", action="store_true", help="with --world: set the old world aside, start anew")
    args = parser.parse_args(argv)

    try:
        storage = open_world(args.world, args.fresh)
    except (OSError, WorldFileError) as refusal:
        print("vellum_server: %s" % refusal, file=sys.stderr)
        return 2
    server = PeerServer(args.port, args.verbose, storage)
    if args.setup:
        try:
            with open(args.setup, encoding="utf-8") as script:
                server.set_up(script.read())
        except (OSError, UnicodeError, SetUpError) as refusal:
            server.server_close()
            storage.close()
            print("vellum_server: %s: %s" % (args.setup, refusal), file=sys.stderr)
            return 2
    if args.port_file:
        with open(args.port_file, "w", encoding="ascii") as out:
            out.write("%d\n" % server.port)
    print(server.port, flush=True)
    if not args.serve:
        _stop_when_stdin_closes(server)
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
        storage.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
