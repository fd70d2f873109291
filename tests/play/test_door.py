"""scripts/play's way to the world's server: two players on one world at
once share one server, a new world is refused while one is played, and
--help answers before anything is built. The client here is a stand-in that
logs in, waits for the test's word and plays once more, so that the runs
overlap as the test says; nothing is built."""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PLAY = os.path.join(ROOT, "scripts", "play")
sys.path.insert(0, os.path.join(ROOT, "server"))

import world_lock  # noqa: E402

# Logs in as its --user-id, writes the uid to USER.uid, waits for USER.go,
# renames the account to USER and writes what the server answered to USER.done.
CLIENT = """#!%(python)s
import os, sys, time, urllib.request
sys.path.insert(0, %(server)r)
import framing

args = sys.argv[1:]
url, user = args[args.index("--server") + 1], args[args.index("--user-id") + 1]

def game(query):
    with urllib.request.urlopen(url + query, timeout=10) as reply:
        return framing.split(__import__("json").loads(framing.unframe(reply.read())))

def tell(name, text):
    with open(name + ".part", "w") as out:
        out.write(text)
    os.replace(name + ".part", name)

info = game("vellum_userctrl5.php?ctrl=10&upid=1&upuid=" + user)[0]
tell(user + ".uid", str(info["uid"]))
deadline = time.monotonic() + 120
while not os.path.exists(user + ".go") and time.monotonic() < deadline:
    time.sleep(0.05)
me = "uid=%%d&sid=%%d&handle=%%s&" %% (info["uid"], info["sessionid"], info["handle"])
answer = game("otherctrl2.php?" + me + "ctrl=4&msgnums=2&uname=" + user)
tell(user + ".done", repr(answer))
"""


def _wait_for(path, process, seconds=60):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if process.poll() is not None or time.monotonic() > deadline:
            raise AssertionError("%s never came: %s" % (path, process.communicate()))
        time.sleep(0.05)
    with open(path) as text:
        return text.read()


class DoorTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = self.folder.name
        self.client = os.path.join(self.path, "client")
        with open(self.client, "w") as out:
            out.write(CLIENT % {"python": sys.executable, "server": os.path.join(ROOT, "server")})
        os.chmod(self.client, 0o755)
        self.world = os.path.join(self.path, "shared.sqlite")
        self.environment = dict(os.environ, VELLUM_BINARY=self.client, XDG_DATA_HOME=os.path.join(self.path, "data"))
        self.runs = []

    def tearDown(self):
        for run in self.runs:
            if run.poll() is None:
                run.kill()
            run.communicate()
        self.folder.cleanup()

    def start(self, user, *extra):
        run = subprocess.Popen([PLAY, "--headless", "--world", self.world, "--user-id", user] + list(extra),
                               cwd=self.path, env=self.environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
        self.runs.append(run)
        return run

    def go(self, user, run):
        open(os.path.join(self.path, user + ".go"), "w").close()
        out, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 0, out + err)
        return err

    def test_two_players_on_one_world_share_its_server_to_the_last(self):
        alice = self.start("alice")
        alice_uid = _wait_for(os.path.join(self.path, "alice.uid"), alice)
        served_by = world_lock.serving(self.world)
        self.assertIsNotNone(served_by)
        bob = self.start("bob")
        bob_uid = _wait_for(os.path.join(self.path, "bob.uid"), bob)
        self.assertNotEqual(alice_uid, bob_uid, "the second player is a new account of the same world")

        fresh = subprocess.run([PLAY, "--headless", "--world", self.world, "--fresh"], cwd=self.path,
                               env=self.environment, capture_output=True, text=True, timeout=60)
        self.assertEqual(fresh.returncode, 1)
        self.assertIn("play: --fresh: %s is being played, served by process %d" % (self.world, served_by[0]),
                      fresh.stderr)
        self.assertFalse(os.path.exists(self.world + ".old"))

        said = self.go("alice", alice)
        self.assertIn("goes on for the other players", said)
        said = self.go("bob", bob)
        self.assertIn("play: the world %s is served by process %d: playing against it" % (self.world, served_by[0]),
                      said)
        for user in ("alice", "bob"):
            with open(os.path.join(self.path, user + ".done")) as done:
                self.assertNotIn("exit", done.read(), "%s played on after the first player left" % user)

        deadline = time.monotonic() + 15
        while world_lock.serving(self.world, wait_seconds=0) is not None:
            self.assertLess(time.monotonic(), deadline, "the server ends when its last player has left")
            time.sleep(0.05)
        copy = os.path.join(self.path, "copy.sqlite")
        shutil.copyfile(self.world, copy)
        with sqlite3.connect(copy) as db:
            names = db.execute("SELECT uid, uname FROM accounts ORDER BY uid").fetchall()
        self.assertEqual(names, [(int(alice_uid), "alice"), (int(bob_uid), "bob")])

    def test_help_answers_before_anything_is_built(self):
        tree = os.path.join(self.path, "clone")
        os.makedirs(os.path.join(tree, "scripts"))
        shutil.copy(PLAY, os.path.join(tree, "scripts", "play"))
        environment = {k: v for k, v in os.environ.items() if k != "VELLUM_BINARY"}
        run = subprocess.run([os.path.join(tree, "scripts", "play"), "--help"], env=environment,
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("--world FILE", run.stdout)
        self.assertIn("once it is built", run.stdout)
        self.assertEqual(os.listdir(tree), ["scripts"], "nothing was built")


if __name__ == "__main__":
    unittest.main()
