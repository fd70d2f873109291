"""The game side of the peer: what it answers to each request when no test
has scripted the reply. It knows only what the tests need."""

import time

import catalogue
import tutorial
import limits
from accounts import Accounts
from battles import Battles
from cards import Cards
from rewards import Rewards
from framing import base32_text

CLIENT_VERSION = 1403210


def _int(params, key, default=0):
    try:
        return int(params.get(key, default))
    except (TypeError, ValueError):
        return default


class Game:
    def __init__(self, clock=time.time):
        self._clock = clock
        self.accounts = Accounts()
        self.battles = Battles(self.accounts)
        self.cards = Cards(self.accounts, self.player_level)
        self.rewards = Rewards(self.accounts, self.battles)
        self.packs = {}  # "csv" / "json" -> (version, bytes)
        self.version_ok = True
        self.update_url = ""

    def player_level(self, account):
        """The account's player level, as its rewards record keeps it."""
        return self.rewards.record(account)["level"]

    def now(self):
        return int(self._clock())

    def set_pack(self, name, version, data):
        self.packs[name] = (version, data)

    def session_of(self, params):
        return self.accounts.session(_int(params, "uid"), _int(params, "sid"), params.get("handle", ""))

    def handle(self, script, ctrl, params):
        """The messages answering one catalogued request."""
        if script in catalogue.OPEN_SCRIPTS:
            if script == "verctrl2.php":
                return self._version(ctrl, params)
            return self._user(ctrl, params)
        account = self.session_of(params)
        if account is None:
            return [{"cid": "exit"}]
        msgnums = _int(params, "msgnums", -1)
        if msgnums > account.msgnums:
            account.msgnums = msgnums
        if script == "keeplive.php":
            return [{"cid": "time", "curtime": self.now()}]
        first_start = tutorial.handle(account, script, ctrl, params)
        if first_start is not None:
            return first_start
        reward = self.rewards.handle(account, script, ctrl, params)
        if reward is not None:
            return reward
        battle = self.battles.handle(account, script, ctrl, params, self.now())
        if battle is not None:
            return battle
        cards = self.cards.handle(account, script, ctrl, params)
        if cards is not None:
            return cards
        return self._apply(account, script, ctrl, params) or []

    def _version(self, ctrl, params):
        messages = []
        if ctrl == 3:
            stored = {"csv": _int(params, "csvver"), "json": _int(params, "jsonver")}
            for name in ("csv", "json"):
                if name in self.packs and self.packs[name][0] > stored[name]:
                    version, data = self.packs[name]
                    messages.append({"cid": "csvinfo", "ver": version, "name": name,
                                     "info": base32_text(data)})
        messages.append({"cid": "ver", "verok": 1 if self.version_ok else 0, "url": self.update_url})
        return messages

    def _user(self, ctrl, params):
        if ctrl == 2:
            account = self._new_account()
        elif ctrl == 10:
            upid, upuid = _int(params, "upid"), params.get("upuid", "")
            account = self.accounts.find_platform(upid, upuid) or self._new_account(upid, upuid)
            if params.get("upuname"):
                account.uname = params["upuname"]
        else:
            return []
        account.new_session()
        messages = account.login_messages(self.now())
        messages = messages[:-1] + self.battles.login_messages(account) + self.cards.login_messages(account) + \
            messages[-1:]
        return self.rewards.amend_login(account, messages)

    def _new_account(self, upid=0, upuid=""):
        account = self.accounts.create(upid, upuid)
        self.battles.on_new_account(account)
        return account

    def _apply(self, account, script, ctrl, params):
        """Keeps the base in step with the few requests that reshape it, so
        that a second login reflects them."""
        x, y = _int(params, "x"), _int(params, "y")
        if script == "buildingctrl3.php" and ctrl == 1:
            if not limits.allows(account.buildings, _int(params, "bid")):
                return [{"cid": "err", "info": "the town hall allows no more of this kind"}]
            account.buildings.append({"bid": _int(params, "bid"), "x": x, "y": y})
        elif script == "buildingctrl3.php" and ctrl == 7:
            building = account.building_at(x, y)
            if building is not None:
                building["bid"] = _int(params, "bid") + 1
        elif script == "buildingctrl3.php" and ctrl == 16:
            # A cancelled upgrade: the level below again.
            building = account.building_at(x, y)
            if building is not None:
                building["bid"] = _int(params, "bid") - 1
        elif script == "buildingctrl3.php" and ctrl == 9:
            building = account.building_at(x, y)
            if building is not None:
                account.buildings.remove(building)
        elif script == "buildingctrl2.php" and ctrl == 2:
            building = account.building_at(_int(params, "bx"), _int(params, "by"))
            if building is not None:
                building["x"], building["y"] = _int(params, "ex"), _int(params, "ey")
        elif script == "otherctrl2.php" and ctrl == 4 and params.get("uname"):
            account.uname = params["uname"]
