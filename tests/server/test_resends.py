"""Self-test of requests sent again: a repeated message number of an account
is answered as it was the first time and applies nothing twice, whether the
repeat comes at once, after other requests, after a new login or while the
first is still being handled; a request that failed is applied when it comes
again."""

import os
import sys
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import answers  # noqa: E402
import battles  # noqa: E402
from test_server import BASE, PeerTestCase  # noqa: E402

DRAW = ("vellum_hero2ctrl2.php", "ctrl=1&cardtype=1", "GET")
BUILD = ("buildingctrl3.php", "ctrl=1&bid=10101&x=30&y=30&curtime=1700000000", "GET")
UPLOAD = (battles.LOG_SCRIPT, "ctrl=2&destuid=20001&star=2&gold=300&oil=100&clientver=1403210&result=R&detail=D",
          "POST")
GOLD_FOR_GEMS = ("buildingctrl2.php", "ctrl=13&gem=1", "GET")


class ResendTest(PeerTestCase):
    def setUp(self):
        super().setUp()
        self.control("config", {"finished_tutorial": True})  # the developed base
        _, self.me = self.login("again")

    def send(self, request, number=None, credentials=None):
        script, params, method = request
        if number is not None:
            params += "&msgnums=%d" % number
        return self.game(script, (credentials or self.me) + params, method)

    def shown(self):
        """The player's next login, whose session the next requests carry."""
        messages, self.me = self.login("again")
        return messages

    def gems(self):
        return self.shown()[0]["gem"]

    def world(self):
        """The world as kept in its file, but for the sessions."""
        tables = self.server.storage.load()
        tables["accounts"] = {uid: row[:5] + row[7:] for uid, row in tables["accounts"].items()}
        return tables

    def test_a_request_sent_again_is_answered_as_before_and_applied_once(self):
        self.game("warctrl2.php", self.me + "ctrl=1")  # the search the upload follows
        for number, request in enumerate((DRAW, BUILD, UPLOAD), 1):
            with self.subTest(request[0]):
                answer = self.send(request, number)
                once = self.world()
                self.assertEqual(self.send(request, number), answer, "at once (a time-out)")
                self.assertEqual(self.world(), once)
                self.shown()
                logged_in = self.world()
                self.assertEqual(self.send(request, number), answer, "after a new login (the journal's road)")
                self.assertEqual(self.world(), logged_in)
                self.send(GOLD_FOR_GEMS, 100 + number)
                later = self.world()
                self.assertEqual(self.send(request, number), answer, "after a later request")
                self.assertEqual(self.world(), later)
        self.assertEqual(self.shown()[0]["msgnums"], 103, "the highest number received, not the last")

    def test_only_the_same_request_under_the_same_number_is_a_repeat(self):
        start = self.gems()
        self.send(GOLD_FOR_GEMS, 7)
        self.send(("buildingctrl2.php", "ctrl=13&gem=2", "GET"), 7)  # the number given again, to another request
        self.send(GOLD_FOR_GEMS, 8)
        self.send(GOLD_FOR_GEMS)  # without a number: applied every time
        self.send(GOLD_FOR_GEMS)
        self.assertEqual(start - self.gems(), 1 + 2 + 1 + 1 + 1)

    def test_a_request_that_failed_keeps_no_answer_and_its_resend_is_applied(self):
        start = self.gems()
        cards = self.server.game.cards
        handle = cards.handle

        def failing(account, *arguments):
            account.gems -= 150
            raise RuntimeError("half way")

        cards.handle = failing
        try:
            status, _ = self.http("GET", BASE + DRAW[0] + "?" + self.me + DRAW[1] + "&msgnums=4")
        finally:
            cards.handle = handle
        self.assertEqual(status, 500)
        self.assertEqual(self.send(DRAW, 4)[0]["cid"], "randomherocard")
        self.assertEqual(self.send(DRAW, 4)[0]["cid"], "randomherocard")
        account = self.control("accounts", method="GET")["accounts"][0]
        self.assertEqual((start - account["gem"], len(account["cards"])), (150, 2))

    def test_a_repeat_that_comes_while_the_first_is_handled_gets_its_answer(self):
        cards = self.server.game.cards
        handle, entered, release = cards.handle, threading.Event(), threading.Event()

        def held(*arguments):
            entered.set()
            release.wait(10)
            return handle(*arguments)

        cards.handle = held
        replies = {}
        first = threading.Thread(target=lambda: replies.setdefault("first", self.send(DRAW, 5)))
        second = threading.Thread(target=lambda: replies.setdefault("second", self.send(DRAW, 5)))
        try:
            first.start()
            self.assertTrue(entered.wait(10))
            arrived = len(self.control("requests", method="GET")["requests"])
            second.start()
            waited = self.control("requests?wait_for=%d&timeout_ms=5000" % (arrived + 1), method="GET")
            self.assertTrue(waited["complete"], "the repeat reached the server while the first was handled")
        finally:
            release.set()
            first.join(10)
            second.join(10)
            cards.handle = handle
        self.assertEqual(replies["first"], replies["second"])
        account = self.control("accounts", method="GET")["accounts"][0]
        self.assertEqual(len(account["cards"]), 2)

    def test_each_account_keeps_its_last_answers_only(self):
        for number in range(1, answers.KEPT + 4):
            self.send(GOLD_FOR_GEMS, number)
        _, other = self.login("other")
        self.send(GOLD_FOR_GEMS, 1, other)
        rows = self.server.storage.load()["answers"]
        kept = sorted(entry[1] for (uid, _), entry in rows.items() if uid == int(self.me.split("&")[0][4:]))
        self.assertEqual(kept, list(range(4, answers.KEPT + 4)))
        self.assertEqual(len(rows), answers.KEPT + 1)
        # The oldest, no longer kept, is applied again.
        gems = self.gems()
        self.send(GOLD_FOR_GEMS, 1)
        self.assertEqual(gems - self.gems(), 1)


if __name__ == "__main__":
    unittest.main()
