"""Money and building jobs as the server keeps them, priced from the project's
building table (data/tables/build.csv): what a placement, an upgrade, an
obstacle's removal or a finish for gems costs, how long a job runs, what the
stores hold and the producers make. Gold and grain live in the base's stores
(each building's `storegold` / `storeoil`), gems on the account; a payment
never takes more than there is."""

import math
import struct

import tables

GEMS, GOLD, GRAIN = 0, 1, 2
# The money of a price as the client names it; any other word is gold.
PRICE_MONEY = {"Diamonds": GEMS, "Gold": GOLD, "Elixir": GRAIN}
PRODUCED_MONEY = {"Gold": GOLD, "Elixir": GRAIN}

WORKING, BUILDING = 2, 1
# The client's twins: FIRST_WORKER_HUT in LogicInfoConstruction.cpp (each
# further hut costs the first one's price times the huts there are),
# OBSTACLE_FIRST in BuildingIds.h, the gem rules in MoneyRules.cpp.
FIRST_WORKER_HUT = 20201
OBSTACLE_FIRST = 90000
SECONDS_PER_GEM = 240
GEM_EXPONENT = 1.3333333730697632
STORE_FIELD = {GOLD: "storegold", GRAIN: "storeoil"}

NUMBERS = ("BuildTimeD", "BuildTimeH", "BuildTimeM", "BuildCost", "MaxStoredGold", "MaxStoredElixir",
           "ResourceMax", "ResourcePerHour", "Exp")


class Row:
    """One building id's row: its price, job time, stores and production."""

    def __init__(self, row):
        self.id = row["ID"]
        self.money = PRICE_MONEY.get(row["BuildResource"], GOLD)
        self.cost = max(0, row["BuildCost"])
        seconds = row["BuildTimeD"] * 86400 + row["BuildTimeH"] * 3600 + row["BuildTimeM"] * 60
        self.seconds = min(max(0, seconds), tables.INT_MAX)
        self.produces = PRODUCED_MONEY.get(row["ProducesResource"])
        self.resource_max = max(0, row["ResourceMax"])
        self.per_hour = max(0, row["ResourcePerHour"])
        self.max_gold = 0 if self.produces else max(0, row["MaxStoredGold"])
        self.max_grain = 0 if self.produces else max(0, row["MaxStoredElixir"])
        self.exp = max(0, row["Exp"])


@tables.derived
def rows():
    """Building id -> its Row, from the building table (ids above 0)."""
    found = tables.read("build.csv", "ID", NUMBERS, ("BuildResource", "ProducesResource"))
    return {row["ID"]: Row(row) for row in found if row["ID"] > 0}


def seconds_left(building, now):
    """What a running job has left now: its length from its start, never
    more than its length (a clock set back)."""
    length = max(0, int(building.get("lasttime", 0)))
    return max(0, min(length, int(building.get("curtime", 0)) + length - now))


def gems_for_seconds(seconds):
    """What finishing a job of this many seconds costs, as the client counts it."""
    return 0 if seconds <= 0 else -(-seconds // SECONDS_PER_GEM)


def _single(value):
    """A double rounded to single precision, as the client holds it."""
    return struct.unpack("f", struct.pack("f", value))[0] if value < 3.4e38 else math.inf


def gems_to_money(gems):
    """The gold or grain a purchase of this many gems brings, as the client
    counts it (in single precision)."""
    return 0 if gems <= 0 else math.ceil(_single(float(gems) ** GEM_EXPONENT * 200.0))


def capacity_fields(bid):
    """A building's store and production sizes at its level."""
    row = rows().get(bid)
    if row is None:
        return {}
    fields = {"maxstoregold": row.max_gold, "maxstoreoil": row.max_grain}
    if row.produces is not None:
        fields.update(maxres=row.resource_max, timeres=row.per_hour)
    return fields


def total(buildings, money):
    return sum(int(b.get(STORE_FIELD[money], 0)) for b in buildings)


def spread_gain(buildings, money, amount, store_fields):
    """Fills the stores in base order, each up to its size, as the client does."""
    field = STORE_FIELD[money]
    size = "max" + field
    for building in buildings:
        if amount <= 0:
            return
        fields = store_fields(building)
        room = fields[size] - fields[field]
        if room <= 0:
            continue
        added = min(room, amount)
        building[field] = fields[field] + added
        building[size] = fields[size]
        amount -= added


def spread_loss(buildings, money, amount):
    """Empties the stores in base order; returns what was taken."""
    field = STORE_FIELD[money]
    taken = 0
    for building in buildings:
        if amount <= 0:
            break
        stored = int(building.get(field, 0))
        if stored <= 0:
            continue
        part = min(stored, amount)
        building[field] = stored - part
        taken += part
        amount -= part
    return taken


class Economy:
    """The money side of the base requests; `store_fields` gives a
    building's stores with its kind's defaults."""

    def __init__(self, store_fields, add_exp):
        self.store_fields = store_fields
        self.add_exp = add_exp

    def pay(self, account, money, amount):
        """Takes up to amount; what a short account cannot pay is forgiven,
        the client having checked the price against what it shows."""
        if amount <= 0:
            return 0
        if money == GEMS:
            taken = min(account.gems, amount)
            account.gems -= taken
            return taken
        for building in account.buildings:
            for field, value in self.store_fields(building).items():
                building.setdefault(field, value)
        return spread_loss(account.buildings, money, amount)

    def gain(self, account, money, amount):
        if amount <= 0:
            return
        if money == GEMS:
            account.gems += amount
        else:
            spread_gain(account.buildings, money, amount, self.store_fields)

    # Jobs

    def place(self, account, bid, x, y, now):
        row = rows().get(bid)
        building = {"bid": bid, "x": x, "y": y}
        if row is not None:
            price = row.cost
            if bid == FIRST_WORKER_HUT:
                price = row.cost * len([b for b in account.buildings if b["bid"] // 100 == bid // 100])
            self.pay(account, row.money, price)
            self._start(building, row, now)
        account.buildings.append(building)

    def upgrade(self, account, building, now):
        row = rows().get(building["bid"] + 1)
        if row is None:
            return
        self.pay(account, row.money, row.cost)
        building["bid"] = row.id
        self._start(building, row, now)

    def cancel(self, account, building, now):
        """A cancelled upgrade: half its price back, the level below again
        (cancelBuild of LogicInfoConstruction.cpp)."""
        row = rows().get(building["bid"])
        if row is not None:
            self.gain(account, row.money, row.cost // 2)
        building["bid"] -= 1
        self._working(building, now)

    def remove(self, account, building, now):
        """A job cancelled before its first level pays half back and the
        building goes; an obstacle's removal is paid and runs as a job, at
        whose end the obstacle goes (finish)."""
        row = rows().get(building["bid"])
        if row is not None and building.get("state") == BUILDING:
            self.gain(account, row.money, row.cost // 2)
        elif row is not None and building["bid"] >= OBSTACLE_FIRST:
            self.pay(account, row.money, row.cost)
            if row.seconds > 0:
                building.update(state=BUILDING, curtime=now, lasttime=row.seconds)
                return
        account.buildings.remove(building)

    def finish(self, account, building, now, for_gems):
        if building.get("state") != BUILDING:
            return
        if for_gems:
            self.pay(account, GEMS, gems_for_seconds(seconds_left(building, now)))
        row = rows().get(building["bid"])
        if row is not None:
            self.add_exp(account, row.exp)
        if building["bid"] >= OBSTACLE_FIRST:
            account.buildings.remove(building)
        else:
            self._working(building, now)

    def settle(self, account, now):
        """Finishes every job whose time ran out while its player was away,
        as its countdown would have."""
        for building in list(account.buildings):
            if building.get("state") == BUILDING and seconds_left(building, now) == 0:
                self.finish(account, building, now, for_gems=False)

    def _start(self, building, row, now):
        if row.seconds == 0:
            self._working(building, now)
            return
        building.update(state=BUILDING, curtime=now, lasttime=row.seconds)

    def _working(self, building, now):
        building.update(state=WORKING, curtime=0, lasttime=0)
        building.update(capacity_fields(building["bid"]))
        row = rows().get(building["bid"])
        if row is not None and row.produces is not None:
            building["restart"] = now

    # Production

    def harvest(self, account, building, now, seconds):
        """What the client collected: no more than the server has seen made
        since the last harvest (the client's count before the first one),
        counted as harvestAmount of MoneyRules.cpp counts it."""
        row = rows().get(building["bid"])
        if row is None or row.produces is None or building.get("state") == BUILDING:
            return
        if "restart" in building:
            seconds = min(seconds, max(0, now - int(building["restart"])))
        amount = min(max(0, seconds) * row.per_hour // 3600, row.resource_max)
        building["restart"] = now
        self.gain(account, row.produces, amount)

    # Loot

    def raid(self, attacker, defender, gold, grain):
        """The loot an uploaded raid names: taken from the defender's stores
        (no more than they hold) and given to the attacker."""
        gold = self.pay(defender, GOLD, max(0, gold)) if defender is not None else max(0, gold)
        grain = self.pay(defender, GRAIN, max(0, grain)) if defender is not None else max(0, grain)
        self.gain(attacker, GOLD, gold)
        self.gain(attacker, GRAIN, grain)
        return gold, grain


def war_cup(stars, townhall_diff, cup_diff):
    """The trophies a raid wins (or loses), as the client counts them
    (countWarCup of BattleRules.cpp)."""
    stars = min(max(stars, 0), 3)
    t = 4 * (townhall_diff + 6) + int(cup_diff / 25)
    if stars > 0:
        return min(max(t, 12), 34) * stars // 3
    return min(max(int((t - 20) / 2) - 20, -34), -12)

