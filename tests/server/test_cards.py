"""Self-test of the peer's hero cards: the new account's bag, draws, slots,
levelling, promotion, skills, purchases and the answers to refusals."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import cards  # noqa: E402
from test_server import PeerTestCase  # noqa: E402

SCRIPT = "vellum_hero2ctrl2.php"


class CardsTest(PeerTestCase):
    def account(self):
        return self.control("accounts", method="GET")["accounts"][0]

    def card_request(self, credentials, params):
        return self.game(SCRIPT, credentials + params)

    def test_a_new_account_starts_with_a_card_pool_and_soul_before_initok(self):
        messages, _ = self.login()
        base = next(m for m in messages if m["cid"] == "hero2baseinfo")
        self.assertEqual((base["hun"], base["totalexp"]), (cards.STARTER_SOUL, cards.STARTER_POOL))
        self.assertEqual([base["heroid%d" % i] for i in range(7)], [0] * 7)
        bag = [m for m in messages if m["cid"] == "cardbaginfo"]
        self.assertEqual([(m["id"], m["heroid"], m["curlevel"], m["maxlevel"]) for m in bag], [(1, 100021, 0, 20)])
        self.assertEqual(bag[0]["curhp"], 1100, "the full hit points of its level-0 unit")
        kinds = [m["cid"] for m in messages]
        self.assertLess(kinds.index("cardbaginfoend"), kinds.index("initok"))

    def test_draws_follow_their_sequence_and_charge_their_price(self):
        _, credentials = self.login()
        soul = self.card_request(credentials, "ctrl=1&cardtype=0&msgnums=1")
        triple = self.card_request(credentials, "ctrl=1&cardtype=2&msgnums=2")
        self.assertEqual(soul[0]["cid"], "randomherocard")
        self.assertEqual((soul[0]["bagid"], soul[0]["maxlevel"]), (2, 20))
        self.assertEqual(triple[0]["cid"], "randomherocard3")
        self.assertEqual([triple[0]["bagid%d" % i] for i in range(3)], [3, 4, 5])
        account = self.account()
        self.assertEqual((account["hun"], account["gem"]), (cards.STARTER_SOUL - 50, 500 - 430))
        self.assertEqual(account["cardnums"], [1, 0, 1])
        # The same sequence draws the same cards for the next new account.
        first = [soul[0]["cardid"]] + [triple[0]["cardid%d" % i] for i in range(3)]
        self.server.reset()
        _, again = self.login("second")
        drawn = self.card_request(again, "ctrl=1&cardtype=0&msgnums=1")[0]["cardid"]
        drawn3 = self.card_request(again, "ctrl=1&cardtype=2&msgnums=2")[0]
        self.assertEqual([drawn] + [drawn3["cardid%d" % i] for i in range(3)], first)

    def test_a_draw_that_cannot_be_paid_answers_the_soul_and_gems_and_draws_nothing(self):
        self.control("cards", {"hun": 49})
        self.control("config", {"starter_gems": 429})
        _, credentials = self.login()
        for params in ("cardtype=0", "cardtype=2", "cardtype=7"):
            with self.subTest(params):
                answer = self.card_request(credentials, "ctrl=1&%s&msgnums=1" % params)
                self.assertEqual([m["cid"] for m in answer], ["hero2baseinfo", "usergem"])
                self.assertEqual((answer[0]["hun"], answer[1]["gem"]), (49, 429))
        self.assertEqual(len(self.account()["cards"]), 1)

    def test_stations_levels_caps_and_names_come_back_at_the_next_login(self):
        self.control("rewards", {"level": 30})
        self.control("cards", {"cards": [{"cardid": 100021, "curlevel": 18, "exp": 280}], "totalexp": 1000,
                               "hun": 150})
        _, credentials = self.login()
        need = 300  # needexp of unit 30218
        self.assertEqual(self.card_request(credentials, "ctrl=2&bagid=1&station=2&msgnums=1"), [])
        self.assertEqual(self.card_request(credentials, "ctrl=9&msgnums=2&bagid=1&exp=%d" % (need // 3)), [])
        self.assertEqual(self.card_request(credentials, "ctrl=10&msgnums=3&bagid=1"), [])
        self.card_request(credentials, "ctrl=8&index=1&uname=%E5%BC%A0%E9%A3%9E&msgnums=4")
        messages, credentials = self.login()
        card = next(m for m in messages if m["cid"] == "cardbaginfo")
        self.assertEqual((card["station"], card["curlevel"], card["exp"], card["maxlevel"]), (2, 19, 80, 35))
        base = next(m for m in messages if m["cid"] == "hero2baseinfo")
        self.assertEqual((base["heroid1"], base["totalexp"], base["hun"]), (100021, 1000 - 100, 0))
        self.assertEqual(messages[0]["uname"], "%E5%BC%A0%E9%A3%9E")
        self.card_request(credentials, "ctrl=2&bagid=0&station=2&msgnums=5")
        self.assertEqual(self.account()["cards"][0]["station"], 0)

    def test_refused_changes_are_answered_with_what_the_server_holds(self):
        self.control("cards", {"cards": [{"cardid": 100023, "curlevel": 5}], "hun": 10})
        _, credentials = self.login()
        cases = [
            ("a promotion below the cap", "ctrl=10&msgnums=1&bagid=1"),
            ("experience past the player's level", "ctrl=9&msgnums=2&bagid=1&exp=10"),
            ("more experience than the pool holds", "ctrl=9&msgnums=3&bagid=1&exp=9999"),
        ]
        for name, params in cases:
            with self.subTest(name):
                answer = self.card_request(credentials, params)
                self.assertEqual([m["cid"] for m in answer], ["hero2baseinfo", "cardbaginfo", "cardbaginfoend"])
                self.assertEqual((answer[1]["id"], answer[1]["curlevel"], answer[1]["maxlevel"]), (1, 5, 20))
                self.assertEqual(answer[0]["hun"], 10)

    def test_a_reroll_answers_the_card_s_skill_and_charges_gems(self):
        _, credentials = self.login()
        answer = self.card_request(credentials, "ctrl=6&bagid=1&msgnums=1")
        self.assertEqual(answer[0]["cid"], "bagcardskill")
        self.assertNotEqual(answer[0]["skill"], cards.STARTER_CARDS[0]["skill2"])
        self.assertEqual(self.account()["gem"], 500 - 200)
        for _ in range(2):
            self.card_request(credentials, "ctrl=6&bagid=1&msgnums=2")
        refused = self.card_request(credentials, "ctrl=6&bagid=1&msgnums=3")  # 100 gems left
        self.assertEqual(refused[0]["skill"], self.account()["cards"][0]["skill2"], "the skill it has")
        self.assertEqual(self.account()["gem"], 100)

    def test_a_skill_upgrade_spends_its_materials(self):
        self.control("cards", {"cards": [{"cardid": 100021}, {"cardid": 100011, "skilllevel": 1, "skillexp": 3},
                                         {"cardid": 200002}, {"cardid": 100031, "station": 1}]})
        _, credentials = self.login()
        # 8 + 3 + 10 (the card) + 60 (the material's exp): levels 0 to 2 need 8, 16, 32.
        self.assertEqual(self.card_request(credentials, "ctrl=7&bagid0=1&bagid1=2&bagid2=3&msgnums=1"), [])
        held = self.account()["cards"]
        self.assertEqual([c["bagid"] for c in held], [1, 4])
        self.assertEqual((held[0]["skilllevel"], held[0]["skillexp"]), (3, 81 - 56))
        # A card in a battle slot is not fed: the whole bag answers.
        refused = self.card_request(credentials, "ctrl=7&bagid0=1&bagid1=4&msgnums=2")
        self.assertEqual([m["id"] for m in refused if m["cid"] == "cardbaginfo"], [1, 4])

    def test_a_wounded_card_comes_with_the_seconds_it_has_been_regaining(self):
        self.control("clock", {"stopped": True})
        _, credentials = self.login()
        self.card_request(credentials, "ctrl=12&bagid=1&curhp=300&msgnums=1")
        for moved, hit_points, regaining in [(0, 300, 0), (600, 300, 600)]:
            with self.subTest(moved=moved):
                self.control("clock", {"advance": moved})
                messages, credentials = self.login()
                card = next(m for m in messages if m["cid"] == "cardbaginfo")
                self.assertEqual((card["curhp"], card["lasttime_hp"]), (hit_points, regaining))
        self.card_request(credentials, "ctrl=13&bagid=1&cd=0&fullhp=1100&msgnums=2")
        self.control("clock", {"advance": 60})
        card = next(m for m in self.login()[0] if m["cid"] == "cardbaginfo")
        self.assertEqual((card["curhp"], card["lasttime_hp"]), (1100, 0), "a full card regains nothing")

    def test_a_bought_card_comes_alone_and_is_paid_for(self):
        self.control("cards", {"hun": 300})
        self.control("config", {"starter_gems": 1500})
        _, credentials = self.login()
        cases = [
            ("for soul", 100011, ["cardbaginfo", "cardbaginfoend"]),
            ("for gems", 100014, ["cardbaginfo", "cardbaginfoend"]),
            ("soul short", 100012, ["hero2baseinfo"]),
            ("gems short", 100015, ["hero2baseinfo"]),
            ("no such card", 200001, ["hero2baseinfo"]),
        ]
        for name, cardid, kinds in cases:
            with self.subTest(name):
                answer = self.card_request(credentials, "ctrl=11&msgnums=1&cardid=%d" % cardid)
                self.assertEqual([m["cid"] for m in answer], kinds)
                if kinds[0] == "cardbaginfo":
                    self.assertEqual(answer[0]["heroid"], cardid)
        account = self.account()
        self.assertEqual((account["hun"], account["gem"]), (0, 500))
        self.assertEqual([c["cardid"] for c in account["cards"]], [100021, 100011, 100014])


if __name__ == "__main__":
    unittest.main()
