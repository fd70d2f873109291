"""Self-test of the peer's first start: a new account's name, base and
tutorial step, the step and name kept for the next login, the tutorial raid's
opponent and the seven-day check-in."""

import os
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import framing  # noqa: E402
import tutorial  # noqa: E402
from handler import PeerServer  # noqa: E402
from storage import Storage  # noqa: E402
from test_server import TOKEN, PeerTestCase  # noqa: E402


def buildings_of(messages):
    return [(m["bid"], m["x"], m["y"]) for m in messages if m["cid"] == "building"]


class FirstStartTest(PeerTestCase):
    def test_a_new_account_starts_the_tutorial_unnamed_on_its_base(self):
        messages, _ = self.login()
        info = messages[0]
        self.assertEqual(info["uname"], "uid_%d" % info["uid"])
        self.assertEqual((info["zyvalue"], info["days"]), (0, 0))
        self.assertEqual(buildings_of(messages), [entry[:3] for entry in tutorial.FIRST_START_BASE])
        town_hall = [m for m in messages if m["cid"] == "building"][0]
        self.assertEqual((town_hall["storegold"], town_hall["storeoil"]), (1000, 1000))
        self.assertIn({"cid": "7dayinfo", "info": 0}, messages)

    def test_a_finished_tutorial_gives_the_developed_base(self):
        self.control("config", {"starter_step": 13})
        messages, _ = self.login("at-step-13")
        self.assertEqual(messages[0]["zyvalue"], 13)
        self.control("config", {"finished_tutorial": True, "starter_name": "刘备"})
        messages, _ = self.login()
        self.assertEqual((messages[0]["zyvalue"], messages[0]["days"]), (tutorial.FINISHED, 7))
        self.assertIn((20501, 44, 50), buildings_of(messages))
        self.assertNotIn(30601, [bid for bid, _, _ in buildings_of(messages)])

    def test_the_step_and_the_chosen_name_come_back_at_the_next_login(self):
        _, prefix = self.login("player")
        cases = [
            ("otherctrl2.php", "ctrl=16&msgnums=3&zyval=9"),
            ("vellum_hero2ctrl2.php", "ctrl=8&index=0&uname=%E8%B5%B5%E4%BA%91&msgnums=4"),
            ("otherctrl2.php", "ctrl=16&msgnums=5&zyval=12"),
        ]
        for script, query in cases:
            self.assertEqual(self.game(script, prefix + query), [])
        messages, _ = self.login("player")
        self.assertEqual(messages[0]["zyvalue"], 12)
        self.assertEqual(messages[0]["uname"], framing.wire_text("赵云"))

    def test_the_tutorial_search_finds_the_prepared_opponent(self):
        _, prefix = self.login()
        messages = self.game("warctrl2.php", prefix + "ctrl=3&destuid=%d&msgnums=2" % tutorial.OPPONENT_UID)
        self.assertEqual(messages[0]["cid"], "otheruser")
        self.assertEqual((messages[0]["uid"], messages[0]["uname"]), (1512, framing.wire_text("山贼头目")))
        self.assertEqual(messages[-1]["cid"], "otheruserok")
        self.assertEqual(len([m for m in messages if m["cid"] == "otherbuilding"]), len(tutorial.OPPONENT["buildings"]))

    def test_the_check_in_pays_the_days_gems_once_and_its_day_moves_with_the_calendar(self):
        # From local noon on, a day on is always the next calendar day.
        self.control("clock", {"stopped": True})
        now = time.localtime(self.server.game.now())
        self.control("clock", {"advance": (12 * 3600 - (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec)) % 86400})
        messages, prefix = self.login("player")
        gems = messages[0]["gem"]
        cases = [
            # days moved on, claims, the day a login shows, the days taken, gems paid
            (0, 2, 0, 0b1, 3),
            (1, 1, 1, 0b11, 6),
            (2, 1, 3, 0b1011, 12),
            (4, 1, 7, 0b1011, 0),
        ]
        for days, claims, day, taken, paid in cases:
            with self.subTest(day=day):
                self.control("clock", {"advance": days * 86400})
                messages, prefix = self.login("player")
                self.assertEqual(messages[0]["days"], day)
                for claim in range(claims):
                    answer = self.game("vellum_activityctrl.php", prefix + "ctrl=2&msgnums=%d" % (10 * days + claim))
                    self.assertEqual(answer, [{"cid": "7dayinfo", "info": taken}])
                messages, _ = self.login("player")
                self.assertIn({"cid": "7dayinfo", "info": taken}, messages)
                self.assertEqual(messages[0]["gem"] - gems, paid)
                gems = messages[0]["gem"]


class FirstStartWorldFileTest(PeerTestCase):
    """The first start kept in a world file, across a restart of the server."""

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

    def test_the_step_and_the_days_taken_outlive_a_restart(self):
        _, prefix = self.login("player")
        self.game("otherctrl2.php", prefix + "ctrl=16&msgnums=3&zyval=14")
        self.game("vellum_activityctrl.php", prefix + "ctrl=2&msgnums=4")
        self.server.shutdown()
        self.server.server_close()
        self.server.storage.close()
        self._start()
        messages, _ = self.login("player")
        self.assertEqual((messages[0]["zyvalue"], messages[0]["days"]), (14, 0))
        self.assertIn({"cid": "7dayinfo", "info": 1}, messages)


if __name__ == "__main__":
    unittest.main()
