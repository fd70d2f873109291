"""scripts/play as a player runs it: the world file it keeps, --world and
--fresh, the shipped play scripts, and the inputs it refuses. The client is
the one the build made (VELLUM_BINARY), so nothing is built here."""

import os
import re
import sqlite3
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PLAY = os.path.join(ROOT, "scripts", "play")
SCRIPTS = os.path.join(ROOT, "data", "scripts")
BINARY = os.environ.get("VELLUM_BINARY", "")

# A new player, named and past the tutorial, with a troop housing of
# soldiers and archers.
ARMY = ('# server set-up: config {"starter_name": "守城人", "finished_tutorial": true}\n'
        '# server set-up: army {"buildings": [[30101, 32, 56], [30202, 38, 56]], '
        '"housings": [[[10101, 8], [10201, 12]]]}\n')

# The whole army dropped beside a base: it falls.
ATTACK = """deploy 10101 26 40
deploy 10101 26 42
deploy 10201 26 44
deploy 10201 26 46
deploy 10201 60 44
hold 10201 60 40 1.2
hold 10101 26 40 1.0
wait 60
"""

# A cannon built and finished for gems, a raid on the stand-in base won, home
# again.
FIRST_RUN = ARMY + "wait 2\nbuild 10101 20 20\nfinish 20 20\nraid\n" + ATTACK + "home\nwait 5\nstate\nshot here.png\n"

SECOND_RUN = """wait 2
state
replay 1
wait 2
state
"""


def play(arguments, folder, env=None):
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"))
    environment.update(env or {})
    return subprocess.run([PLAY, "--headless"] + arguments, cwd=folder, env=environment, capture_output=True,
                          text=True, timeout=900)


def output(run):
    return run.stdout + run.stderr


def money(run):
    """Gold and grain at the first state printout."""
    line = next(line for line in states(run)[0] if line.startswith("money"))
    return [int(n) for n in re.match(r"money +gold (\d+)/\d+, grain (\d+)/", line).groups()]


def states(run):
    """Every state printout of a run: the lines of the player, money and base."""
    found = []
    for block in run.stdout.split("vellum: state\n")[1:]:
        lines = []
        for line in block.splitlines():
            if line.startswith("vellum:"):
                break
            if line.startswith(("player", "money", "workers", "buildings", "  ")):
                lines.append(line)
        found.append(lines)
    return found


@unittest.skipUnless(BINARY, "VELLUM_BINARY names the client to play")
class WorldTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text, encoding="utf-8"):
        path = os.path.join(self.path, name)
        with open(path, "w", encoding=encoding) as script:
            script.write(text)
        return name

    def test_a_second_run_finds_the_same_base_money_and_logs(self):
        world = os.path.join(self.path, "mine.sqlite")
        home = ["--home", os.path.join(self.path, "home"), "--world", world]
        first = play(home + ["--script", self.write("first.txt", FIRST_RUN), "--strict"], self.path)
        self.assertEqual(first.returncode, 0, output(first))
        self.assertIn("0 commands not done", first.stdout)
        self.assertTrue(os.path.exists(os.path.join(self.path, "here.png")), "a shot lands where play ran")
        second = play(home + ["--script", self.write("second.txt", SECOND_RUN), "--strict"], self.path)
        self.assertEqual(second.returncode, 0, output(second))
        before, after = states(first)[-1], states(second)[0]
        self.assertEqual(after, before)
        self.assertIn("  10101 at (20, 20)  working", "\n".join(after))
        self.assertIn("trophies 34", before[0])
        self.assertIn("battle    replay against 守城将军 (uid 20001)", second.stdout)
        with sqlite3.connect(world) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            self.assertEqual(db.execute("SELECT COUNT(*) FROM battle_logs WHERE star > 0").fetchone()[0], 1)

    def test_two_players_one_raids_the_other_who_watches_and_strikes_back(self):
        world = os.path.join(self.path, "shared.sqlite")

        def as_player(name, script):
            return play(["--world", world, "--home", os.path.join(self.path, name), "--user-id", name,
                         "--script", self.write(name + ".txt", script), "--strict"], self.path)

        named = '# server set-up: config {"starter_name": "%s", "finished_tutorial": true}\n'
        bob = as_player("bob", named % "张飞" + "wait 1\nstate\n")
        self.assertEqual(bob.returncode, 0, output(bob))
        alice = as_player("alice", ARMY.replace("守城人", "关羽") + "wait 2\nraid\n" + ATTACK + "state\nhome\nwait 5\n")
        self.assertEqual(alice.returncode, 0, output(alice))
        self.assertIn("battle    raid against 张飞 (uid 10001), over", alice.stdout, "the search finds the player")
        self.assertIn("stars 3", alice.stdout)

        again = as_player("bob", "wait 2\nstate\nreplay defence 1\nwait 3\nstate\nhome\nwait 3\n"
                                 "revenge 1\nstate\nhome\nwait 3\n")
        self.assertEqual(again.returncode, 0, output(again))
        loot = [int(n) for n in re.findall(r"loot gold (\d+), grain (\d+)", alice.stdout)[-1]]
        self.assertGreater(sum(loot), 0)
        self.assertEqual(money(again), [m - lost for m, lost in zip(money(bob), loot)],
                         "the loot left the defender's stores")
        self.assertIn("battle    replay against 关羽 (uid 10002)", again.stdout)
        self.assertIn("battle    raid against 关羽 (uid 10002)", again.stdout, "the revenge finds the attacker")
        with sqlite3.connect(world) as db:
            self.assertEqual(db.execute("SELECT attacker, defender, isattack FROM battle_logs").fetchall(),
                             [(10002, 10001, 1)])

    def test_the_world_lives_in_the_data_folder_and_fresh_starts_anew(self):
        world = os.path.join(self.path, "data", "vellum", "world.sqlite")
        first = play(["--seconds", "3"], self.path)
        self.assertEqual(first.returncode, 0, output(first))
        self.assertIn("play: the world is " + world, first.stderr)
        self.assertTrue(os.path.exists(world))
        fresh = play(["--seconds", "3", "--fresh"], self.path)
        self.assertEqual(fresh.returncode, 0, output(fresh))
        self.assertTrue(os.path.exists(world + ".old"))

    def test_help_lists_the_door_and_the_client(self):
        run = play(["--help"], self.path)
        self.assertEqual(run.returncode, 0, output(run))
        for option in ("--world FILE", "--fresh", "--server URL", "--script FILE"):
            self.assertIn(option, run.stdout)


@unittest.skipUnless(BINARY, "VELLUM_BINARY names the client to play")
class ShippedScriptsTest(unittest.TestCase):
    def test_every_shipped_script_plays_as_the_readme_says(self):
        scripts = sorted(name for name in os.listdir(SCRIPTS) if name.endswith(".txt"))
        self.assertTrue(scripts)
        for name in scripts:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                run = play(["--script", os.path.join(SCRIPTS, name), "--strict"], folder)
                self.assertEqual(run.returncode, 0, output(run))
                self.assertIn("done, 0 commands not done", run.stdout)


@unittest.skipUnless(BINARY, "VELLUM_BINARY names the client to play")
class BadInputTest(unittest.TestCase):
    def test_each_bad_input_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "latin.txt"), "wb") as script:
                script.write(b"# caf\xe9\nwait 1\n")
            with open(os.path.join(folder, "off.txt"), "w") as script:
                script.write("wait 1\ntap 1200 300\nwait 1\n")
            with open(os.path.join(folder, "notes.sqlite"), "w") as notes:
                notes.write("no database here " * 64)
            cases = [
                # arguments, exit code, what the output says
                (["--script", "missing.txt"], 2, "play: the play script missing.txt does not exist"),
                (["--script", "latin.txt"], 2, "play: the play script latin.txt is not UTF-8 text"),
                (["--script", "off.txt", "--strict"], 1,
                 "off.txt:2: tap: 1200 300 is off the design screen (0 to 960 across, 0 to 640 up)"),
                (["--world", "notes.sqlite", "--seconds", "1"], 1, "notes.sqlite is not a world file"),
                (["--world"], 2, "play: --world needs a file"),
            ]
            for arguments, code, said in cases:
                with self.subTest(" ".join(arguments)):
                    run = play(arguments, folder)
                    self.assertEqual(run.returncode, code, output(run))
                    self.assertIn(said, output(run))


if __name__ == "__main__":
    unittest.main()
