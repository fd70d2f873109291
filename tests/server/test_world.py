"""Self-test of the world the server keeps: what a second start on the same
file shows, the money the requests move, several players in one world, and
a kill at random moments."""

import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import accounts  # noqa: E402
import battles  # noqa: E402
import clans  # noqa: E402
import economy  # noqa: E402
import framing  # noqa: E402
import paths  # noqa: E402
import tutorial  # noqa: E402
import world_lock  # noqa: E402
from door import read_text  # noqa: E402
from game import Game  # noqa: E402
from handler import PeerServer  # noqa: E402
from storage import Storage  # noqa: E402
from test_server import BASE, TOKEN, PeerTestCase  # noqa: E402

SERVER = os.path.join(paths.HERE, "vellum_server.py")


def _varying(messages):
    """A login without what changes at every login: the session and the time."""
    kept = []
    for message in messages:
        message = dict(message)
        for key in ("sessionid", "handle", "curtime"):
            if message.get("cid") == "userinfo":
                message.pop(key, None)
        kept.append(message)
    return kept


def _total(messages, field):
    return sum(m.get(field, 0) for m in messages if m["cid"] == "building")


class WorldFileTest(PeerTestCase):
    """A server on a world file, started again on it."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.path = os.path.join(cls.folder.name, "world.sqlite")
        cls._start()

    @classmethod
    def _start(cls):
        cls.server = PeerServer(0, storage=Storage(cls.path), control_token=TOKEN)
        cls.thread = threading.Thread(target=cls.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.folder.cleanup()

    def restart(self):
        self.server.shutdown()
        self.server.server_close()
        self.server.storage.close()
        self._start()

    def test_a_second_start_shows_the_same_base_money_and_logs(self):
        self.control("config", {"finished_tutorial": True})  # the developed base
        _, me = self.login("keeper")
        self.game("buildingctrl3.php", me + "ctrl=1&bid=10101&x=30&y=30")     # a cannon: 250 gold
        self.game("buildingctrl3.php", me + "ctrl=8&x=30&y=30&lasttime=60")   # finished for a gem
        self.game("buildingctrl2.php", me + "ctrl=14&gem=10")                 # grain for 10 gems
        self.game("warctrl2.php", me + "ctrl=1")
        self.game(battles.LOG_SCRIPT, me + "ctrl=2&destuid=20001&star=2&gold=300&oil=100&result=R&detail=D",
                  method="POST")
        before, _ = self.login("keeper")
        self.restart()
        after, me = self.login("keeper")
        self.assertEqual(_varying(after), _varying(before))
        info = after[0]
        self.assertEqual(info["gem"], accounts.STARTER_GEMS - 1 - 10)
        self.assertEqual(_total(after, "storegold"), 500 - 250 + 300)
        self.assertGreater(info["cup"], 0)
        cannon = [m for m in after if m["cid"] == "building" and m["bid"] == 10101]
        self.assertEqual(cannon[0]["state"], economy.WORKING)
        logs = self.game(battles.LOG_SCRIPT, me + "ctrl=1", method="POST")
        self.assertEqual([(m["cid"], m.get("star")) for m in logs], [("attacklog", 2), ("attacklogend", None)])
        replay = self.game("otherctrl2.php", me + "ctrl=3&logid=%d" % logs[0]["logid"])
        self.assertEqual(replay[0]["detail"], "D")

    def test_clans_their_chat_and_the_last_ranks_outlive_a_restart(self):
        self.control("config", {"starter_base": [[20101, 44, 44], [20601, 38, 50, 200000, 0, 200000, 0]]})
        _, leader = self.login("clan-leader")
        _, member = self.login("clan-member")
        clanid = self.game(clans.CLAN_SCRIPT, leader + "ctrl=1&clanname=%E8%9C%80%E6%B1%89&clantype=0"
                                              "&mintrophies=0&clanflag=3")[0]["clanid"]
        self.game(clans.CLAN_SCRIPT, member + "ctrl=2&clanid=%d" % clanid)
        self.game(clans.CLAN_SCRIPT, leader + "ctrl=10&chattype=0&chat=hello")
        ranks = self.game(clans.RANK_SCRIPT, leader + "ctrl=2&type=cup")
        self.restart()
        _, member = self.login("clan-member")
        _, leader = self.login("clan-leader")
        data = self.game(clans.CLAN_SCRIPT, member + "ctrl=7&clanid=%d" % clanid)
        self.assertEqual([(m["cid"], m.get("curnums")) for m in data][-1], ("claninfo", 2))
        chat = self.game(clans.CLAN_SCRIPT, member + "ctrl=11&clanid=%d" % clanid)
        self.assertEqual([m.get("chat") for m in chat], ["hello", None])
        again = self.game(clans.RANK_SCRIPT, leader + "ctrl=2&type=cup")
        self.assertEqual([m.get("lastrank") for m in again], [m.get("currank") for m in ranks])
        second = self.game(clans.CLAN_SCRIPT, leader + "ctrl=1&clanname=%E9%AD%8F%E5%9B%BD&clantype=0"
                                              "&mintrophies=0&clanflag=1")
        self.assertEqual(second[0]["cid"], "info", "the leader is still in the clan")
        self.game(clans.CLAN_SCRIPT, leader + "ctrl=8")
        founded = self.game(clans.CLAN_SCRIPT, member + "ctrl=1&clanname=%E9%AD%8F%E5%9B%BD&clantype=0"
                                               "&mintrophies=0&clanflag=1")
        self.assertGreater(founded[0]["clanid"], clanid, "a clan id is never given twice")

    def test_an_answer_kept_outlives_a_restart(self):
        _, me = self.login("resender")
        draw = "ctrl=1&cardtype=1&msgnums=3"
        answer = self.game("vellum_hero2ctrl2.php", me + draw)
        self.restart()
        before, me = self.login("resender")
        self.assertEqual(self.game("vellum_hero2ctrl2.php", me + draw), answer)
        after, _ = self.login("resender")
        self.assertEqual(_varying(after), _varying(before), "the draw was not made again")

    def test_a_session_outlives_a_restart(self):
        _, me = self.login("steady")
        self.restart()
        self.assertEqual(self.game("keeplive.php", me + "ctrl=1")[0]["cid"], "time")

    def test_reset_forgets_the_kept_world(self):
        self.login("forgotten")
        self.server.reset()
        self.restart()
        self.assertEqual(self.control("accounts", method="GET")["accounts"], [])


class FailedRequestTest(PeerTestCase):
    def test_a_request_that_fails_half_way_changes_nothing(self):
        before, me = self.login("unlucky")
        battles_part = self.server.game.battles
        handle = battles_part.handle

        def half_done(account, *arguments):
            account.gems = 0
            account.buildings.clear()
            raise RuntimeError("half way")

        battles_part.handle = half_done
        try:
            status, _ = self.http("GET", BASE + "buildingctrl2.php?" + me + "ctrl=15&m0=5")
        finally:
            battles_part.handle = handle
        self.assertEqual(status, 500)
        after, _ = self.login("unlucky")
        self.assertEqual(_varying(after), _varying(before), "the gems and the base are as they were")

class EconomyTest(unittest.TestCase):
    """What the base requests cost and bring, by the building table."""

    def setUp(self):
        self.clock = [1000000]
        self.open_game()

    def open_game(self, storage=None):
        """The game on a world (in memory when None), logged in."""
        self.game = Game(clock=lambda: self.clock[0], storage=storage)
        self.game.accounts.finished_tutorial = True  # the developed base
        info = self.login()[0]
        self.credentials = {"uid": str(info["uid"]), "sid": str(info["sessionid"]), "handle": info["handle"]}
        self.account = self.game.accounts.by_uid(info["uid"])

    def send(self, script, ctrl, **params):
        fields = dict(self.credentials, ctrl=str(ctrl), **{k: str(v) for k, v in params.items()})
        return self.game.handle(script, ctrl, fields)

    def money(self):
        buildings = self.account.buildings
        gold = sum(self.game.economy.store_fields(b)["storegold"] for b in buildings)
        grain = sum(self.game.economy.store_fields(b)["storeoil"] for b in buildings)
        return gold, grain, self.account.gems

    def test_requests_move_the_money_the_table_says(self):
        row = economy.rows()
        cannon, hall2 = row[10101], row[20102]
        cases = [
            # name, requests, change in (gold, grain, gems)
            ("a placement pays its price", [("buildingctrl3.php", 1, {"bid": 10101, "x": 30, "y": 30})],
             (-cannon.cost, 0, 0)),
            ("a finish for gems pays the time left", [
                ("buildingctrl3.php", 1, {"bid": 10101, "x": 30, "y": 30}),
                ("buildingctrl3.php", 8, {"x": 30, "y": 30, "lasttime": 60})],
             (-cannon.cost, 0, -economy.gems_for_seconds(cannon.seconds))),
            ("gems bought grain", [("buildingctrl2.php", 14, {"gem": 2})],
             (0, economy.gems_to_money(2), -2)),
            ("spending, and a credit no queue can refund", [
                ("buildingctrl2.php", 12, {"m0": 5, "m1": 100, "m2": 0}),
                ("buildingctrl2.php", 15, {"m0": 0, "m1": 0, "m2": 40})],
             (-100, 0, -5)),
            ("a payment takes no more than there is", [("buildingctrl2.php", 12, {"m0": 100000})],
             (0, 0, -500)),
            ("a cancelled upgrade pays half back", [
                ("buildingctrl2.php", 13, {"gem": 5}),
                ("buildingctrl3.php", 7, {"bid": 20101, "x": 44, "y": 44}),
                ("buildingctrl3.php", 16, {"bid": 20102, "x": 44, "y": 44})],
             (economy.gems_to_money(5) - hall2.cost + hall2.cost // 2, 0, -5)),
        ]
        for name, requests, change in cases:
            with self.subTest(name):
                self.setUp()
                before = self.money()
                for script, ctrl, params in requests:
                    self.send(script, ctrl, **params)
                after = self.money()
                self.assertEqual(tuple(a - b for a, b in zip(after, before)), change)

    def login(self):
        return self.game.handle("vellum_userctrl5.php", 10, {"upid": "1", "upuid": "p"})

    def shown_at(self, login, x, y):
        """The building record a login sends for the tile, or None."""
        return next((m for m in login if m["cid"] == "building" and (m["x"], m["y"]) == (x, y)), None)

    def test_a_job_keeps_its_time_across_logins_and_ends_while_away(self):
        field, rock = economy.rows()[20302], economy.rows()[90001]
        self.account.buildings.append({"bid": 90001, "x": 30, "y": 30})
        self.send("buildingctrl3.php", 7, bid=20301, x=50, y=44)  # 900 s
        self.send("buildingctrl3.php", 9, bid=90001, x=30, y=30)  # 60 s
        start, gold = self.clock[0], self.money()[0]
        self.clock[0] += 30
        shown = self.shown_at(self.login(), 30, 30)
        self.assertEqual((shown["state"], shown["lasttime"], shown["curtime"]), (economy.BUILDING, 30, start + 30))
        self.clock[0] = start + 600
        login = self.login()
        shown = self.shown_at(login, 50, 44)
        self.assertEqual((shown["bid"], shown["state"], shown["lasttime"], shown["curtime"]),
                         (20302, economy.BUILDING, field.seconds - 600, start + 600))
        self.assertIsNone(self.shown_at(login, 30, 30), "the obstacle went when its removal ended")
        self.assertEqual(login[0]["exp"], rock.exp)
        self.clock[0] = start + 1600
        for late in (None, ("buildingctrl3.php", 3)):  # the client's own end, after the server's
            with self.subTest(late=late):
                if late:
                    self.send(*late, x=50, y=44, lasttime=0)
                login = self.login()
                shown = self.shown_at(login, 50, 44)
                self.assertEqual((shown["state"], shown["maxres"]), (economy.WORKING, field.resource_max))
                # 7 + 30 experience, once: level 2 (at 30) and 7 over.
                self.assertEqual((login[0]["curlevel"], login[0]["exp"]), (2, rock.exp + field.exp - 30))
        self.assertEqual(self.money()[0], gold, "nothing paid at the end")

    def test_a_job_keeps_its_time_in_the_world_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "world.sqlite")
            self.open_game(Storage(path))
            self.send("buildingctrl3.php", 7, bid=20301, x=50, y=44)
            self.game.commit()
            self.game.storage.close()
            self.clock[0] += 600
            self.game = Game(clock=lambda: self.clock[0], storage=Storage(path))
            shown = self.shown_at(self.login(), 50, 44)
            self.game.storage.close()
        self.assertEqual((shown["state"], shown["lasttime"]), (economy.BUILDING, 300))

    def test_a_harvest_brings_no_more_than_was_made(self):
        mine = self.account.building_at(44, 50)
        self.send("buildingctrl2.php", 4, x=44, y=50, restime=3600)  # the first: the client's count
        gold = self.money()[0]
        self.clock[0] += 1800
        self.send("buildingctrl2.php", 4, x=44, y=50, restime=7200)  # claims more than half an hour
        self.assertEqual(self.money()[0] - gold, 1800 * economy.rows()[mine["bid"]].per_hour // 3600)


    def test_training_and_research_come_back_with_the_time_gone_by(self):
        self.send("buildingctrl2.php", 10, barrackid=0, lasttime=15, nums=2, pid0=10101, num0=3, pid1=10201, num1=0)
        self.send("soldierupgradectrl.php", 3, nums=1, soldier0=10102, lasttime0=600, offtime=0)
        posted = self.clock[0]
        for gone, left in [(100, 500), (700, 0)]:
            with self.subTest(gone=gone):
                self.clock[0] = posted + gone
                login = self.login()
                army = {m["cid"]: m for m in login if m["cid"] in ("barrackinfo", "soldierupgrade")}
                self.assertEqual(army["barrackinfo"], {"cid": "barrackinfo", "barrackid": 0, "offtime": gone,
                                                       "lasttime": 15, "nums": 1, "pid0": 10101, "num0": 3})
                # The research's time is that of now: nothing left for the client to count off.
                self.assertEqual(army["soldierupgrade"], {"cid": "soldierupgrade", "nums": 1, "offtime": 0,
                                                          "curot": 0, "soldierid0": 10102, "lasttime0": left})
                self.assertLess(login.index(army["barrackinfo"]), login.index({"cid": "initok"}))

    def test_a_credit_is_what_the_units_taken_out_of_the_queues_and_not_housed_are_worth(self):
        price = 25  # grain, unit 10101
        self.send("buildingctrl2.php", 10, barrackid=0, lasttime=20, nums=1, pid0=10101, num0=5)
        self.send("buildingctrl2.php", 10, barrackid=1, lasttime=20, nums=1, pid0=10101, num0=1)
        self.send("buildingctrl2.php", 10, barrackid=0, lasttime=20, nums=1, pid0=10101, num0=2)  # 3 out
        self.send("buildingctrl2.php", 10, barrackid=1, lasttime=0, nums=0)                      # 1 out
        grain, gems = self.money()[1], self.account.gems
        cases = [
            # credit asked (m0 gems, m2 grain), grain and gems paid
            ({"m0": 50, "m2": 3 * price}, 3 * price, 0),
            ({"m2": 5 * price}, price, 0),
            ({"m2": 10}, 0, 0),
        ]
        for asked, paid, paid_gems in cases:
            with self.subTest(asked=asked):
                self.send("buildingctrl2.php", 15, **asked)
                self.assertEqual((self.money()[1] - grain, self.account.gems - gems), (paid, paid_gems))
                grain, gems = self.money()[1], self.account.gems
        # The last two trained: out of the queue and into a housing.
        self.send("buildingctrl2.php", 10, barrackid=0, lasttime=0, nums=0)
        self.send("buildingctrl2.php", 11, troophousingid=0, nums=1, pid0=10101, num0=2)
        self.send("buildingctrl2.php", 15, m2=2 * price)
        self.assertEqual(self.money()[1], grain, "trained soldiers are not refunded")

class WorldOfPlayersTest(PeerTestCase):
    def test_one_player_raids_another_who_sees_it_and_strikes_back(self):
        self.control("config", {"finished_tutorial": True})  # the developed bases
        _, attacker = self.login("attacker")
        _, defender = self.login("defender")
        found = self.game("warctrl2.php", attacker + "ctrl=1")
        defender_uid = int(defender.split("&")[0][4:])
        self.assertEqual(found[0]["uid"], defender_uid, "a real player comes before the stand-in bases")
        self.assertEqual(found[0]["gold"], 500)
        self.game(battles.LOG_SCRIPT, attacker + "ctrl=2&destuid=%d&star=3&gold=200&oil=900&result=R&detail=D"
                  % defender_uid, method="POST")
        mine, _ = self.login("attacker")
        theirs, defender = self.login("defender")
        self.assertEqual((_total(theirs, "storegold"), _total(theirs, "storeoil")), (300, 0),
                         "the loot left the defender's stores, no more than they held")
        self.assertEqual((_total(mine, "storegold"), _total(mine, "storeoil")), (700, 1000))
        self.assertGreater(mine[0]["cup"], 0)
        self.assertEqual(theirs[0]["cup"], 0, "trophies lost stop at none")

        log = self.game("otherctrl2.php", defender + "ctrl=2")
        self.assertEqual([m["cid"] for m in log], ["battlelog", "battlelogend"])
        self.assertEqual(self.game("otherctrl2.php", defender + "ctrl=3&logid=%d" % log[0]["logid"])[0]["detail"],
                         "D")
        attacker_uid = mine[0]["uid"]
        revenge = self.game("warctrl2.php", defender + "ctrl=5&destuid=%d&msgid=%d" % (attacker_uid, log[0]["logid"]))
        self.assertEqual((revenge[0]["uid"], revenge[0]["gold"], revenge[-1]["cid"]),
                         (attacker_uid, 700, "otheruserok"))
        self.assertEqual(self.game("otherctrl2.php", defender + "ctrl=2")[0]["isattack"], 1)

    def test_the_search_goes_round_real_and_stand_in_bases(self):
        _, me = self.login("searcher")
        other, _ = self.login("other")
        seen = [self.game("warctrl2.php", me + "ctrl=1")[0]["uid"] for _ in range(4)]
        self.assertEqual(seen, [other[0]["uid"], battles.FIXTURES[0]["uid"], battles.FIXTURES[1]["uid"],
                                other[0]["uid"]])


class _Process:
    """The server on a world file: serving until stopped (`serve`), else
    until its input, a pipe, closes, as scripts/play runs it."""

    def __init__(self, folder, world, serve=True):
        port_file = os.path.join(folder, "port")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen([sys.executable, "-B", SERVER, "--port", "0", "--port-file", port_file,
                                         "--world", world] + (["--serve"] if serve else []),
                                        stdin=subprocess.DEVNULL if serve else subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 10
        while not read_text(port_file).endswith("\n"):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise AssertionError("the server did not start: %s" % self.process.stderr.read())
            time.sleep(0.02)
        self.port = int(read_text(port_file))
        self.killing = threading.Event()

    def login(self, upuid):
        info = self.game("vellum_userctrl5.php", "ctrl=10&upid=1&upuid=" + upuid)[0]
        return info, "uid=%d&sid=%d&handle=%s&" % (info["uid"], info["sessionid"], info["handle"])

    def game(self, script, query):
        with urllib.request.urlopen("http://127.0.0.1:%d%s%s?%s" % (self.port, BASE, script, query),
                                    timeout=5) as reply:
            return framing.split(json.loads(framing.unframe(reply.read())))

    def kill(self):
        self.killing.set()
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.process.stderr.close()


# A lost raid on the first stand-in base: its message number to fill in.
UPLOAD = "ctrl=2&destuid=%d&star=0&gold=0&oil=0&result=R&detail=D&msgnums=%%d" % battles.FIXTURES[0]["uid"]


def _attacks(login):
    """The battles a login counts the player fought."""
    return next(m for m in login if m["cid"] == "userattackinfo")["attacknums"]


class KillTest(unittest.TestCase):
    def test_a_kill_loses_nothing_that_was_answered(self):
        rounds, rng = 6, random.Random(29)
        with tempfile.TemporaryDirectory() as folder:
            world = os.path.join(folder, "world.sqlite")
            server = _Process(folder, world)
            info = server.game("vellum_userctrl5.php", "ctrl=10&upid=1&upuid=k")[0]
            credentials = "uid=%d&sid=%d&handle=%s&" % (info["uid"], info["sessionid"], info["handle"])
            answered = 0
            for _ in range(rounds):
                killer = threading.Timer(rng.uniform(0.05, 0.4), server.kill)
                killer.start()
                try:
                    while True:
                        # Each request stores a battle (a count no repeat could leave
                        # alone) and carries its number.
                        cut = answered + 1
                        server.game(battles.LOG_SCRIPT, credentials + UPLOAD % cut)
                        answered = cut
                except Exception:  # noqa: BLE001 - whatever a kill cuts short
                    if not server.killing.is_set():
                        raise
                killer.join()
                server = _Process(folder, world)
                login = server.game("vellum_userctrl5.php", "ctrl=10&upid=1&upuid=k")
                kept, stored = login[0], _attacks(login)
                self.assertIn(stored, (answered, answered + 1))
                self.assertEqual(kept["msgnums"], stored, "a request is kept whole or not at all")
                # The client sends the request cut short again, as its journal does: it counts once, kept or not.
                credentials = "uid=%d&sid=%d&handle=%s&" % (kept["uid"], kept["sessionid"], kept["handle"])
                server.game(battles.LOG_SCRIPT, credentials + UPLOAD % cut)
                login = server.game("vellum_userctrl5.php", "ctrl=10&upid=1&upuid=k")
                kept = login[0]
                self.assertEqual(_attacks(login), cut)
                answered = cut
                credentials = "uid=%d&sid=%d&handle=%s&" % (kept["uid"], kept["sessionid"], kept["handle"])
            server.kill()
            self.assertGreater(answered, rounds)
            with sqlite3.connect(world) as db:
                self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")


class OneServerPerWorldTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.world = os.path.join(self.folder.name, "world.sqlite")

    def tearDown(self):
        self.folder.cleanup()

    def test_a_second_server_is_refused_naming_the_world_and_its_server(self):
        first = _Process(self.folder.name, self.world)
        try:
            info, me = first.login("first")
            for name, extra in [("a plain start", []), ("a fresh start", ["--fresh"])]:
                with self.subTest(name):
                    run = subprocess.run([sys.executable, "-B", SERVER, "--port", "0", "--world", self.world] + extra,
                                         stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
                    self.assertEqual(run.returncode, world_lock.SERVED, run.stderr)
                    self.assertIn("%s is already served by another game server (process %d, port %d)"
                                  % (self.world, first.process.pid, first.port), run.stderr)
            self.assertFalse(os.path.exists(self.world + ".old"), "a served world is not set aside")
            again, _ = first.login("first")
            self.assertEqual(again["uid"], info["uid"], "the first server still holds its world")
        finally:
            first.kill()

    def test_what_a_killed_server_left_in_its_lock_file_is_not_believed(self):
        first = _Process(self.folder.name, self.world)
        first.kill()
        with open(world_lock.lock_path(self.world), encoding="ascii") as words:
            self.assertEqual(words.read(), "%d %d\n" % (first.process.pid, first.port))
        self.assertIsNone(world_lock.serving(self.world, wait_seconds=0))
        lock = world_lock.WorldLock(self.world)
        try:
            self.assertIsNone(world_lock.serving(self.world, wait_seconds=0.2),
                              "a holder that has not said where it listens is not the killed one")
            lock.announce(4321)
            self.assertEqual(world_lock.serving(self.world, wait_seconds=0), (os.getpid(), 4321))
            with self.assertRaises(world_lock.WorldServed) as refused:
                world_lock.WorldLock(self.world)
            self.assertEqual(refused.exception.holder, (os.getpid(), 4321))
        finally:
            lock.release()
        self.assertIsNone(world_lock.serving(self.world, wait_seconds=0))

    def test_a_server_whose_starter_left_serves_its_players_to_the_last(self):
        seat = world_lock.PlayerSeat(self.world)
        server = _Process(self.folder.name, self.world, serve=False)
        try:
            _, me = server.login("staying")
            server.process.stdin.close()  # the player who started it has gone
            time.sleep(0.3)
            self.assertEqual(server.game("keeplive.php", me + "ctrl=1")[0]["cid"], "time")
            self.assertIsNone(server.process.poll())
            seat.leave()
            self.assertEqual(server.process.wait(timeout=10), 0)
            self.assertIsNone(world_lock.serving(self.world, wait_seconds=0))
        finally:
            seat.leave()
            if server.process.poll() is None:
                server.kill()
            server.process.stderr.close()


class StopTest(unittest.TestCase):
    def test_a_stopped_servers_world_file_is_whole_without_its_wal(self):
        stops = [
            ("the input closes", False, lambda process: process.stdin.close()),
            ("SIGTERM", True, lambda process: process.send_signal(signal.SIGTERM)),
            ("Ctrl-C", True, lambda process: process.send_signal(signal.SIGINT)),
        ]
        for name, serve, stop in stops:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                world = os.path.join(folder, "world.sqlite")
                server = _Process(folder, world, serve=serve)
                info, me = server.login("kept")
                for n in range(1, 6):
                    server.game("otherctrl2.php", me + "ctrl=4&uname=name%d&msgnums=%d" % (n, n))
                stop(server.process)
                self.assertEqual(server.process.wait(timeout=10), 0)
                server.process.stderr.close()
                copy = os.path.join(folder, "copy.sqlite")
                shutil.copyfile(world, copy)
                with sqlite3.connect(copy) as db:
                    self.assertEqual(db.execute("SELECT uname, msgnums FROM accounts WHERE uid = ?",
                                                (info["uid"],)).fetchone(), ("name5", 5))
                    self.assertEqual(db.execute("SELECT COUNT(*) FROM buildings WHERE uid = ?",
                                                (info["uid"],)).fetchone()[0], len(tutorial.FIRST_START_BASE))


class WorldStartTest(unittest.TestCase):
    def run_server(self, *arguments):
        return subprocess.run([sys.executable, "-B", SERVER, "--port", "0"] + list(arguments),
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=20)

    def test_a_file_that_is_no_world_is_refused_by_name(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "notes.txt")
            with open(path, "w") as notes:
                notes.write("not a database, only words " * 100)
            run = self.run_server("--world", path)
            self.assertEqual(run.returncode, 2)
            self.assertIn("notes.txt is not a world file", run.stderr)

    def test_a_world_of_the_first_schema_opens_and_keeps_its_players(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "world.sqlite")
            game = Game(storage=Storage(path))
            game.handle("vellum_userctrl5.php", 10, {"upid": "1", "upuid": "old-timer"})
            game.commit()
            game.storage.close()
            with sqlite3.connect(path) as db:  # as the first schema left it
                db.execute("DROP TABLE answers")
                db.execute("UPDATE world SET value = '1' WHERE key = 'schema'")
            db.close()
            game = Game(storage=Storage(path))
            self.assertEqual([a.upuid for a in game.accounts.all()], ["old-timer"])
            game.storage.close()
            with sqlite3.connect(path) as db:
                self.assertEqual(db.execute("SELECT value FROM world WHERE key = 'schema'").fetchone()[0], "2")
                self.assertEqual(db.execute("SELECT count(*) FROM answers").fetchone()[0], 0)
            db.close()

    def test_a_world_of_another_schema_is_refused_and_left_as_it_is(self):
        for version in ("3", "0", "x"):
            with self.subTest(version=version), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "world.sqlite")
                Storage(path).close()
                with sqlite3.connect(path) as db:
                    db.execute("DROP TABLE answers")
                    db.execute("UPDATE world SET value = ? WHERE key = 'schema'", (version,))
                db.close()
                run = self.run_server("--world", path)
                self.assertEqual(run.returncode, 2)
                self.assertIn("world.sqlite is a world of schema %s" % version, run.stderr)
                with sqlite3.connect(path) as db:
                    tables = {row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}
                db.close()
                self.assertNotIn("answers", tables)

    def test_fresh_sets_the_old_world_aside(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "sub", "world.sqlite")
            self.assertEqual(self.run_server("--world", path).returncode, 0, "a missing folder is made")
            self.assertTrue(os.path.exists(path))
            self.assertEqual(self.run_server("--world", path, "--fresh").returncode, 0)
            self.assertTrue(os.path.exists(path + ".old"))


if __name__ == "__main__":
    unittest.main()
