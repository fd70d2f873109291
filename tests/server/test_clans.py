"""Self-test of the peer's meeting place: clans across accounts, their chat,
and the player ranking with its fixture players."""

import os
import sys
import unittest
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import clans  # noqa: E402
from test_server import PeerTestCase  # noqa: E402

RICH_BASE = [[20101, 44, 44], [20601, 38, 50, 200000, 0, 200000, 0]]


def _found(name="蜀汉", clantype=0, mintrophies=0, flag=3):
    return "ctrl=1&clanname=%s&symbol=&description=&clantype=%d&mintrophies=%d&msgnums=1&clanflag=%d" % (
        urllib.parse.quote(name), clantype, mintrophies, flag)


def _kinds(messages):
    return [m["cid"] for m in messages]


class ClansTest(PeerTestCase):
    def player(self, upuid, rich=True):
        """A logged-in account: its uid and its credentials prefix."""
        self.control("config", {"starter_base": RICH_BASE if rich else [[20101, 44, 44]]})
        messages, credentials = self.login(upuid)
        return messages[0]["uid"], credentials

    def clan_request(self, credentials, params):
        return self.game(clans.CLAN_SCRIPT, credentials + params)

    def test_founding_makes_the_player_leader_and_takes_the_gold(self):
        uid, me = self.player("liu")
        answer = self.clan_request(me, _found(clantype=1, mintrophies=2000, flag=7))
        self.assertEqual(_kinds(answer), ["claninfo", "clanuserinfo"])
        info = answer[0]
        self.assertEqual((info["clanname"], info["clanleader"], info["clantype"], info["mintrophies"],
                          info["clanflag"], info["curnums"], info["maxnums"]), ("蜀汉", uid, 1, 2000, 7, 1, 50))
        self.assertEqual((answer[1]["uid"], answer[1]["rightcode"]), (uid, clans.LEADER))
        stores = [m for m in self.login("liu")[0] if m["cid"] == "building" and m["bid"] == 20601]
        self.assertEqual(stores[0]["storegold"], 50000, "the next login shows the gold taken")
        base = [m for m in self.login("liu")[0] if m["cid"] == "baseclaninfo"][0]
        self.assertEqual((base["clanid"], base["clanname"], base["clanflag"]), (info["clanid"], "蜀汉", 7))

    def test_a_refused_founding_names_no_clan_and_sends_the_record_back(self):
        _, poor = self.player("poor", rich=False)
        _, rich = self.player("rich")
        self.clan_request(rich, _found("魏国"))
        cases = [
            ("too little gold", poor, _found("吴国"), "金币不足150000"),
            ("a name of three bytes", poor, _found("x" * 3), "帮会名称不合规范"),
            ("a name taken", poor, _found("魏国"), "帮会名称已被使用"),
            ("in a clan already", rich, _found("晋国"), "你已经在帮会中"),
            ("an emblem out of range", poor, _found("吴国", flag=30), "帮会设置不合规范"),
        ]
        for name, who, params, reason in cases:
            with self.subTest(name):
                answer = self.clan_request(who, params)
                self.assertEqual(_kinds(answer)[:3], ["info", "baseclaninfo", "userinfo"])
                self.assertEqual(urllib.parse.unquote_plus(answer[0]["info"]), reason)
                self.assertEqual(_kinds(answer)[-1], "initok")
        self.assertEqual(len(self.control("clans", method="GET")["clans"]), 1)

    def test_joining_follows_the_clans_rule(self):
        _, leader = self.player("leader")
        open_clan = self.clan_request(leader, _found("开门"))[0]["clanid"]
        _, strict = self.player("strict")
        approval = self.clan_request(strict, _found("审批", clantype=1))[0]["clanid"]
        _, closed = self.player("closed")
        shut = self.clan_request(closed, _found("闭门", clantype=2))[0]["clanid"]
        _, high = self.player("high")
        trophies = self.clan_request(high, _found("高手", mintrophies=1000))[0]["clanid"]
        uid, joiner = self.player("joiner")
        cases = [
            ("an elder must approve", approval, "该帮会需要长老以上批准"),
            ("nobody may join", shut, "该帮会禁止加入"),
            ("too few trophies", trophies, "奖杯数不足"),
            ("no such clan", 999, "帮会不存在"),
        ]
        for name, clanid, reason in cases:
            with self.subTest(name):
                answer = self.clan_request(joiner, "ctrl=2&clanid=%d&msgnums=2" % clanid)
                self.assertEqual(_kinds(answer), ["info", "baseclaninfo"])
                self.assertEqual(answer[1]["clanid"], 0)
                self.assertEqual(urllib.parse.unquote_plus(answer[0]["info"]), reason)
        joined = self.clan_request(joiner, "ctrl=2&clanid=%d&msgnums=3" % open_clan)
        self.assertEqual(_kinds(joined), ["claninfo"])
        self.assertEqual((joined[0]["clanid"], joined[0]["curnums"]), (open_clan, 2))
        again = self.clan_request(joiner, "ctrl=2&clanid=%d&msgnums=4" % trophies)
        self.assertEqual(again[1]["clanid"], open_clan, "a refusal names the clan the player is in")
        members = self.clan_request(joiner, "ctrl=7&clanid=%d&msgnums=5" % open_clan)
        self.assertEqual(_kinds(members), ["clanuserinfo", "clanuserinfo", "claninfo"])
        self.assertEqual([(m["rightcode"], m["uid"] == uid) for m in members[:2]],
                         [(clans.LEADER, False), (clans.MEMBER, True)])

    def test_leaving_and_dissolving(self):
        _, leader = self.player("leader")
        clanid = self.clan_request(leader, _found())[0]["clanid"]
        _, member = self.player("member")
        self.clan_request(member, "ctrl=2&clanid=%d&msgnums=2" % clanid)
        refused = self.clan_request(member, "ctrl=8&msgnums=3")
        self.assertEqual(_kinds(refused), ["info", "baseclaninfo"], "only the leader dissolves")
        self.assertEqual(self.clan_request(member, "ctrl=6&msgnums=4"), [{"cid": "baseclaninfo", "clanid": 0,
                                                                          "clanname": "", "clanflag": 0}])
        self.assertEqual(self.clan_request(leader, "ctrl=7&clanid=%d&msgnums=5" % clanid)[-1]["curnums"], 1)
        self.clan_request(member, "ctrl=2&clanid=%d&msgnums=6" % clanid)
        self.clan_request(leader, "ctrl=6&msgnums=7")  # a leader who leaves dissolves the clan
        self.assertEqual(self.control("clans", method="GET")["clans"], [])
        login, member = self.login("member")
        base = [m for m in login if m["cid"] == "baseclaninfo"][0]
        self.assertEqual(base["clanid"], 0, "the members learn it at their next login")
        gone = self.clan_request(member, "ctrl=7&clanid=%d&msgnums=8" % clanid)
        self.assertEqual(_kinds(gone), ["info", "baseclaninfo"])

    def test_the_clan_ranking_orders_clans_by_members_then_age(self):
        _, a = self.player("a")
        self.clan_request(a, _found("甲帮"))
        _, b = self.player("b")
        second = self.clan_request(b, _found("乙帮"))[0]["clanid"]
        _, c = self.player("c")
        self.clan_request(c, "ctrl=2&clanid=%d&msgnums=2" % second)
        ranking = self.clan_request(c, "ctrl=9&msgnums=3")
        self.assertEqual(_kinds(ranking), ["otherbaseclaninfo", "otherbaseclaninfo", "clantopend"])
        self.assertEqual([(r["clanname"], r["curnums"]) for r in ranking[:2]], [("乙帮", 2), ("甲帮", 1)])
        self.assertEqual(sorted(ranking[0]), ["cid", "clanid", "clanname", "cup", "curnums", "maxnums"])

    def test_chat_lines_go_to_the_own_clan_newest_first(self):
        _, a = self.player("a")
        clanid = self.clan_request(a, _found("甲帮"))[0]["clanid"]
        _, b = self.player("b")
        self.clan_request(b, "ctrl=2&clanid=%d&msgnums=2" % clanid)
        _, outsider = self.player("outsider")
        other = self.clan_request(outsider, _found("乙帮"))[0]["clanid"]
        for i in range(31):
            self.clan_request(a, "ctrl=10&chattype=0&chat=%s&msgnums=%d" % (urllib.parse.quote("第%d句" % i), 3 + i))
        self.clan_request(b, "ctrl=10&chattype=1&chat=%s&msgnums=40" % urllib.parse.quote("请支援我一些士兵吧！"))
        self.clan_request(b, "ctrl=10&chattype=0&chat=%C0%AF&msgnums=41")  # not UTF-8: refused
        self.clan_request(b, "ctrl=10&chattype=0&chat=%s&msgnums=42" % ("a" * 50))
        lines = self.clan_request(a, "ctrl=11&clanid=%d&msgnums=43" % clanid)
        self.assertEqual(len(lines), 31)
        self.assertEqual(lines[-1], {"cid": "clantchatinfoend"})
        self.assertEqual(lines[0]["chat"], "a" * 36, "a line is cut at what the entry takes")
        self.assertEqual((lines[1]["chattype"], lines[1]["chat"]), (1, "请支援我一些士兵吧！"))
        self.assertEqual(lines[2]["chat"], "第30句")
        self.assertEqual(lines[29]["chat"], "第3句", "thirty lines at most")
        self.assertEqual(sorted(lines[0]), ["chat", "chattype", "cid", "clanid", "id", "uid", "uname", "userlevel"])
        cases = [
            ("another clan's chat", outsider, clanid),
            ("the own clan's, empty", outsider, other),
        ]
        for name, who, asked in cases:
            with self.subTest(name):
                self.assertEqual(self.clan_request(who, "ctrl=11&clanid=%d&msgnums=50" % asked),
                                 [{"cid": "clantchatinfoend"}])

    def test_the_player_ranking_holds_every_account_and_the_fixture_players(self):
        first, me = self.player("a")
        second, _ = self.player("b")
        rows = self.game(clans.RANK_SCRIPT, me + "ctrl=2&type=cup")
        self.assertEqual(rows[-1], {"cid": "rankok"})
        ranked = rows[:-1]
        self.assertEqual(len(ranked), len(clans.FIXTURE_PLAYERS) + 2)
        self.assertEqual([r["currank"] for r in ranked], list(range(1, len(ranked) + 1)))
        cups = [r["cup"] for r in ranked]
        self.assertEqual(cups, sorted(cups, reverse=True))
        self.assertEqual(urllib.parse.unquote_plus(ranked[0]["uname"]), clans.FIXTURE_PLAYERS[0][1])
        self.assertEqual([r["uid"] for r in ranked[-2:]], [first, second])
        self.assertEqual(ranked[-1]["lastrank"], ranked[-1]["currank"], "a first ranking is no change")
        self.assertEqual(ranked[1]["lastrank"], clans.FIXTURE_PLAYERS[1][4], "the fixtures' own places")
        _, third = self.player("c")
        again = self.game(clans.RANK_SCRIPT, third + "ctrl=2&type=cup")[:-1]
        self.assertEqual(again[1]["lastrank"], 2, "the place of the last ranking")

    def test_a_fixture_player_is_visited_at_the_opponents_base(self):
        _, me = self.player("a")
        uid = clans.FIXTURE_PLAYERS[2][0]
        visit = self.game("warctrl2.php", me + "ctrl=4&destuid=%d" % uid)
        self.assertEqual((visit[0]["cid"], visit[0]["uid"]), ("otheruser", uid))
        self.assertEqual(urllib.parse.unquote_plus(visit[0]["uname"]), clans.FIXTURE_PLAYERS[2][1])
        self.assertEqual(visit[-1]["cid"], "visitotherok")
        self.assertEqual(self.game("warctrl2.php", me + "ctrl=3&destuid=%d" % uid)[0]["cid"], "attackusererr",
                         "only visits: a raid on a fixture player finds nobody")


if __name__ == "__main__":
    unittest.main()
