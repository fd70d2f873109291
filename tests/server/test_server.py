"""Self-test of the loopback game server: its framing, its game answers,
its control interface and its faults."""

import base64
import http.client
import json
import urllib.parse
import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import catalogue  # noqa: E402
import framing  # noqa: E402
from control import Control  # noqa: E402
import paths  # noqa: E402
from handler import PeerServer  # noqa: E402

BASE = "/vellumserv8/"
# The control interface's token in these tests.
TOKEN = "a-test-token-0123456789"


class FramingTest(unittest.TestCase):
    def test_frames_read_back_as_the_client_reads_them(self):
        cases = [
            ({"cid": "initok"}, b'{"cid":"initok"}'),
            ({"cid": "info", "info": "城墙"}, '{"cid":"info","info":"城墙"}'.encode("utf-8")),
        ]
        for message, text in cases:
            with self.subTest(text=text):
                body = framing.frame(message)
                length, _, stream = body.partition(b" ")
                self.assertEqual(int(length), len(text), "the length is the text's, not the stream's")
                self.assertEqual(zlib.decompress(stream), text)
                self.assertEqual(framing.unframe(body), text)

    def test_unframe_follows_the_client_rules(self):
        text = b'{"cid":"time","curtime":5}'
        cases = [
            ("no space: the body itself", b"plain", b"plain"),
            ("short length cuts the text", b"5 " + zlib.compress(text), text[:5]),
            ("length text not a number", framing.bad_length_frame(text), framing.bad_length_frame(text)),
            ("huge length keeps the whole text", framing.huge_length_frame(text), text),
            ("stream that is not zlib", framing.bad_stream_frame(text), None),
            ("stream cut short", framing.truncated_stream_frame(text), None),
        ]
        for name, body, expected in cases:
            with self.subTest(name):
                self.assertEqual(framing.unframe(body), expected)

    def test_batch_and_split(self):
        messages = [{"cid": "a"}, {"cid": "b"}, {"cid": "c"}]
        combined = framing.batch(messages)
        self.assertEqual(combined["nums"], 3)
        self.assertEqual([combined["c%d" % i]["cid"] for i in range(3)], ["a", "b", "c"])
        self.assertEqual(framing.split(combined), messages)
        self.assertEqual(framing.split({"cid": "x"}), [{"cid": "x"}])
        self.assertEqual(framing.reply_object([{"cid": "x"}]), {"cid": "x"})
        self.assertEqual(framing.batch(messages, nums=5)["nums"], 5)

    def test_text_codecs(self):
        cases = [
            ("uid_10001", "uid_10001"),
            ("a b", "a+b"),
            ("50%", "50%25"),
            ("城", "%E5%9F%8E"),
        ]
        for text, wire in cases:
            with self.subTest(text=text):
                self.assertEqual(framing.wire_text(text), wire)
        self.assertEqual(framing.base32_text(b"abc"), "MFRGG")
        self.assertEqual(framing.base32_text(b""), "")


class PeerTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PeerServer(0, control_token=TOKEN)
        cls.thread = threading.Thread(target=cls.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        self.server.reset()

    def http(self, method, path, body=None, headers=None):
        """One request; one to the control interface carries the token unless
        `headers` say otherwise."""
        if headers is None and path.startswith("/_control/"):
            headers = {"Authorization": "Bearer " + TOKEN}
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=10)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def control(self, action, body=None, method="POST"):
        status, data = self.http(method, "/_control/" + action, json.dumps(body or {}).encode())
        self.assertEqual(status, 200, data)
        return json.loads(data)

    def game(self, script, query="", method="GET"):
        """Messages of one reply, split out of its batch."""
        if method == "GET":
            status, body = self.http("GET", BASE + script + "?" + query)
        else:
            status, body = self.http("POST", BASE + script, query.encode(),
                                     {"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual(status, 200, body)
        return framing.split(json.loads(framing.unframe(body)))

    def login(self, upuid="player-1"):
        messages = self.game("vellum_userctrl5.php", "zlib=1&ctrl=10&upid=1&upuid=" + upuid)
        info = messages[0]
        return messages, "uid=%d&sid=%d&handle=%s&zlib=1&" % (info["uid"], info["sessionid"], info["handle"])


class GameTest(PeerTestCase):
    def test_login_creates_an_account_with_a_starter_base(self):
        messages, _ = self.login()
        kinds = [m["cid"] for m in messages]
        self.assertEqual(kinds[0], "userinfo")
        self.assertEqual(kinds[-1], "initok")
        buildings = [m["bid"] for m in messages if m["cid"] == "building"]
        self.assertIn(20101, buildings)
        self.assertIn(20201, buildings)
        # The record, the buildings, the check-in's days, the stage stars, the
        # card bag (its slots and pool, one card, its end), the clan, the
        # rewards and the closing "initok".
        self.assertEqual(kinds[len(buildings) + 1:], ["7dayinfo", "userstage", "hero2baseinfo", "cardbaginfo",
                                                       "cardbaginfoend", "baseclaninfo", "taskinfo",
                                                       "useractivityinfo", "useraward", "userattackinfo", "initok"])
        self.assertEqual(messages[0]["uname"], "uid_%d" % messages[0]["uid"])

    def test_login_again_finds_the_account_with_a_new_session(self):
        first, _ = self.login("same")
        second, _ = self.login("same")
        other, _ = self.login("other")
        self.assertEqual(first[0]["uid"], second[0]["uid"])
        self.assertNotEqual(first[0]["sessionid"], second[0]["sessionid"])
        self.assertNotEqual(first[0]["uid"], other[0]["uid"])
        registered = self.game("vellum_userctrl5.php", "zlib=1&ctrl=2")
        self.assertNotIn(registered[0]["uid"], (first[0]["uid"], other[0]["uid"]))

    def test_sessions_are_checked(self):
        _, prefix = self.login()
        cases = [
            ("good session", prefix, "time"),
            ("wrong sid", prefix.replace("sid=", "sid=9"), "exit"),
            ("no credentials", "zlib=1&", "exit"),
        ]
        for name, credentials, expected in cases:
            with self.subTest(name):
                messages = self.game("keeplive.php", credentials + "ctrl=1")
                self.assertEqual(messages[0]["cid"], expected)

    def test_second_login_reflects_applied_requests(self):
        _, prefix = self.login()
        self.game("buildingctrl3.php", prefix + "ctrl=1&bid=10101&x=11&y=13&msgnums=42&curtime=1")
        self.game("buildingctrl2.php", prefix + "ctrl=2&bx=44&by=44&ex=60&ey=60&msgnums=43")
        self.game("otherctrl2.php", prefix + "ctrl=4&uname=%E5%9F%8E%20x&msgnums=44")
        messages, _ = self.login()
        places = {(m["bid"], m["x"], m["y"]) for m in messages if m["cid"] == "building"}
        self.assertIn((10101, 11, 13), places)
        self.assertIn((20101, 60, 60), places)
        self.assertEqual(messages[0]["msgnums"], 44)
        self.assertEqual(messages[0]["uname"], framing.wire_text("城 x"))

    def test_a_building_beyond_the_town_halls_limit_is_refused(self):
        self.control("config", {"starter_base": [[20101, 44, 44], [20501, 44, 50]]})
        _, prefix = self.login("limited")
        cases = [
            ("a second town hall", 20101, "err"),
            ("a second gold mine at level 1", 20501, "err"),
            ("a first cannon", 10101, None),
            ("a second cannon", 10101, None),
            ("a third cannon", 10101, "err"),
            ("a kind the limits do not name", 30501, None),
        ]
        for n, (name, bid, answer) in enumerate(cases):
            with self.subTest(name):
                messages = self.game("buildingctrl3.php", prefix + "ctrl=1&bid=%d&x=%d&y=70&msgnums=%d" % (bid, 2 + 4 * n, n + 1))
                self.assertEqual([m["cid"] for m in messages], [answer] if answer else [])
        messages, _ = self.login("limited")
        bids = sorted(m["bid"] for m in messages if m["cid"] == "building")
        self.assertEqual(bids, [10101, 10101, 20101, 20501, 30501])

    def test_new_accounts_take_the_starter_name_when_one_is_set(self):
        messages, _ = self.login("unnamed")
        self.assertTrue(messages[0]["uname"].startswith("uid_"))
        self.control("config", {"starter_name": "刘备"})
        messages, _ = self.login("named")
        self.assertEqual(messages[0]["uname"], framing.wire_text("刘备"))
        messages, _ = self.login("unnamed")
        self.assertTrue(messages[0]["uname"].startswith("uid_"), "an existing account keeps its name")

    def test_new_accounts_start_with_the_configured_base(self):
        messages, _ = self.login("before")
        self.assertIn(20101, [m["bid"] for m in messages if m["cid"] == "building"])
        self.control("config", {"starter_base": [[20102, 44, 44], [30201, 38, 38], [20401, 50, 50, 0, 1200, 0, 8000]]})
        messages, _ = self.login("after")
        places = [(m["bid"], m["x"], m["y"]) for m in messages if m["cid"] == "building"]
        self.assertEqual(places, [(20102, 44, 44), (30201, 38, 38), (20401, 50, 50)])
        store = [m for m in messages if m["cid"] == "building"][2]
        self.assertEqual((store["storeoil"], store["maxstoreoil"], store["maxstoregold"]), (1200, 8000, 0))
        messages, _ = self.login("before")
        self.assertIn(20101, [m["bid"] for m in messages if m["cid"] == "building"], "an existing account keeps its base")

    def test_version_check_pushes_newer_packs_first(self):
        pack = bytes(range(256)) * 3
        self.control("pack", {"name": "csv", "ver": 7, "data_b64": base64.b64encode(pack).decode()})
        self.control("pack", {"name": "json", "ver": 2, "data_b64": base64.b64encode(b"{}").decode()})
        messages = self.game("verctrl2.php", "uid=0&sid=0&handle=&zlib=1&ctrl=3&clientname=pavix&ver=1403210&csvver=0&jsonver=2")
        self.assertEqual([m["cid"] for m in messages], ["csvinfo", "ver"])
        self.assertEqual((messages[0]["name"], messages[0]["ver"]), ("csv", 7))
        info = messages[0]["info"]
        self.assertEqual(base64.b32decode(info + "=" * (-len(info) % 8)), pack)
        self.assertEqual(messages[1]["verok"], 1)

        self.control("config", {"verok": 0, "url": "http://update.example/"})
        refused = self.game("verctrl2.php", "zlib=1&ctrl=3&csvver=7&jsonver=2")
        self.assertEqual(refused, [{"cid": "ver", "verok": 0, "url": "http://update.example/"}])

    def test_every_catalogued_request_is_answered(self):
        _, prefix = self.login()
        for script, ctrls in catalogue.SCRIPTS.items():
            for ctrl in sorted(ctrls or {5}):
                with self.subTest(script=script, ctrl=ctrl):
                    if script in catalogue.OPEN_SCRIPTS:
                        continue
                    messages = self.game(script, prefix + "ctrl=%d&msgnums=1" % ctrl)
                    self.assertNotIn("exit", [m.get("cid") for m in messages])
                    self.assertNotIn("err", [m.get("cid") for m in messages])
        self.assertEqual(self.game("buildingctrl3.php", prefix + "ctrl=99"), [{"cid": "err", "info": "unknown ctrl"}])
        status, _ = self.http("GET", BASE + "nosuch.php?ctrl=1")
        self.assertEqual(status, 404)


class ControlTest(PeerTestCase):
    def test_record_holds_decoded_requests_in_order(self):
        self.game("clanctrl.php", "zlib=1&ctrl=10&chattype=0&chat=%E4%BD%A0%20%26x&msgnums=3")
        self.game("otherctrl2.php", "zlib=1&ctrl=2", method="POST")
        record = self.control("requests", method="GET")["requests"]
        self.assertEqual([(r["seq"], r["script"], r["method"], r["ctrl"]) for r in record],
                         [(1, "clanctrl.php", "GET", 10), (2, "otherctrl2.php", "POST", 2)])
        self.assertEqual(record[0]["params"]["chat"], "你 &x")
        self.assertEqual(record[0]["raw"], "zlib=1&ctrl=10&chattype=0&chat=%E4%BD%A0%20%26x&msgnums=3")
        self.control("clear_requests")
        self.assertEqual(self.control("requests", method="GET")["requests"], [])

    def test_waiting_for_requests_is_bounded(self):
        started = time.monotonic()
        answer = self.control("requests?wait_for=1&timeout_ms=100", method="GET")
        self.assertFalse(answer["complete"])
        self.assertLess(time.monotonic() - started, 5)

        def late_request():
            self.game("rankctrl2.php", "zlib=1&ctrl=2&type=cup")

        threading.Timer(0.05, late_request).start()
        answer = self.control("requests?wait_for=1&timeout_ms=5000", method="GET")
        self.assertTrue(answer["complete"])

    def test_scripted_replies_match_script_ctrl_and_count(self):
        self.control("reply", {"script": "warctrl2.php", "ctrl": 3, "message": {"cid": "three"}})
        self.control("reply", {"script": "warctrl2.php", "message": {"cid": "any"}, "times": 2})
        self.control("reply", {"messages": [{"cid": "x"}, {"cid": "y"}]})
        self.control("reply", {"text": "not json"})
        self.control("reply", {"body_b64": base64.b64encode(b"raw bytes").decode()})
        cid = lambda messages: [m["cid"] for m in messages]  # noqa: E731
        self.assertEqual(cid(self.game("warctrl2.php", "ctrl=1")), ["any"])
        self.assertEqual(cid(self.game("warctrl2.php", "ctrl=3")), ["three"])
        self.assertEqual(cid(self.game("warctrl2.php", "ctrl=3")), ["any"])
        self.assertEqual(cid(self.game("rankctrl2.php", "ctrl=2")), ["x", "y"])
        status, body = self.http("GET", BASE + "rankctrl2.php?ctrl=2")
        self.assertEqual(framing.unframe(body), b"not json")
        status, body = self.http("GET", BASE + "rankctrl2.php?ctrl=2")
        self.assertEqual(body, b"raw bytes")
        self.assertEqual(cid(self.game("warctrl2.php", "ctrl=3")), ["exit"], "scripts used up: the game answers")

    def test_pushes_join_the_next_reply(self):
        _, prefix = self.login()
        self.control("push", {"message": {"cid": "csvinfo", "name": "csv"}})
        messages = self.game("keeplive.php", prefix + "ctrl=1")
        self.assertEqual([m["cid"] for m in messages], ["time", "csvinfo"])
        self.assertEqual([m["cid"] for m in self.game("keeplive.php", prefix + "ctrl=1")], ["time"])

    def test_pushes_into_a_login_come_before_initok(self):
        self.control("push", {"script": "vellum_userctrl5.php", "message": {"cid": "cardbaginfo"}})
        messages, _ = self.login()
        self.assertEqual([m["cid"] for m in messages][-2:], ["cardbaginfo", "initok"])

    def test_bad_control_requests_are_refused(self):
        cases = [
            ("fault", b'{"kind":"melt"}', 400),
            ("reply", b'{"script":"x.php"}', 400),
            ("reply", b"[1]", 400),
            ("reply", b"{not json", 400),
            ("nosuch", b"{}", 404),
            ("clock", b'{"advance":-60}', 400),
            ("clock", b"{}", 400),
        ]
        for action, body, status in cases:
            with self.subTest(action=action, body=body):
                self.assertEqual(self.http("POST", "/_control/" + action, body)[0], status)

    def test_reset_forgets_everything(self):
        self.login()
        self.control("reply", {"message": {"cid": "scripted"}})
        self.control("reset")
        self.assertEqual(self.control("accounts", method="GET")["accounts"], [])
        self.assertEqual(self.control("requests", method="GET")["requests"], [])
        self.assertEqual(self.login()[0][0]["cid"], "userinfo")


class ControlAccessTest(unittest.TestCase):
    """Who reaches the control interface: nobody on a player's world (no
    token given at the start), the holder of the token in tests, and no web
    page that had its own name resolve to this machine."""

    @classmethod
    def setUpClass(cls):
        cls.off = PeerServer(0)
        cls.on = PeerServer(0, control_token=TOKEN)
        for server in (cls.off, cls.on):
            threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        for server in (cls.off, cls.on):
            server.shutdown()
            server.server_close()

    def status(self, server, method, path, headers):
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
        try:
            connection.request(method, path, body=b"{}" if method == "POST" else None, headers=headers)
            return connection.getresponse().status
        finally:
            connection.close()

    def test_the_control_interface_opens_to_its_token_only_at_the_servers_own_address(self):
        token = {"Authorization": "Bearer " + TOKEN}
        wrong = {"Authorization": "Bearer " + TOKEN[:-1] + "x"}
        login = BASE + "vellum_userctrl5.php?ctrl=10&upid=1&upuid=kept"
        cases = [
            # name, server, method, path, headers (Host: the server's own unless given), status
            ("off: the accounts", "off", "GET", "/_control/accounts", token, 403),
            ("off: a reset", "off", "POST", "/_control/reset", token, 403),
            ("on: no token", "on", "GET", "/_control/accounts", {}, 403),
            ("on: a wrong token", "on", "GET", "/_control/accounts", wrong, 403),
            ("on: the token without its scheme", "on", "GET", "/_control/accounts", {"Authorization": TOKEN}, 403),
            ("on: the token", "on", "GET", "/_control/accounts", token, 200),
            ("on: the token by the name localhost", "on", "GET", "/_control/accounts",
             dict(token, Host="localhost:%d"), 200),
            ("on: the token from a foreign name", "on", "POST", "/_control/reset",
             dict(token, Host="game.example:%d"), 403),
            ("a game request", "off", "GET", login, {}, 200),
            ("a game request from a foreign name", "off", "GET", login, {"Host": "game.example:%d"}, 403),
            ("a game request for another port", "off", "GET", login, {"Host": "127.0.0.1:1"}, 403),
        ]
        for name, which, method, path, headers, status in cases:
            with self.subTest(name):
                server = getattr(self, which)
                headers = {key: value % server.port if key == "Host" and "%d" in value else value
                           for key, value in headers.items()}
                self.assertEqual(self.status(server, method, path, headers), status)
        self.assertEqual(len(list(self.off.game.accounts.all())), 1, "the refused reset forgot nothing")

    def test_only_a_server_with_its_control_on_records_the_requests(self):
        for server, recorded in [(self.off, 0), (self.on, 1)]:
            with self.subTest(on=recorded):
                server.control.clear_requests()
                self.status(server, "GET", BASE + "rankctrl2.php?ctrl=2", {})
                self.assertEqual(len(server.control.requests()[0]), recorded)


class RecordTest(unittest.TestCase):
    def test_the_record_keeps_the_newest_requests_within_its_bound(self):
        control = Control(record_bytes=1000000)
        for n in range(200):
            control.record({"script": "x.php", "raw": "d" * 50000, "params": {"detail": "d" * 50000}})
        entries, complete = control.requests(wait_for=200)
        self.assertTrue(complete, "waiting counts every request received, kept or not")
        self.assertLessEqual(sum(2 * len(entry["raw"]) for entry in entries), 1000000)
        self.assertEqual([entry["seq"] for entry in entries], list(range(201 - len(entries), 201)))
        self.assertFalse(control.requests(wait_for=201)[1])
        control.clear_requests()
        control.record({"script": "x.php", "raw": "d" * 5000000})
        self.assertEqual([entry["seq"] for entry in control.requests()[0]], [1], "the newest is kept, however large")


class SetUpTest(PeerTestCase):
    SCRIPT = "\n".join([
        "# A play script's header; plain comments and commands are not set-up.",
        "# server set-up: config {\"starter_name\": \"刘备\"}",
        "#server set-up:   config   {\"starter_base\": [[20102, 44, 44]]}",
        "wait 1  # server set-up: config {\"starter_name\": \"not a header\"}",
        "tap 1 2",
    ])

    def test_set_up_lines_steer_the_peer_as_their_posts_would(self):
        self.control("setup", {"script": self.SCRIPT})
        messages, _ = self.login()
        self.assertEqual(messages[0]["uname"], framing.wire_text("刘备"))
        self.assertEqual([(m["bid"], m["x"], m["y"]) for m in messages if m["cid"] == "building"], [(20102, 44, 44)])

    def test_a_bad_line_is_refused_by_its_number_and_what_follows_is_not_applied(self):
        after = "\n# server set-up: config {\"starter_name\": \"刘备\"}"
        cases = [
            ("no such action", "# server set-up: shutdown {}", "line 1"),
            ("not JSON", "#\n# server set-up: config {starter_name", "line 2"),
            ("not an object", "# server set-up: config [1]", "line 1"),
            ("refused by the action", "# server set-up: fault {\"kind\": \"melt\"}", "line 1: unknown fault kind"),
        ]
        for name, script, reason in cases:
            with self.subTest(name):
                self.server.reset()
                status, body = self.http("POST", "/_control/setup", json.dumps({"script": script + after}).encode())
                self.assertEqual(status, 400)
                self.assertIn(reason, json.loads(body)["error"])
                self.assertTrue(self.login()[0][0]["uname"].startswith("uid_"))

    def test_every_shipped_play_script_sets_up(self):
        folder = os.path.join(paths.DATA_DIR, "scripts")
        for name in sorted(os.listdir(folder)):
            with self.subTest(name), open(os.path.join(folder, name), encoding="utf-8") as script:
                self.server.reset()
                self.control("setup", {"script": script.read()})

    def test_play_without_a_script_names_new_players(self):
        with open(os.path.join(paths.HERE, "play-setup.txt"), encoding="utf-8") as setup:
            self.control("setup", {"script": setup.read()})
        self.assertEqual(urllib.parse.unquote(self.login()[0][0]["uname"]), "守城人")


class FaultTest(PeerTestCase):
    def body_of(self, fault, script="rankctrl2.php"):
        self.control("reply", {"script": script, "messages": [{"cid": "a"}, {"cid": "b"}]})
        self.control("fault", dict(fault, script=script))
        return self.http("GET", BASE + script + "?ctrl=2")

    def test_malformed_frames(self):
        text = framing.encode_text(framing.batch([{"cid": "a"}, {"cid": "b"}]))
        cases = [
            ({"kind": "bad_length"}, framing.bad_length_frame(text)),
            ({"kind": "huge_length", "length": 999999999}, framing.huge_length_frame(text, 999999999)),
            ({"kind": "bad_stream"}, framing.bad_stream_frame(text)),
            ({"kind": "truncated_stream"}, framing.truncated_stream_frame(text)),
            ({"kind": "not_object"}, framing.frame_text(b"[1,2,3]")),
            ({"kind": "lying_batch", "nums": 5}, framing.frame(framing.batch([{"cid": "a"}, {"cid": "b"}], 5))),
        ]
        for fault, expected in cases:
            with self.subTest(fault["kind"]):
                status, body = self.body_of(fault)
                self.assertEqual(status, 200)
                self.assertEqual(body, expected)

    def test_error_status_and_drop_leave_the_scripted_reply_waiting(self):
        status, _ = self.body_of({"kind": "status", "status": 503})
        self.assertEqual(status, 503)
        self.control("fault", {"kind": "drop"})
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionResetError)):
            self.http("GET", BASE + "rankctrl2.php?ctrl=2")
        self.assertEqual([m["cid"] for m in self.game("rankctrl2.php", "ctrl=2")], ["a", "b"])

    def test_slow_reply_waits_then_answers(self):
        self.control("fault", {"kind": "slow", "delay_ms": 200})
        started = time.monotonic()
        messages = self.game("vellum_userctrl5.php", "ctrl=2")
        self.assertGreaterEqual(time.monotonic() - started, 0.2)
        self.assertEqual(messages[-1]["cid"], "initok")

    def test_faults_are_used_up(self):
        self.control("fault", {"kind": "status", "status": 500, "times": 2})
        statuses = [self.http("GET", BASE + "rankctrl2.php?ctrl=2")[0] for _ in range(3)]
        self.assertEqual(statuses, [500, 500, 200])


class ProcessTest(unittest.TestCase):
    def test_prints_its_port_and_ends_when_stdin_closes(self):
        script = os.path.join(paths.HERE, "vellum_server.py")
        process = subprocess.Popen([sys.executable, "-B", script, "--port", "0"],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            port = int(process.stdout.readline())
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", BASE + "verctrl2.php?ctrl=1&platform=android&ver=1403210")
            body = connection.getresponse().read()
            connection.close()
            self.assertEqual(json.loads(framing.unframe(body))["cid"], "ver")
            process.stdin.close()
            self.assertEqual(process.wait(timeout=10), 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stdout.close()

    def test_the_control_interface_is_on_only_with_a_token_from_the_environment(self):
        script = os.path.join(paths.HERE, "vellum_server.py")
        cases = [("no token", None), ("a short token", "short")]
        for name, token in cases:
            with self.subTest(name):
                environment = {k: v for k, v in os.environ.items() if k != "VELLUM_CONTROL_TOKEN"}
                if token:
                    environment["VELLUM_CONTROL_TOKEN"] = token
                refused = subprocess.run([sys.executable, "-B", script, "--port", "0", "--control"], env=environment,
                                         stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
                self.assertEqual(refused.returncode, 2)
                self.assertIn("--control needs a token", refused.stderr)

        process = subprocess.Popen([sys.executable, "-B", script, "--port", "0", "--control", "--verbose"],
                                   env=dict(os.environ, VELLUM_CONTROL_TOKEN=TOKEN), stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            port = int(process.stdout.readline())
            for headers, status in [({"Authorization": "Bearer " + TOKEN}, 200), ({}, 403)]:
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                connection.request("GET", "/_control/accounts", headers=headers)
                self.assertEqual(connection.getresponse().status, status)
                connection.close()
        finally:
            process.stdin.close()
            process.wait(timeout=10)
            log = process.stderr.read().decode()
            process.stdout.close()
            process.stderr.close()
        self.assertIn("/_control/accounts", log)
        self.assertNotIn(TOKEN, log, "the token stays out of the log")

    def test_a_set_up_file_is_applied_before_serving_and_a_bad_one_ends_the_start(self):
        script = os.path.join(paths.HERE, "vellum_server.py")
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "good.txt")
            bad = os.path.join(folder, "bad.txt")
            with open(good, "w", encoding="utf-8") as out:
                out.write("# server set-up: config {\"starter_name\": \"刘备\"}\nwait 1\n")
            with open(bad, "w", encoding="utf-8") as out:
                out.write("wait 1\n# server set-up: config {oops\n")

            refused = subprocess.run([sys.executable, "-B", script, "--port", "0", "--setup", bad],
                                     stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
            self.assertEqual(refused.returncode, 2)
            self.assertIn(b"bad.txt: line 2", refused.stderr)

            process = subprocess.Popen([sys.executable, "-B", script, "--port", "0", "--setup", good],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            try:
                port = int(process.stdout.readline())
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                connection.request("GET", BASE + "vellum_userctrl5.php?zlib=1&ctrl=10&upid=1&upuid=p")
                first = framing.split(json.loads(framing.unframe(connection.getresponse().read())))[0]
                connection.close()
                self.assertEqual(first["uname"], framing.wire_text("刘备"))
            finally:
                process.stdin.close()
                process.wait(timeout=10)
                process.stdout.close()


if __name__ == "__main__":
    unittest.main()
