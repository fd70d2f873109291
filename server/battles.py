"""Battles on the server: the base the opponent search finds, the battles the
client uploads and its two battle-log lists, replays of stored battles, and
campaign and defence stages (from the project's own data files)."""

import json

import army
import economy
import tables
import tutorial
from framing import wire_text
from params import int_param

WAR_SCRIPT = "warctrl2.php"
LOG_SCRIPT = "vellum_otherctrl3.php"
OTHER_SCRIPT = "otherctrl2.php"
STAGE_SCRIPT = "vellum_stagectrl.php"
ECONOMY_SCRIPT = "buildingctrl2.php"

# The client's twins: DefenceStageMgr::kStageIdBase, and the stars a
# "userstage" carries (kStageStars of BattleMsgs.cpp).
DEFENCE_STAGE_BASE = 1000
STAGE_STARS = 50
MAX_LIFE = 10

# The base the search finds: (building id, 1-based tile x, tile y, stored
# gold, stored grain), a troop housing's soldiers as (unit id, count).
OPPONENT = {
    "uid": 20001,
    "uname": "守城将军",
    "curlevel": 5,
    "exp": 120,
    "cup": 300,
    "buildings": [
        (20101, 44, 44, 800, 800),   # town hall
        (20601, 50, 44, 2000, 0),    # gold storage
        (20401, 44, 50, 0, 2000),    # grain storage
        (20501, 38, 44, 0, 0),       # gold mine
        (20301, 44, 38, 0, 0),       # grain field
        (20201, 50, 50, 0, 0),       # worker hut
        (10101, 38, 50, 0, 0),       # cannon
        (10101, 50, 38, 0, 0),       # cannon
        (30101, 38, 38, 0, 0),       # troop housing
    ] + [(10301, x, 32, 0, 0) for x in range(32, 56, 2)],  # a wall along the top
    "housings": [[(10101, 5)]],
}

# Further stand-in bases the search offers while the world has too few players.
FIXTURES = [OPPONENT, {
    "uid": 20002, "uname": "边关校尉", "curlevel": 3, "exp": 40, "cup": 120,
    "buildings": [
        (20101, 42, 42, 600, 600),   # town hall
        (20601, 48, 42, 1200, 0),    # gold storage
        (20401, 42, 48, 0, 1200),    # grain storage
        (20501, 36, 42, 0, 0),       # gold mine
        (10101, 48, 48, 0, 0),       # cannon
        (30101, 36, 48, 0, 0),       # troop housing
    ],
    "housings": [[(10101, 3)]],
}, {
    "uid": 20003, "uname": "山寨头领", "curlevel": 7, "exp": 300, "cup": 520,
    "buildings": [
        (20101, 44, 44, 1000, 1000),  # town hall
        (20601, 50, 44, 3000, 0),     # gold storage
        (20401, 44, 50, 0, 3000),     # grain storage
        (10101, 38, 44, 0, 0),        # cannon
        (10101, 50, 50, 0, 0),        # cannon
        (10101, 38, 38, 0, 0),        # cannon
        (30101, 38, 50, 0, 0),        # troop housing
    ] + [(10301, 32 + 2 * i, 56, 0, 0) for i in range(12)],  # a wall along the bottom
    "housings": [[(10101, 8)]],
}]
# The search offers at least this many bases, real players' first.
SEARCH_CHOICES = 3


def _building_message(cid, bid, x, y, storegold=0, storeoil=0):
    return {"cid": cid, "bid": bid, "x": x, "y": y, "state": 2, "maxres": 0, "currestime": 0, "timeres": 0,
            "storegold": storegold, "storeoil": storeoil,
            "maxstoregold": max(storegold, 0), "maxstoreoil": max(storeoil, 0)}


def housing_message(cid, index, soldiers):
    message = {"cid": cid, "troophousingid": index, "nums": len(soldiers)}
    for i, (pid, num) in enumerate(soldiers):
        message["pid%d" % i] = pid
        message["num%d" % i] = num
    return message


def _housings_from(params):
    """A troop housing the client posted: its index and soldiers."""
    soldiers = [(int_param(params, "pid%d" % i), int_param(params, "num%d" % i)) for i in range(min(int_param(params, "nums"), 64))]
    return int_param(params, "troophousingid"), [s for s in soldiers if s[1] > 0]


def _highest_level(account, kind):
    return max([b["bid"] % 100 for b in account.buildings if b["bid"] // 100 == kind], default=0)


def load_stage_layout(stage):
    """The project's layout of a campaign stage, or None."""
    try:
        with open(tables.path("stages", "stage%03d.json" % stage), encoding="utf-8") as layout:
            return json.load(layout)
    except (OSError, ValueError):
        return None


@tables.derived
def defence_stage_ids():
    """The row ids of the defence-stage table."""
    return {row["id"] for row in tables.read("defencestage.csv", "id")}


def _stage_stores(stage):
    """(gold, grain) the buildings of a campaign stage store; None without the stage."""
    layout = load_stage_layout(stage)
    if layout is None:
        return None
    parts = [layout.get("c%d" % i, {}) for i in range(int(layout.get("nums", 0)))]
    buildings = [p for p in parts if p.get("cid") == "otherbuilding"]
    return (sum(int(p.get("storegold", 0)) for p in buildings), sum(int(p.get("storeoil", 0)) for p in buildings))


@tables.derived
def stage_rewards():
    """Campaign stage id -> (gold, grain) of its full reward, from the
    campaign table the client reads."""
    return {row["id"]: (max(row["gold"], 0), max(row["oil"], 0))
            for row in tables.read("map.csv", "id", ("gold", "oil"))}


def stage_reward(full, stars):
    """A stage's reward for the stars won, as the result screen counts it
    (score_rules::stageReward): all of it at three, three quarters at two,
    half at one."""
    return {3: full, 2: full // 4 * 3, 1: full // 2}.get(stars, 0)


class Battles:
    def __init__(self, accounts):
        self.accounts = accounts
        self.opponent = None  # the base a test named for every search
        self.searches = {}   # uid -> searches made (which base comes next)
        self.logs = []       # every uploaded battle, oldest first
        self.stars = {}      # uid -> {stage id: stars}
        self.starter_army = None  # (buildings, housings) given to accounts created from now on

    # Storage

    LOG_COLUMNS = ("attacker", "defender", "star", "battletime", "isattack", "clientver", "gold", "oil", "cup",
                   "result", "detail")

    def rows(self):
        logs = {(log["logid"],): tuple(log.get(column, 0) for column in self.LOG_COLUMNS) for log in self.logs}
        stars = {(uid, stage): (count,) for uid, stages in self.stars.items() for stage, count in stages.items()}
        return {"battle_logs": logs, "stage_stars": stars}

    def restore(self, tables):
        self.logs = [dict(zip(("logid",) + self.LOG_COLUMNS, key + values))
                     for key, values in sorted(tables["battle_logs"].items())]
        self.stars = {}
        for (uid, stage), (count,) in tables["stage_stars"].items():
            self.stars.setdefault(uid, {})[stage] = count

    # The tests' controls

    def set_opponent(self, fields):
        opponent = dict(OPPONENT)
        opponent.update({key: fields[key] for key in ("uid", "uname", "curlevel", "exp", "cup") if key in fields})
        if "buildings" in fields:
            opponent["buildings"] = [tuple(b) + (0,) * (5 - len(b)) for b in fields["buildings"]]
        if "housings" in fields:
            opponent["housings"] = [[tuple(s) for s in housing] for housing in fields["housings"]]
        self.opponent = opponent

    def _search(self, account):
        """The next base of the search's round: other players' real bases,
        then stand-in ones while there are too few."""
        if self.opponent is not None:
            return self.opponent
        bases = [self._opponent_by_uid(other.uid) for other in self.accounts.all()
                 if other.uid != account.uid and any(b["bid"] // 100 == 201 for b in other.buildings)]
        bases += FIXTURES[:max(0, SEARCH_CHOICES - len(bases))]
        turn = self.searches.get(account.uid, 0)
        self.searches[account.uid] = turn + 1
        return bases[turn % len(bases)]

    def set_army(self, fields):
        """Troop housings and their soldiers (and the buildings that hold
        them) for one account, or for every account created from now on."""
        buildings = [{"bid": b[0], "x": b[1], "y": b[2]} for b in fields.get("buildings", [])]
        housings = [[tuple(s) for s in housing] for housing in fields.get("housings", [])]
        if "uid" in fields:
            account = self.accounts.by_uid(int(fields["uid"]))
            if account is None:
                raise KeyError("no account %s" % fields["uid"])
            account.buildings.extend(buildings)
            account.housings = housings
        else:
            self.starter_army = (buildings, housings)

    def on_new_account(self, account):
        if self.starter_army is not None:
            buildings, housings = self.starter_army
            account.buildings.extend(dict(b) for b in buildings)
            account.housings = [list(h) for h in housings]

    def login_messages(self, account):
        """What a login carries of the battles: the stage stars and stamina."""
        return [self._user_stage(account)]

    # Requests

    def handle(self, account, script, ctrl, params, now):
        """The answer to a battle request, or None when it is none of these."""
        if script == WAR_SCRIPT:
            return self._war(account, ctrl, params)
        if script == LOG_SCRIPT and ctrl == 2:
            return self._store(account, params, now)
        if script == LOG_SCRIPT and ctrl == 1:
            return self._list(account, "attacklog", lambda log: log["attacker"] == account.uid, now)
        if script == OTHER_SCRIPT and ctrl == 2:
            return self._list(account, "battlelog", lambda log: log["defender"] == account.uid, now)
        if script == OTHER_SCRIPT and ctrl == 3:
            return self._replay(int_param(params, "logid"))
        if script == STAGE_SCRIPT:
            return self._stage(account, ctrl, params)
        if script == ECONOMY_SCRIPT and ctrl == 11:
            index, soldiers = _housings_from(params)
            while len(account.housings) <= index < 64:
                account.housings.append([])
            if 0 <= index < len(account.housings):
                army.housed(account, account.housings[index], soldiers)
                account.housings[index] = soldiers
            return []
        return None

    def _war(self, account, ctrl, params):
        if ctrl == 1:
            return self._base_of(self._search(account), "otheruserok")
        target = self._opponent_by_uid(int_param(params, "destuid"))
        if target is None:
            return [{"cid": "attackusererr", "info": wire_text("找不到这位玩家")}]
        if ctrl == 5:
            for log in self.logs:
                if log["logid"] == int_param(params, "msgid") and log["defender"] == account.uid:
                    log["isattack"] = 1
        return self._base_of(target, "visitotherok" if ctrl == 4 else "otheruserok")

    def _opponent_by_uid(self, uid):
        for fixture in [self.opponent, tutorial.OPPONENT] + FIXTURES:
            if fixture is not None and uid == fixture["uid"]:
                return fixture
        other = self.accounts.by_uid(uid)
        if other is None:
            return None
        record = self.cups.record(other)
        buildings = []
        for b in other.buildings:
            stores = self.economy.store_fields(b)
            buildings.append((b["bid"], b["x"], b["y"], stores["storegold"], stores["storeoil"]))
        return {"uid": other.uid, "uname": other.uname, "curlevel": record["level"], "exp": record["exp"],
                "cup": record["cup"], "buildings": buildings, "housings": other.housings}

    @staticmethod
    def _base_of(opponent, closing):
        gold = sum(b[3] for b in opponent["buildings"])
        oil = sum(b[4] for b in opponent["buildings"])
        messages = [{"cid": "otheruser", "uid": opponent["uid"], "uname": wire_text(opponent["uname"]),
                     "curlevel": opponent["curlevel"], "exp": opponent["exp"], "cup": opponent["cup"],
                     "gold": gold, "oil": oil, "gem": 0, "handle": ""}]
        messages += [_building_message("otherbuilding", *b) for b in opponent["buildings"]]
        messages += [housing_message("othertroophousinginfo", i, h) for i, h in enumerate(opponent["housings"])]
        messages += [{"cid": "ocardbaginfoend"}, {"cid": closing}]
        return messages

    def _store(self, account, params, now):
        destuid, star = int_param(params, "destuid"), min(max(int_param(params, "star"), 0), 3)
        defender = self.accounts.by_uid(destuid) if destuid != account.uid else None
        target = self._opponent_by_uid(destuid) if destuid != account.uid else None
        gold, oil = max(0, int_param(params, "gold")), max(0, int_param(params, "oil"))
        if defender is None:
            # A stand-in base loses nothing, and gives no more than it shows.
            buildings = target["buildings"] if target else []
            gold, oil = min(gold, sum(b[3] for b in buildings)), min(oil, sum(b[4] for b in buildings))
        gold, oil = self.economy.raid(account, defender, gold, oil)
        cup = self._trophies(account, defender, target, star) if target else 0
        log = {"logid": len(self.logs) + 1, "attacker": account.uid, "defender": destuid,
               "star": star, "battletime": now, "isattack": 0,
               "clientver": int_param(params, "clientver"), "result": params.get("result", ""),
               "detail": params.get("detail", ""), "gold": gold, "oil": oil, "cup": cup}
        self.logs.append(log)
        return []

    def _trophies(self, account, defender, target, star):
        """The attacker's trophies change as the client counts them; a player
        defender's change the other way. Neither falls below none."""
        mine = self.cups.record(account)
        townhall = max([b[0] % 100 for b in target["buildings"] if b[0] // 100 == 201], default=0)
        change = economy.war_cup(star, townhall - _highest_level(account, 201), target["cup"] - mine["cup"])
        mine["cup"] = max(0, mine["cup"] + change)
        if defender is not None:
            theirs = self.cups.record(defender)
            theirs["cup"] = max(0, theirs["cup"] - change)
        return change

    def _list(self, account, cid, belongs, now):
        entries = [log for log in self.logs if belongs(log)]
        # The client is told the battle's age in seconds, not when it was.
        messages = [{"cid": cid, "logid": log["logid"], "star": log["star"],
                     "battletime": max(0, now - log["battletime"]),
                     "isattack": log["isattack"], "clientver": log["clientver"], "result": log["result"]}
                    for log in reversed(entries)]
        return messages + [{"cid": cid + "end"}]

    def _replay(self, logid):
        for log in self.logs:
            if log["logid"] == logid:
                return [{"cid": "replay", "detail": log["detail"]}]
        return [{"cid": "info", "info": wire_text("战报不存在")}]

    def _stage(self, account, ctrl, params):
        stage = int_param(params, "stage")
        if ctrl == 1:
            return self._start_stage(stage)
        if ctrl == 2:
            won = min(max(int_param(params, "star"), 0), 3)
            stars = self.stars.setdefault(account.uid, {})
            stars[stage] = max(stars.get(stage, 0), won)
            self._pay_stage_loot(account, stage, won)
            return [self._user_stage(account)]
        if ctrl == 3:
            self.economy.pay(account, 0, max(0, int_param(params, "gem")))
            return [{"cid": "stagelifeinfo", "life": MAX_LIFE, "maxlife": MAX_LIFE, "lasttime": 0}]
        return []

    def _pay_stage_loot(self, account, stage, stars):
        """A won campaign stage pays what the result screen shows: the stage's
        reward of the campaign table for the stars won (the loot is shown in
        the battle, never taken; defence stages pay nothing)."""
        playable = stage < DEFENCE_STAGE_BASE and load_stage_layout(stage) is not None
        reward = stage_rewards().get(stage) if playable else None
        if reward is not None:
            self.economy.gain(account, economy.GOLD, stage_reward(reward[0], stars))
            self.economy.gain(account, economy.GRAIN, stage_reward(reward[1], stars))

    @staticmethod
    def _start_stage(stage):
        if stage < DEFENCE_STAGE_BASE:
            loot = _stage_stores(stage)
            if loot is None:
                return [{"cid": "info", "info": wire_text("关卡不存在")}]
            return [{"cid": "stageok", "gold": loot[0], "oil": loot[1]}]
        if stage - DEFENCE_STAGE_BASE not in defence_stage_ids():
            return [{"cid": "info", "info": wire_text("关卡不存在")}]
        return [{"cid": "stageok", "gold": 0, "oil": 0}]

    def _user_stage(self, account):
        stars = self.stars.get(account.uid, {})
        message = {"cid": "userstage", "life": MAX_LIFE, "maxlife": MAX_LIFE, "lasttime": 0}
        for i in range(1, STAGE_STARS + 1):
            message["star%d" % i] = stars.get(i, 0)
            message["star%d" % (DEFENCE_STAGE_BASE + i)] = stars.get(DEFENCE_STAGE_BASE + i, 0)
        return message
