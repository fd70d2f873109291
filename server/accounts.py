"""Player accounts: the name, gems, session, base and army of each."""

import json
import secrets

import army
import economy
import tutorial
from battles import housing_message
from framing import wire_text

# The base of an account made with the tutorial finished (the server's
# "finished_tutorial"): (building id, tile x, tile y), tiles 1-based as they
# travel. Ids are kind x 100 + level. A new player's base is
# tutorial.FIRST_START_BASE.
STARTER_BASE = [
    (20101, 44, 44),  # town hall
    (20201, 38, 44),  # worker hut
    (20301, 50, 44),  # grain field
    (20401, 50, 50),  # grain storage
    (20501, 44, 50),  # gold mine
    (20601, 38, 50),  # gold storage
]

STARTER_GEMS = 500


# What a town hall holds when nothing says otherwise (a base a test or the
# set-up names without its stores), within its size.
TOWN_HALL_STORES = 500


def _building_fields(bid):
    """A building's stores and production by its row of the building table;
    a town hall holds some of each money."""
    fields = {"maxres": 0, "currestime": 0, "timeres": 0,
              "storegold": 0, "storeoil": 0, "maxstoregold": 0, "maxstoreoil": 0}
    fields.update(economy.capacity_fields(bid))
    if bid // 100 == 201:
        fields.update(storegold=min(TOWN_HALL_STORES, fields["maxstoregold"]),
                      storeoil=min(TOWN_HALL_STORES, fields["maxstoreoil"]))
    return fields


def store_fields(building):
    """A building's stores as the client receives them: its kind's defaults,
    then what the building itself says."""
    fields = _building_fields(building["bid"])
    fields.update({key: value for key, value in building.items() if key in fields})
    return fields


def building_message(building, now):
    """A building as a login sends it: a running job with what it has left
    now (the client counts down from the moment the record arrives); a
    producer's uncollected production counted from its last harvest."""
    message = {"cid": "building", "state": 2, "lasttime": 0, "curtime": 0}
    message.update(_building_fields(building["bid"]))
    message.update({key: value for key, value in building.items() if key != "restart"})
    if message["state"] == economy.BUILDING:
        message.update(lasttime=economy.seconds_left(building, now), curtime=now)
    if "restart" in building and message["state"] == 2:
        message["currestime"] = max(0, now - int(building["restart"]))
    return message


def _starter_building(entry):
    """A building of a starter base: (bid, x, y), then for a store what it
    holds and how much it can hold: storegold, storeoil, maxstoregold,
    maxstoreoil, each optional."""
    building = {"bid": entry[0], "x": entry[1], "y": entry[2]}
    for field, value in zip(("storegold", "storeoil", "maxstoregold", "maxstoreoil"), entry[3:7]):
        building[field] = value
    return building


class Account:
    # What the world file keeps of an account besides its columns, base and
    # troop housings (as JSON in the row's "fields").
    KEPT_FIELDS = ("barracks", "lab", "refundable", "tutorial_step", "check_in_day", "check_in_info",
                   "check_in_first")

    def __init__(self, uid, upid=0, upuid="", uname="", base=None, gems=STARTER_GEMS, tutorial_step=0):
        self.uid = uid
        self.upid = upid
        self.upuid = upuid
        self.sid = 0
        self.handle = secrets.token_hex(8)
        # Without a name the client asks the player for one (the creation form).
        self.uname = uname or "uid_%d" % uid
        self.gems = gems
        self.msgnums = 0
        self.buildings = [_starter_building(entry) for entry in (base or tutorial.FIRST_START_BASE)]
        # The tutorial's step as the client last posted it; 999 when finished.
        self.tutorial_step = tutorial_step
        # The seven-day check-in: today's day index, a bit per day taken and
        # the calendar day of day 0 (None until the check-in first counts it).
        self.check_in_day = 0
        self.check_in_info = 0
        self.check_in_first = None
        # Soldiers per troop housing, by housing index: (unit id, count).
        self.housings = []
        # Training queues by barracks index, the laboratory (army.py).
        self.barracks = {}
        self.lab = None
        # Gems, gold and grain the barracks screen may still refund: what the
        # units taken out of the queues and not housed are worth (army.py).
        self.refundable = [0, 0, 0]

    def new_session(self):
        self.sid = secrets.randbelow(2**31 - 1) + 1

    def building_at(self, x, y):
        for building in self.buildings:
            if building["x"] == x and building["y"] == y:
                return building
        return None

    def login_messages(self, now):
        """The answer to a login: the record, every building, "initok" last."""
        messages = [{
            "cid": "userinfo", "uid": self.uid, "sessionid": self.sid,
            "curlevel": 1, "exp": 0, "cup": 0, "gem": self.gems, "vip": 0,
            "msgnums": self.msgnums, "zyvalue": self.tutorial_step, "lastlogintime": "",
            "uname": wire_text(self.uname), "handle": self.handle,
            "prottime": 0, "curtime": now, "lifeday": 0, "days": self.check_in_day,
        }]
        for building in self.buildings:
            messages.append(building_message(building, now))
        messages += [housing_message("troophousinginfo", index, soldiers)
                     for index, soldiers in enumerate(self.housings)]
        messages += tutorial.login_messages(self)
        messages += army.login_messages(self, now)
        messages.append({"cid": "initok"})
        return messages

    def describe(self):
        return {"uid": self.uid, "sid": self.sid, "handle": self.handle,
                "upid": self.upid, "upuid": self.upuid, "uname": self.uname,
                "gem": self.gems, "msgnums": self.msgnums, "zyvalue": self.tutorial_step,
                "days": self.check_in_day, "checkin": self.check_in_info,
                "buildings": [dict(b) for b in self.buildings]}


class Accounts:
    def __init__(self):
        self._by_uid = {}
        self._next_uid = 10001
        # The name new accounts start with ("" for the default "uid_N").
        self.starter_name = ""
        # The buildings new accounts start with, (bid, x, y) each and maybe a
        # store's contents and size (see _starter_building); None for the
        # first-start base (or STARTER_BASE once the tutorial is finished).
        self.starter_base = None
        # New accounts start with the tutorial finished (step 999), or at
        # this step of it.
        self.finished_tutorial = False
        self.starter_step = 0
        # The gems new accounts start with.
        self.starter_gems = STARTER_GEMS

    def create(self, upid=0, upuid=""):
        base = self.starter_base or (STARTER_BASE if self.finished_tutorial else None)
        step = tutorial.FINISHED if self.finished_tutorial else self.starter_step
        account = Account(self._next_uid, upid, upuid, self.starter_name, base, self.starter_gems, step)
        if self.finished_tutorial:
            account.check_in_day = tutorial.CHECK_IN_DAYS  # its first week is over too
        self._next_uid += 1
        self._by_uid[account.uid] = account
        return account

    def by_uid(self, uid):
        return self._by_uid.get(uid)

    def find_platform(self, upid, upuid):
        for account in self._by_uid.values():
            if account.upid == upid and account.upuid == upuid:
                return account
        return None

    def session(self, uid, sid, handle):
        """The account a credential prefix names, or None."""
        account = self._by_uid.get(uid)
        if account is None or account.sid == 0:
            return None
        if account.sid != sid or not secrets.compare_digest(account.handle, handle):
            return None
        return account

    def all(self):
        return list(self._by_uid.values())

    # Storage

    def rows(self):
        tables = {"world": {("next_uid",): (str(self._next_uid),)}, "accounts": {}, "buildings": {}, "housings": {}}
        for account in self._by_uid.values():
            fields = {name: getattr(account, name) for name in Account.KEPT_FIELDS}
            tables["accounts"][(account.uid,)] = (account.upid, account.upuid, account.uname, account.gems,
                                                  account.msgnums, account.sid, account.handle, _json(fields))
            for slot, building in enumerate(account.buildings):
                rest = {key: value for key, value in building.items() if key not in ("bid", "x", "y")}
                tables["buildings"][(account.uid, slot)] = (building["bid"], building["x"], building["y"],
                                                            _json(rest))
            for slot, soldiers in enumerate(account.housings):
                tables["housings"][(account.uid, slot)] = (_json([list(s) for s in soldiers]),)
        return tables

    def restore(self, tables):
        self._by_uid = {}
        for (uid,), (upid, upuid, uname, gems, msgnums, sid, handle, fields) in sorted(tables["accounts"].items()):
            account = Account(uid, upid, upuid, uname)
            account.buildings = []
            account.gems, account.msgnums, account.sid, account.handle = gems, msgnums, sid, handle
            for name, value in json.loads(fields).items():
                if name in Account.KEPT_FIELDS:
                    setattr(account, name, value)
            self._by_uid[uid] = account
        for (uid, _), (bid, x, y, rest) in sorted(tables["buildings"].items()):
            if uid in self._by_uid:
                building = {"bid": bid, "x": x, "y": y}
                building.update(json.loads(rest))
                self._by_uid[uid].buildings.append(building)
        for (uid, _), (soldiers,) in sorted(tables["housings"].items()):
            if uid in self._by_uid:
                self._by_uid[uid].housings.append([tuple(s) for s in json.loads(soldiers)])
        stored = tables["world"].get(("next_uid",))
        self._next_uid = max([int(stored[0]) if stored else 10001] + [uid + 1 for uid in self._by_uid])


def _json(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
