"""Self-test of the peer's battles: the search, the uploaded battles and
their lists, replays and stages."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import battles  # noqa: E402
from test_server import PeerTestCase  # noqa: E402


def _total(messages, field):
    return sum(m.get(field, 0) for m in messages if m["cid"] == "building")


class BattlesTest(PeerTestCase):
    def test_the_search_finds_the_stored_base(self):
        _, credentials = self.login()
        messages = self.game("warctrl2.php", credentials + "ctrl=1")
        kinds = [m["cid"] for m in messages]
        self.assertEqual(kinds[0], "otheruser")
        self.assertEqual(kinds[-1], "otheruserok")
        self.assertEqual(messages[0]["uid"], battles.OPPONENT["uid"])
        bids = [m["bid"] for m in messages if m["cid"] == "otherbuilding"]
        self.assertEqual(bids, [b[0] for b in battles.OPPONENT["buildings"]])
        housing = [m for m in messages if m["cid"] == "othertroophousinginfo"]
        self.assertEqual((housing[0]["pid0"], housing[0]["num0"]), (10101, 5))

    def test_a_test_chooses_the_base_and_a_visit_closes_as_a_visit(self):
        _, credentials = self.login()
        self.control("opponent", {"uid": 30003, "uname": "b", "buildings": [[20101, 10, 10, 100, 50]],
                                  "housings": []})
        messages = self.game("warctrl2.php", credentials + "ctrl=4&destuid=30003")
        self.assertEqual([m["cid"] for m in messages], ["otheruser", "otherbuilding", "ocardbaginfoend",
                                                         "visitotherok"])
        self.assertEqual(messages[0]["gold"], 100)
        missing = self.game("warctrl2.php", credentials + "ctrl=3&destuid=424242")
        self.assertEqual(missing[0]["cid"], "attackusererr")

    def test_an_uploaded_battle_is_listed_for_both_sides_and_replayed(self):
        attacker_messages, attacker = self.login("attacker")
        defender_messages, defender = self.login("defender")
        defender_uid = defender_messages[0]["uid"]
        upload = "ctrl=2&destuid=%d&star=2&offlevel=0&clientver=1403210&result=RESULTTEXT&detail=DETAILTEXT" % (
            defender_uid)
        self.assertEqual(self.game("vellum_otherctrl3.php", attacker + upload, "POST"), [])

        mine = self.game("vellum_otherctrl3.php", attacker + "ctrl=1", "POST")
        self.assertEqual([m["cid"] for m in mine], ["attacklog", "attacklogend"])
        self.assertEqual((mine[0]["star"], mine[0]["result"], mine[0]["clientver"]), (2, "RESULTTEXT", 1403210))
        self.assertIn(mine[0]["battletime"], range(0, 5), "the battle's age in seconds, not when it was")
        attacked = self.game("otherctrl2.php", defender + "ctrl=2", "POST")
        self.assertEqual([m["cid"] for m in attacked], ["battlelog", "battlelogend"])
        self.assertEqual(self.game("otherctrl2.php", attacker + "ctrl=2", "POST"), [{"cid": "battlelogend"}])

        logid = mine[0]["logid"]
        replay = self.game("otherctrl2.php", attacker + "ctrl=3&logid=%d" % logid, "POST")
        self.assertEqual(replay, [{"cid": "replay", "detail": "DETAILTEXT"}])

        # Striking back marks the defender's entry.
        attacker_uid = attacker_messages[0]["uid"]
        strike = self.game("warctrl2.php", defender + "ctrl=5&destuid=%d&msgid=%d" % (attacker_uid, logid))
        self.assertEqual(strike[0]["uid"], attacker_uid)
        self.assertEqual(self.game("otherctrl2.php", defender + "ctrl=2", "POST")[0]["isattack"], 1)

    def test_stages_come_from_the_project_data_and_keep_their_best_stars(self):
        _, credentials = self.login()
        layout = battles.load_stage_layout(1)
        self.assertIsNotNone(layout)
        stage = self.game("vellum_stagectrl.php", credentials + "ctrl=1&msgnums=1&stage=1")
        self.assertEqual(stage[0]["cid"], "stageok")
        self.assertGreater(stage[0]["gold"], 0)
        self.assertEqual(self.game("vellum_stagectrl.php", credentials + "ctrl=1&msgnums=2&stage=1001")[0]["cid"],
                         "stageok")
        self.assertEqual(self.game("vellum_stagectrl.php", credentials + "ctrl=1&msgnums=3&stage=999")[0]["cid"],
                         "info")
        self.assertEqual(self.game("vellum_stagectrl.php", credentials + "ctrl=1&msgnums=3&stage=1999")[0]["cid"],
                         "info")

        won = self.game("vellum_stagectrl.php", credentials + "ctrl=2&msgnums=4&stage=1&star=3")
        self.assertEqual(won[0]["star1"], 3)
        worse = self.game("vellum_stagectrl.php", credentials + "ctrl=2&msgnums=5&stage=1&star=1")
        self.assertEqual(worse[0]["star1"], 3)
        again, _ = self.login()
        self.assertEqual([m for m in again if m["cid"] == "userstage"][0]["star1"], 3)

    def test_a_won_campaign_stage_pays_the_reward_its_result_shows(self):
        self.control("config", {"finished_tutorial": True})
        cases = [
            # stage, stars, gold and grain paid: the campaign table's reward for the stars
            (1, 0, 0), (1, 1, 250), (1, 2, 375), (1, 3, 500),
            (3, 3, 1200),   # more than its buildings store: the loot is not what a stage pays
            (4, 3, 0),      # a stage without a layout cannot be played
            (1001, 3, 0),   # a defence stage pays nothing
        ]
        for stage, stars, paid in cases:
            with self.subTest(stage=stage, stars=stars):
                player = "stage-%d-%d" % (stage, stars)
                messages, credentials = self.login(player)
                before = (_total(messages, "storegold"), _total(messages, "storeoil"))
                self.game("vellum_stagectrl.php", credentials + "ctrl=2&stage=%d&star=%d&msgnums=5" % (stage, stars))
                messages, _ = self.login(player)
                after = (_total(messages, "storegold"), _total(messages, "storeoil"))
                self.assertEqual((after[0] - before[0], after[1] - before[1]), (paid, paid))

    def test_an_army_comes_with_the_login_and_follows_the_posted_housings(self):
        self.control("army", {"buildings": [[30101, 30, 30], [30201, 34, 30]], "housings": [[[10101, 20]]]})
        messages, credentials = self.login()
        self.assertIn(30101, [m["bid"] for m in messages if m["cid"] == "building"])
        housing = [m for m in messages if m["cid"] == "troophousinginfo"]
        self.assertEqual((housing[0]["troophousingid"], housing[0]["pid0"], housing[0]["num0"]), (0, 10101, 20))

        self.game("buildingctrl2.php", credentials + "ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=7"
                  "&msgnums=9")
        again, _ = self.login()
        self.assertEqual([m for m in again if m["cid"] == "troophousinginfo"][0]["num0"], 7)


if __name__ == "__main__":
    unittest.main()
