"""The HTTP side of the server: game requests under the base path, the
control interface (for tests) under /_control/."""

import base64
import hmac
import json
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

import catalogue
import framing
import script_setup
from control import FAULT_KINDS, RECORD_BYTES, Control
from game import Game
from storage import Storage

CONTROL_PATH = "/_control/"
MAX_BODY_BYTES = 16 * 1024 * 1024


class PeerServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port=0, verbose=False, storage=None, control_token=None):
        """`storage`: the world kept (a fresh one in memory when None);
        `control_token`: the control interface is on for requests that carry
        it (off when None), and the game requests are recorded."""
        self.storage = storage or Storage()
        super().__init__(("127.0.0.1", port), PeerHandler)
        self.verbose = verbose
        self.game = Game(storage=self.storage)
        self.game_lock = threading.Lock()
        self.closed = False
        self.control_token = control_token.encode("utf-8") if control_token is not None else None
        self.control = Control(RECORD_BYTES if control_token is not None else 0)
        self.hosts = {"127.0.0.1:%d" % self.port, "localhost:%d" % self.port}
        if self.port == 80:
            self.hosts |= {"127.0.0.1", "localhost"}

    @property
    def port(self):
        return self.server_address[1]

    def close_world(self):
        """Waits for the request being answered, then lets the world go; a
        request after that is answered 500."""
        with self.game_lock:
            self.closed = True
            self.storage.close()

    def reset(self):
        with self.game_lock:
            self.storage.commit({})
            self.game = Game(storage=self.storage)
        self.control.reset()

    def answer(self, script, ctrl, params):
        """The game's answer to one request, kept before it goes out; a
        request that fails changes nothing (None)."""
        with self.game_lock:
            if self.closed:
                return None
            try:
                messages = self.game.handle(script, ctrl, params)
                self.game.commit()
                return messages
            except Exception as failure:  # noqa: BLE001 - any fault of one request
                print("vellum_server: %s ctrl %s failed: %r" % (script, ctrl, failure), file=sys.stderr)
                self.game.roll_back()
                return None

    def stop_soon(self):
        threading.Thread(target=self.shutdown, daemon=True).start()

    def set_up(self, script_text):
        """Applies the set-up lines of a play script; a bad line is refused
        with its number, and nothing after it is applied."""
        for number, action, request in script_setup.set_up_lines(script_text):
            try:
                self.apply(action, request)
            except (_BadRequest, ValueError, TypeError, KeyError) as refusal:
                raise script_setup.SetUpError("line %d: %s" % (number, refusal)) from None

    def apply(self, action, request):
        """One posted control action; False when there is no such action."""
        control = self.control
        if action == "reply":
            control.add_reply(request, _reply_payload(request))
        elif action == "fault":
            if request.get("kind") not in FAULT_KINDS:
                raise _BadRequest("unknown fault kind")
            control.add_fault(request)
        elif action == "push":
            control.add_push(request, _messages_of(request))
        elif action == "clear_requests":
            control.clear_requests()
        elif action == "pack":
            with self.game_lock:
                self.game.set_pack(str(request["name"]), int(request["ver"]), base64.b64decode(request["data_b64"]))
        elif action == "config":
            with self.game_lock:
                self.game.version_ok = bool(request.get("verok", self.game.version_ok))
                self.game.update_url = str(request.get("url", self.game.update_url))
                accounts = self.game.accounts
                accounts.starter_name = str(request.get("starter_name", accounts.starter_name))
                accounts.finished_tutorial = bool(request.get("finished_tutorial", accounts.finished_tutorial))
                accounts.starter_step = int(request.get("starter_step", accounts.starter_step))
                accounts.starter_gems = int(request.get("starter_gems", accounts.starter_gems))
                if "starter_base" in request:
                    accounts.starter_base = [tuple(int(v) for v in b[:7]) for b in request["starter_base"]]
        elif action == "opponent":
            with self.game_lock:
                self.game.battles.set_opponent(request)
        elif action == "army":
            with self.game_lock:
                self.game.battles.set_army(request)
        elif action == "cards":
            with self.game_lock:
                self.game.cards.set_up(request)
        elif action == "rewards":
            with self.game_lock:
                self.game.rewards.set_up(request)
        elif action == "clock":
            self._set_clock(request)
        elif action == "setup":
            self.set_up(str(request["script"]))
            return True
        elif action == "reset":
            self.reset()
        elif action == "shutdown":
            self.stop_soon()
        else:
            return False
        with self.game_lock:
            self.game.commit()
        return True


    def _set_clock(self, request):
        """Stops or restarts the game's clock, then moves it on."""
        if "advance" not in request and "stopped" not in request:
            raise _BadRequest("a clock change needs advance or stopped")
        seconds = int(request.get("advance", 0))
        if seconds < 0:
            raise _BadRequest("the clock only moves on")
        with self.game_lock:
            if "stopped" in request:
                self.game.stop_clock(bool(request["stopped"]))
            self.game.advance_clock(seconds)


class _BadRequest(Exception):
    pass


def _decode_params(raw):
    return dict(parse_qsl(raw, keep_blank_values=True, errors="replace"))


def _ctrl_of(params):
    try:
        return int(params.get("ctrl", ""))
    except ValueError:
        return None


def _reply_payload(fields):
    """What a scripted reply sends: messages (framed, batched when several),
    a text (framed as it stands) or a body (sent byte for byte)."""
    if "message" in fields:
        return ("messages", framing.split(fields["message"]))
    if "messages" in fields and isinstance(fields["messages"], list):
        return ("messages", list(fields["messages"]))
    if "text" in fields:
        return ("body", framing.frame_text(str(fields["text"]).encode("utf-8")))
    if "body_b64" in fields:
        return ("body", base64.b64decode(fields["body_b64"]))
    raise _BadRequest("a reply needs message, messages, text or body_b64")


def _messages_of(fields):
    if "message" in fields:
        return [fields["message"]]
    if isinstance(fields.get("messages"), list):
        return list(fields["messages"])
    raise _BadRequest("a push needs message or messages")


def _with_pushes(messages, pushed):
    """Pushed messages join the reply; a base's closing "initok" stays last."""
    if messages and messages[-1].get("cid") == "initok":
        return messages[:-1] + pushed + messages[-1:]
    return messages + pushed


def _malformed_body(fault, messages):
    kind = fault["kind"]
    if kind == "not_object":
        return framing.frame_text(b"[1,2,3]")
    if kind == "lying_batch":
        nums = int(fault.get("nums", len(messages) + 2))
        return framing.frame(framing.batch(messages, nums))
    text = framing.encode_text(framing.reply_object(messages) if messages else framing.batch([]))
    if kind == "bad_length":
        return framing.bad_length_frame(text)
    if kind == "huge_length":
        return framing.huge_length_frame(text, int(fault.get("length", 2147483647)))
    if kind == "bad_stream":
        return framing.bad_stream_frame(text)
    return framing.truncated_stream_frame(text)


class PeerHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "VellumServer/1"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if self.server.verbose:
            super().log_message(format, *args)

    def do_GET(self):
        self._route("GET")

    def do_POST(self):
        self._route("POST")

    def _route(self, method):
        parts = urlsplit(self.path)
        if (self.headers.get("Host") or "").lower() not in self.server.hosts:
            # A web page that had a name resolve to 127.0.0.1 sends its own name.
            self._send(403, b"not this server's address", "text/plain")
            return
        try:
            body = self._read_body()
        except _BadRequest as refusal:
            self._send(400, str(refusal).encode(), "text/plain")
            return
        if parts.path.startswith(CONTROL_PATH):
            self._control(method, parts.path[len(CONTROL_PATH):], parts.query, body)
        elif parts.path.startswith(catalogue.BASE_PATH):
            raw = parts.query if method == "GET" else body.decode("utf-8", "replace")
            self._game(method, parts.path[len(catalogue.BASE_PATH):], raw)
        else:
            self._send(404, b"not found")

    def _read_body(self):
        try:
            length = int(self.headers.get("Content-Length") or 0)
        except ValueError:
            raise _BadRequest("bad Content-Length") from None
        if length > MAX_BODY_BYTES or length < 0:
            raise _BadRequest("body too large")
        return self.rfile.read(length) if length else b""

    def _send(self, status, body, content_type="application/octet-stream"):
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (time-out or cancel)

    # Game requests

    def _game(self, method, script, raw):
        params = _decode_params(raw)
        ctrl = _ctrl_of(params)
        control = self.server.control
        control.record({"script": script, "method": method, "ctrl": ctrl,
                        "params": params, "raw": raw})

        fault = control.take_fault(script, ctrl)
        if fault is not None and fault["kind"] == "drop":
            self._drop()
            return
        if fault is not None and fault["kind"] == "status":
            self._send(int(fault.get("status", 500)), b"server error", "text/plain")
            return
        if fault is not None and fault["kind"] == "slow":
            time.sleep(max(0, int(fault.get("delay_ms", 0))) / 1000.0)
            fault = None

        scripted = control.take_reply(script, ctrl)
        if scripted is not None and scripted[0] == "body":
            self._send(200, scripted[1])
            return
        if scripted is not None:
            messages = scripted[1]
        elif not catalogue.is_known(script):
            self._send(404, b"unknown script", "text/plain")
            return
        elif not catalogue.accepts(script, ctrl):
            messages = [{"cid": "err", "info": "unknown ctrl"}]
        else:
            messages = self.server.answer(script, ctrl, params)
            if messages is None:
                self._send(500, b"server error", "text/plain")
                return
        messages = _with_pushes(messages, control.take_pushes(script, ctrl))

        if fault is not None:
            self._send(200, _malformed_body(fault, messages))
        else:
            self._send(200, framing.frame(framing.reply_object(messages) if messages else framing.batch([])))

    def _drop(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    # Control interface

    def _control_refusal(self):
        """Why a control request is refused, None when it may go on."""
        token = self.server.control_token
        if token is None:
            return "the control interface is off"
        given = self.headers.get("Authorization") or ""
        scheme, _, value = given.partition(" ")
        if scheme != "Bearer" or not hmac.compare_digest(value.strip().encode("utf-8"), token):
            return "the control interface needs its token"
        return None

    def _control(self, method, action, query, body):
        refusal = self._control_refusal()
        if refusal is not None:
            self._send(403, framing.encode_text({"error": refusal}), "application/json")
            return
        try:
            request = json.loads(body) if body else {}
            if not isinstance(request, dict):
                raise _BadRequest("the body must be a JSON object")
            request.update(_decode_params(query))
            answer = self._control_action(method, action, request)
        except (_BadRequest, ValueError, TypeError, KeyError) as refusal:
            self._send(400, framing.encode_text({"error": str(refusal)}), "application/json")
            return
        if answer is None:
            self._send(404, framing.encode_text({"error": "no such control"}), "application/json")
            return
        self._send(200, framing.encode_text(answer), "application/json")

    def _control_action(self, method, action, request):
        server, control = self.server, self.server.control
        if action == "requests" and method == "GET":
            entries, complete = control.requests(int(request.get("wait_for", 0)), int(request.get("timeout_ms", 0)))
            return {"requests": entries, "complete": complete}
        if action == "accounts" and method == "GET":
            with server.game_lock:
                game = server.game
                return {"accounts": [dict(account.describe(), **game.cards.describe(account))
                                     for account in game.accounts.all()]}
        if action == "clans" and method == "GET":
            with server.game_lock:
                return {"clans": server.game.clans.describe()}
        if method != "POST" or not server.apply(action, request):
            return None
        return {"ok": True}
