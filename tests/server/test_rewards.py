"""Self-test of the peer's rewards: the task chain, the achievement stars,
the activity stages and level-up rewards, and the test-period awards, each
paid once into the account's money and shown by the next login."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import cards  # noqa: E402
from test_server import PeerTestCase  # noqa: E402

# Town hall level 3 (500 of 5000 gold and grain), a level-3 gold storage
# (0 of 6000), a grain storage (0 of 3000) and a level-3 barracks.
BASE = [[20103, 44, 44, 500, 500, 5000, 5000], [20603, 38, 50, 0, 0, 6000, 0], [20402, 50, 50, 0, 0, 0, 3000],
        [30203, 44, 38], [20302, 50, 44]]


def by_cid(messages, cid):
    return [m for m in messages if m["cid"] == cid]


class RewardsTest(PeerTestCase):
    def setUp(self):
        super().setUp()
        self.control("config", {"starter_name": "刘备", "starter_base": BASE})
        self.number = 0

    def money(self, upuid="player-1"):
        """Gold, grain and gems as the next login shows them, with the record's level."""
        messages, _ = self.login(upuid)
        buildings = by_cid(messages, "building")
        return (sum(b["storegold"] for b in buildings), sum(b["storeoil"] for b in buildings),
                messages[0]["gem"], messages[0]["curlevel"])

    def send(self, credentials, script, params):
        """One request with the next message number, as the client numbers them."""
        self.number += 1
        return self.game(script, credentials + params + "&msgnums=%d" % self.number)

    def test_a_task_is_paid_once_and_only_when_completed(self):
        messages, credentials = self.login()
        self.assertEqual(by_cid(messages, "taskinfo"), [{"cid": "taskinfo", "taskid": 10001, "state": 1}])
        claim = "ctrl=1&taskid=10002&state=1"
        self.send(credentials, "vellum_taskctrl.php", claim)  # not completed: nothing paid
        self.assertEqual(self.money()[:3], (500, 500, 500))

        _, credentials = self.login()
        self.send(credentials, "vellum_taskctrl.php", "ctrl=1&taskid=10001&state=2")
        self.send(credentials, "vellum_taskctrl.php", claim)
        self.send(credentials, "vellum_taskctrl.php", claim)  # the same claim again
        messages, _ = self.login()
        self.assertEqual(by_cid(messages, "taskinfo")[0]["taskid"], 10002)
        self.assertEqual(by_cid(messages, "taskinfo")[0]["state"], 1)
        self.assertEqual(self.money()[:3], (1000, 500, 500))

    def test_achievement_stars_follow_the_base_and_pay_experience_and_gems(self):
        _, credentials = self.login()
        counters = self.send(credentials, "buildingctrl2.php", "ctrl=17")[0]
        self.assertEqual(counters["cid"], "achievement")
        self.assertEqual((counters["goldstorage"], counters["townhall"], counters["barrack"]), (3, 3, 3))
        self.assertEqual(counters["goldstorage_star"], 0)
        self.assertEqual(len(counters), 1 + 2 * 17)

        for key in ("goldstorage", "townhall", "barrack", "townhall", "cup", "nosuchkind"):
            self.send(credentials, "achievementctrl.php", "ctrl=1&achievement=" + key)
        counters = self.send(credentials, "buildingctrl2.php", "ctrl=17")[0]
        # The second town-hall star needs level 6; trophies need 500.
        self.assertEqual([counters[k + "_star"] for k in ("goldstorage", "townhall", "barrack", "cup")],
                         [1, 1, 1, 0])
        # Three steps of 10 experience and 5 gems: level 1 needs 30.
        gold, grain, gems, level = self.money()
        self.assertEqual((gems, level), (515, 2))
        messages, _ = self.login()
        self.assertEqual(messages[0]["exp"], 0)

    def test_each_level_reward_is_paid_once_and_board_stages_in_order(self):
        _, credentials = self.login()
        for level in (2, 2, 51, 0):
            self.send(credentials, "vellum_activityctrl.php", "ctrl=1&type0=0&type1=1&index=%d" % level)
        self.assertEqual(self.money()[:3], (1500, 1500, 505))

        # Line 1 wants the town hall at 2 and the player at 2: not yet.
        _, credentials = self.login()
        board = "ctrl=1&type0=1&type1=1&index=%d"
        self.send(credentials, "vellum_activityctrl.php", board % 1)
        self.assertEqual(self.money()[:3], (1500, 1500, 505))
        self.control("rewards", {"uid": 10001, "level": 2})
        _, credentials = self.login()
        self.send(credentials, "vellum_activityctrl.php", board % 2)  # out of order
        self.send(credentials, "vellum_activityctrl.php", board % 1)
        self.send(credentials, "vellum_activityctrl.php", board % 1)
        # 5000 more of each, up to the stores' sizes (11000 gold, 8000 grain).
        self.assertEqual(self.money()[:3], (6500, 6500, 515))
        messages, _ = self.login()
        activity = by_cid(messages, "useractivityinfo")[0]
        self.assertEqual((activity["t0-1t1-1"], activity["paidlevels"]), (1, [2]))
        # The stage's soul and hero experience are in the card bag the login sends.
        bag = by_cid(messages, "hero2baseinfo")[0]
        self.assertEqual((bag["hun"], bag["totalexp"]), (cards.STARTER_SOUL + 10, cards.STARTER_POOL + 100))

        self.send(self.login()[1], "vellum_activityctrl.php", "ctrl=1&type0=0&type1=1&index=3")
        self.assertEqual(self.money()[:2], (8000, 8000))  # level 3: 1500 each; the grain stores are full

    def test_test_period_awards_are_claimed_in_milestone_order(self):
        messages, credentials = self.login()
        self.assertEqual(by_cid(messages, "useraward")[0]["loginday"], 0)
        self.assertEqual(by_cid(messages, "userattackinfo")[0]["defencewin"], 0)
        sign_in = "ctrl=1&val=%d"
        self.send(credentials, "vellum_awardctrl.php", sign_in % 2)  # not the next one
        self.send(credentials, "vellum_awardctrl.php", sign_in % 1)  # day 1, 10 gems
        self.send(credentials, "vellum_awardctrl.php", sign_in % 2)  # day 2 needs lifeday 1
        self.send(credentials, "vellum_awardctrl.php", "ctrl=4&val=1")  # town hall 1: 100 gems
        self.send(credentials, "vellum_awardctrl.php", "ctrl=2&val=1")  # the chain is not done
        self.assertEqual(self.money()[2], 610)

        self.control("rewards", {"uid": 10001, "cup": 60, "lifeday": 1})
        messages, credentials = self.login()
        self.assertEqual(messages[0]["lifeday"], 1)
        cards = []
        for val in (1, 2, 3):
            cards += by_cid(self.send(credentials, "vellum_awardctrl.php", "ctrl=5&val=%d" % val), "getawardcard")
        self.assertEqual([c["cardid"] for c in cards], [110032, 120032])  # 80 trophies for the third
        self.assertNotEqual(cards[0]["bagid"], cards[1]["bagid"])
        self.send(credentials, "vellum_awardctrl.php", sign_in % 2)
        messages, _ = self.login()
        in_bag = {(c["id"], c["heroid"]) for c in by_cid(messages, "cardbaginfo")}
        self.assertTrue({(c["bagid"], c["cardid"]) for c in cards} <= in_bag, "the cards paid come with the login")
        award = by_cid(messages, "useraward")[0]
        self.assertEqual((award["loginday"], award["cup"], award["townhall"], award["task"]), (2, 2, 1, 0))


if __name__ == "__main__":
    unittest.main()
