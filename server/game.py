"""The game side of the server: what it answers to each request (unless a
test has scripted the reply)."""

import time

import answers
import army
import catalogue
import economy
import tutorial
import limits
import tables
from accounts import Accounts, store_fields
from battles import Battles
from cards import Cards
from clans import Clans
from rewards import Rewards
from framing import base32_text
from params import int_param
from storage import Storage

CLIENT_VERSION = 1403210


class Game:
    def __init__(self, clock=time.time, storage=None):
        tables.check()  # a table it needs missing or malformed stops it here
        self._clock = clock
        self._clock_moved = 0     # seconds a test moved the clock on
        self._clock_stopped = None  # the clock's reading where a test stopped it
        self.accounts = Accounts()
        self.battles = Battles(self.accounts)
        self.cards = Cards(self.accounts, self.player_level)
        self.clans = Clans(self.accounts, lambda account: self._record(account), lambda account: self._standing(account))
        self.rewards = Rewards(self.accounts, self.battles)
        self.rewards.cards = self.cards
        self.rewards.clock = self.cards.clock = self.now
        self.answers = answers.Answers()
        self.economy = economy.Economy(store_fields, self._add_exp)
        self.battles.economy = self.economy
        self.battles.cups = self.rewards
        self.packs = {}  # "csv" / "json" -> (version, bytes)
        self.version_ok = True
        self.update_url = ""
        self.storage = storage or Storage()
        self._restore(self.storage.load())

    # Storage: the parts of the world that a commit keeps

    def _parts(self):
        return [self.accounts, self.battles, self.cards, self.clans, self.rewards, self.answers]

    def _restore(self, tables):
        for part in self._parts():
            part.restore(tables)

    def commit(self):
        """Keeps what the last request changed; the answer goes out after."""
        tables = {}
        for part in self._parts():
            for table, rows in part.rows().items():
                tables.setdefault(table, {}).update(rows)
        self.storage.commit(tables)

    def roll_back(self):
        """Forgets what a failed request half changed: the world as last kept."""
        self._restore(self.storage.load())

    def _add_exp(self, account, amount):
        if amount > 0:
            self.rewards.add_exp(account, amount)

    def player_level(self, account):
        """The account's player level, as its rewards record keeps it."""
        return self.rewards.record(account)["level"]

    def now(self):
        reading = int(self._clock()) if self._clock_stopped is None else self._clock_stopped
        return reading + self._clock_moved

    # For tests of what time does

    def advance_clock(self, seconds):
        """Moves the game's clock on."""
        self._clock_moved += seconds

    def stop_clock(self, stopped):
        """Stops the clock where it stands (only advance_clock moves it then),
        or lets it run on from there."""
        if stopped and self._clock_stopped is None:
            self._clock_stopped = int(self._clock())
        elif not stopped and self._clock_stopped is not None:
            self._clock_moved += self._clock_stopped - int(self._clock())
            self._clock_stopped = None

    def set_pack(self, name, version, data):
        self.packs[name] = (version, data)

    def session_of(self, params):
        return self.accounts.session(int_param(params, "uid"), int_param(params, "sid"), params.get("handle", ""))

    def handle(self, script, ctrl, params):
        """The messages answering one catalogued request."""
        if script in catalogue.OPEN_SCRIPTS:
            if script == "verctrl2.php":
                return self._version(ctrl, params)
            return self._user(ctrl, params)
        account = self.session_of(params)
        if account is None:
            return [{"cid": "exit"}]
        number = answers.message_number(params)
        if number is None:
            return self._answer(account, script, ctrl, params)
        kept = self.answers.kept(account, number, script, params)
        if kept is not None:
            return kept  # sent again: answered as before, applied once
        account.msgnums = max(account.msgnums, number)
        messages = self._answer(account, script, ctrl, params)
        self.answers.keep(account, number, script, params, messages)
        return messages

    def _answer(self, account, script, ctrl, params):
        """What a request of a logged-in account does and answers."""
        if script == "keeplive.php":
            return [{"cid": "time", "curtime": self.now()}]
        first_start = tutorial.handle(account, script, ctrl, params)
        if first_start is not None:
            return first_start
        met = self._meet(account, script, ctrl, params)
        if met is not None:
            return met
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
            stored = {"csv": int_param(params, "csvver"), "json": int_param(params, "jsonver")}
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
            upid, upuid = int_param(params, "upid"), params.get("upuid", "")
            account = self.accounts.find_platform(upid, upuid) or self._new_account(upid, upuid)
            if params.get("upuname"):
                account.uname = params["upuname"]
        else:
            return []
        account.new_session()
        return self._record(account)

    def _record(self, account):
        """The account's whole record, as a login answers it."""
        self.economy.settle(account, self.now())
        messages = account.login_messages(self.now())
        messages = (messages[:-1] + self.battles.login_messages(account) + self.cards.login_messages(account)
                    + self.clans.login_messages(account) + messages[-1:])
        return self.rewards.amend_login(account, messages)

    def _standing(self, account):
        """An account's level and trophies, as its record keeps them."""
        record = self.rewards.record(account)
        return record["level"], record["cup"]

    def _meet(self, account, script, ctrl, params):
        """Clans, chat and rankings, and visits to the ranking's fixture players."""
        if script == "warctrl2.php" and ctrl == 4:
            return self.clans.fixture_visit(int_param(params, "destuid"))
        return self.clans.handle(account, script, ctrl, params)

    def _new_account(self, upid=0, upuid=""):
        account = self.accounts.create(upid, upuid)
        self.battles.on_new_account(account)
        return account

    def _apply(self, account, script, ctrl, params):
        """Keeps the base and the money in step with the requests that change
        them, so that a second login reflects them."""
        x, y, now = int_param(params, "x"), int_param(params, "y"), self.now()
        building = account.building_at(x, y)
        if script == "buildingctrl3.php":
            return self._building_job(account, ctrl, params, building, now)
        if script == "buildingctrl2.php" and ctrl == 2:
            moved = account.building_at(int_param(params, "bx"), int_param(params, "by"))
            if moved is not None:
                moved["x"], moved["y"] = int_param(params, "ex"), int_param(params, "ey")
        elif script == "buildingctrl2.php" and ctrl == 4 and building is not None:
            self.economy.harvest(account, building, now, int_param(params, "restime"))
        elif script == "buildingctrl2.php" and ctrl == 12:
            for money in (economy.GEMS, economy.GOLD, economy.GRAIN):
                self.economy.pay(account, money, max(0, int_param(params, "m%d" % money)))
        elif script == "buildingctrl2.php" and ctrl == 15:
            army.credit(account, params, self.economy.gain)
        elif script == "buildingctrl2.php" and ctrl in (13, 14):
            gems = self.economy.pay(account, economy.GEMS, max(0, int_param(params, "gem")))
            self.economy.gain(account, economy.GOLD if ctrl == 13 else economy.GRAIN, economy.gems_to_money(gems))
        elif script == "buildingctrl2.php" and ctrl == 10:
            army.keep_barrack(account, params, now)
        elif script == "soldierupgradectrl.php" and ctrl == 3:
            army.keep_research(account, params, now)
        elif script == "otherctrl2.php" and ctrl == 4 and params.get("uname"):
            account.uname = params["uname"]
        return None

    def _building_job(self, account, ctrl, params, building, now):
        jobs = self.economy
        if ctrl == 1:
            bid = int_param(params, "bid")
            if not limits.allows(account.buildings, bid):
                return [{"cid": "err", "info": "the town hall allows no more of this kind"}]
            jobs.place(account, bid, int_param(params, "x"), int_param(params, "y"), now)
        elif building is None:
            return None
        elif ctrl == 7:
            jobs.upgrade(account, building, now)
        elif ctrl == 16:
            jobs.cancel(account, building, now)
        elif ctrl == 9:
            jobs.remove(account, building, now)
        elif ctrl in (3, 8):
            jobs.finish(account, building, now, for_gems=ctrl == 8)
        return None
