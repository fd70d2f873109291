"""Rewards on the server: the beginner task chain, the achievement counters and
stars, the activity stages and the level-up rewards, and the test-period
awards, and the seven-day check-in. Each account has one plain record of numbers and lists (`Rewards.
records`); a claim is checked against it, paid into the account's money
(gems, and gold and grain spread over its stores) and recorded, so a second
claim of the same thing pays nothing and the next login shows what was paid."""

import datetime
import json
import time

import cards
import economy
import tables
import tutorial
from accounts import store_fields
from params import int_param

TASK_SCRIPT = "vellum_taskctrl.php"
ACHIEVEMENT_SCRIPT = "achievementctrl.php"
ECONOMY_SCRIPT = "buildingctrl2.php"
ACTIVITY_SCRIPT = "vellum_activityctrl.php"
AWARD_SCRIPT = "vellum_awardctrl.php"

# The task chain as the client fixes it (TaskRules.h).
FIRST_TASK = 10001
LAST_TASK = 10023
ALL_TASKS_DONE = LAST_TASK + 1

GEMS, GOLD, GRAIN = 0, 1, 2
# What claiming task number 1 to 23 pays: (money code, amount) each. The
# client pays these fixed amounts (kAwards of TaskRules.cpp); task.csv only
# shows them in the task list.
TASK_AWARDS = [
    [(GOLD, 500)], [(GEMS, 10)], [(GRAIN, 500)], [(GEMS, 10)], [(GRAIN, 500)],
    [(GOLD, 500), (GRAIN, 500)], [(GRAIN, 300)], [(GOLD, 500)], [(GOLD, 500)], [(GEMS, 50)],
    [(GRAIN, 500)], [(GEMS, 50)], [(GEMS, 50), (GOLD, 500)], [(GOLD, 500)], [(GRAIN, 500)],
    [(GOLD, 500), (GRAIN, 500)], [(GRAIN, 1500)], [(GOLD, 1500)], [(GOLD, 3000), (GRAIN, 3000)],
    [(GOLD, 500)], [(GOLD, 500)], [(GOLD, 500)], [(GOLD, 20000), (GRAIN, 20000)],
]

# The seventeen achievement kinds by their keys, in kind order (the client's
# twin: getAchievementString of Utils.cpp).
ACHIEVEMENT_KEYS = ["goldstorage", "pvestar", "townhall", "otherbuilding", "barrack", "wargold", "warelixir",
                    "cup", "alliancecastle", "warwall", "wartownhall", "warworker", "warwin", "defwin",
                    "givesoldier", "warmortar", "wardarkelixir"]
# The kinds whose counter is the highest level of a building kind on the base
# (AchievementInfo::kindOfBuilding).
BUILDING_COUNTERS = {"goldstorage": 206, "townhall": 201, "barrack": 302, "alliancecastle": 305}

LEVEL_GROUP, LEVEL_LINE = 0, 1
LAST_REWARDED_LEVEL = 50  # LevelRewards::kLastLevel
# The groups and lines the client reads of the activity table (ActivityMgr.h).
MAX_TYPE0, MAX_TYPE1 = 16, 100

# The test-period awards: the counter each ctrl raises, its milestones and
# what each pays (gems; the honour milestones pay a hero card), as the
# client's EventRules.cpp and EventRules.h list them.
AWARD_COUNTERS = ["loginday", "task", "dayattack", "achievement", "townhall", "cup", "herolevel"]
SIGN_IN_GEMS = [10, 30, 60, 90, 120, 150, 180, 210, 240, 270]
TOWN_HALL_MILESTONES = list(range(1, 11))
TOWN_HALL_GEMS = [100 * n for n in range(1, 11)]
ACHIEVEMENT_MILESTONES = [1, 3, 5, 10]
ACHIEVEMENT_GEMS = [100, 300, 500, 1000]
TROPHY_MILESTONES = [20, 50, 80, 110, 180, 250, 320, 580, 800, 1100, 1500, 1700, 2100]
HONOUR_CARDS = [110032, 120032, 120022, 120012, 110022, 120043, 110013, 110033, 120014, 120034, 110025, 120025,
                110035]
HERO_LEVEL_MILESTONES = [2, 5, 8, 10]
HERO_LEVEL_GEMS = [500, 1500, 3000, 10000]
GROWTH_AWARD = [(GOLD, 200000), (GRAIN, 200000), (GEMS, 2000)]

STAR_MAX = 3

# The check-in's gift of day index d (0 to 6): 3 d + 3 gems (the client's
# twin: check_in::giftGems).
CHECK_IN_GEMS_STEP = 3


@tables.derived
def achievement_steps():
    """(kind, step) -> (exp, gems, target) from the achievement table."""
    steps = {}
    for row in tables.read("achievement.csv", "ID", ("EXP", "GEM", "VAL")):
        kind, step = row["ID"] // 100 - 1, row["ID"] % 100
        if 0 <= kind < len(ACHIEVEMENT_KEYS):
            steps[(kind, step)] = (row["EXP"], row["GEM"], row["VAL"])
    return steps


@tables.derived
def activity_lines():
    """(type0, type1) -> its stages in ascending id, each a dict of the row
    (the rows of groups and lines the client reads)."""
    lines = {}
    found = tables.read("activity.csv", "id", ("type0", "type1", "val0", "val1", "gold", "oil", "gems", "hun", "exp"),
                        ("valtype0", "valtype1"))
    for row in sorted(found, key=lambda r: r["id"]):
        if 0 <= row["type0"] <= MAX_TYPE0 and 0 <= row["type1"] <= MAX_TYPE1:
            lines.setdefault((row["type0"], row["type1"]), []).append(row)
    return lines


@tables.derived
def level_needs():
    """Experience needed at each player level, from the player-level table."""
    return {row["Name"]: row["ExpPoints"] for row in tables.read("experience_levels.csv", "Name", ("ExpPoints",))}


@tables.derived
def _honour_cards():
    """The honour milestones' cards, each a row of the card catalogue."""
    catalogue = cards.catalogue()
    catalogue.require_cards(HONOUR_CARDS, "an honour milestone's card")
    return HONOUR_CARDS


def new_record():
    """What the server keeps of one player's rewards: plain numbers and lists."""
    return {
        "taskid": FIRST_TASK, "taskstate": 1,
        "counters": {key: 0 for key in ACHIEVEMENT_KEYS},
        "stars": {key: 0 for key in ACHIEVEMENT_KEYS},
        "stages": {},          # "t0-%dt1-%d" -> stages claimed
        "paidlevels": [],      # levels whose level-up reward was paid
        "award": {key: 0 for key in AWARD_COUNTERS},
        "level": 1, "exp": 0,
        "lifeday": 0, "cup": 0, "herolevel": 1,
        "cards": [],           # [bag id, card id] granted by the honour milestones (kept in the card bag)
    }


class Rewards:
    def __init__(self, accounts, battles):
        self.accounts = accounts
        self.battles = battles
        self.cards = None  # the card bags, where soul, hero experience and cards paid go
        self.records = {}  # uid -> record
        self.clock = time.time  # the game's clock (seconds since the epoch)
        self.starter = {}  # record fields that accounts created from now on start with

    def record(self, account):
        if account.uid not in self.records:
            record = new_record()
            record.update({key: value for key, value in self.starter.items() if key in record})
            self.records[account.uid] = record
        return self.records[account.uid]

    # Storage

    def rows(self):
        return {"records": {("rewards", uid): (json.dumps(record, sort_keys=True, separators=(",", ":")),)
                            for uid, record in self.records.items()}}

    def restore(self, tables):
        self.records = {}
        for (part, uid), (body,) in tables["records"].items():
            if part == "rewards":
                record = new_record()
                record.update(json.loads(body))
                self.records[uid] = record

    # The tests' control

    def set_up(self, fields):
        """Record fields (numbers; "counters" and "award" by key) for one
        account ("uid") or for every account created from now on."""
        known = new_record()
        values = {key: value for key, value in fields.items() if key in known and key != "uid"}
        if "uid" not in fields:
            self.starter.update(values)
            return
        account = self.accounts.by_uid(int(fields["uid"]))
        if account is None:
            raise KeyError("no account %s" % fields["uid"])
        record = self.record(account)
        for key, value in values.items():
            if isinstance(record[key], dict):
                record[key].update({k: int(v) for k, v in value.items() if k in record[key]})
            else:
                record[key] = value

    # The login

    def amend_login(self, account, messages):
        """The record's level, experience and day in "userinfo", and the
        reward messages before the closing "initok"."""
        record = self.record(account)
        info = messages[0]
        info.update(curlevel=record["level"], exp=record["exp"], lifeday=record["lifeday"], cup=record["cup"],
                    days=self._check_in_day(account))
        return messages[:-1] + self._login_messages(account, record) + messages[-1:]

    def _login_messages(self, account, record):
        activity = {"cid": "useractivityinfo", "paidlevels": sorted(record["paidlevels"])}
        activity.update(record["stages"])
        award = {"cid": "useraward"}
        award.update(record["award"])
        return [{"cid": "taskinfo", "taskid": record["taskid"], "state": record["taskstate"]},
                activity, award, self._battle_counts(account)]

    def _battle_counts(self, account):
        logs = self.battles.logs
        attacks = [log for log in logs if log["attacker"] == account.uid]
        defences = [log for log in logs if log["defender"] == account.uid]
        return {"cid": "userattackinfo", "attacknums": len(attacks),
                "attackwin": len([log for log in attacks if log["star"] > 0]),
                "defencenums": len(defences), "defencewin": len([log for log in defences if log["star"] == 0])}

    # Requests

    def handle(self, account, script, ctrl, params):
        """The answer to a reward request, or None when it is none of these."""
        record = self.record(account)
        if script == TASK_SCRIPT and ctrl == 1:
            self._task(account, record, int_param(params, "taskid"), int_param(params, "state"))
            return []
        if script == ECONOMY_SCRIPT and ctrl == 17:
            return [self._achievements(account, record)]
        if script == ACHIEVEMENT_SCRIPT and ctrl == 1:
            self._achievement_star(account, record, params.get("achievement", ""))
            return []
        if script == ACTIVITY_SCRIPT and ctrl == 1:
            self._activity(account, record, int_param(params, "type0"), int_param(params, "type1"), int_param(params, "index"))
            return []
        if script == AWARD_SCRIPT:
            return self._award(account, record, ctrl, int_param(params, "val"))
        if script == ACTIVITY_SCRIPT and ctrl == 2:
            return self._check_in(account)
        return None

    # The seven-day check-in

    def _check_in_day(self, account):
        """Today's day index as a login tells it: calendar days since the
        account's first (local time), at most the seven days' end."""
        today = datetime.date.fromtimestamp(self.clock()).toordinal()
        if account.check_in_first is None:
            account.check_in_first = today - account.check_in_day
        account.check_in_day = min(max(today - account.check_in_first, 0), tutorial.CHECK_IN_DAYS)
        return account.check_in_day

    @staticmethod
    def _check_in(account):
        """Today's gift, once: the day the last login told the client, which
        pays the same gems on its side."""
        day = account.check_in_day
        if 0 <= day < tutorial.CHECK_IN_DAYS and not account.check_in_info & (1 << day):
            account.check_in_info |= 1 << day
            account.gems += CHECK_IN_GEMS_STEP * day + CHECK_IN_GEMS_STEP
        return [tutorial.check_in_message(account)]

    def _task(self, account, record, taskid, state):
        """A completion of the current task is kept; the move to the next task
        is its claim, paid only from a completed task."""
        current = record["taskid"]
        if taskid == current and state == 2 and FIRST_TASK <= current <= LAST_TASK:
            record["taskstate"] = 2
        elif taskid == current + 1 and state == 1 and record["taskstate"] == 2 and current <= LAST_TASK:
            self._pay(account, TASK_AWARDS[current - FIRST_TASK])
            record["taskid"], record["taskstate"] = taskid, 1

    def _counter(self, account, record, key):
        kind = BUILDING_COUNTERS.get(key)
        if kind is None:
            return record["counters"][key]
        return max(record["counters"][key], _highest_level(account, kind))

    def _achievements(self, account, record):
        message = {"cid": "achievement"}
        for key in ACHIEVEMENT_KEYS:
            message[key] = self._counter(account, record, key)
            message[key + "_star"] = record["stars"][key]
        return message

    def _achievement_star(self, account, record, key):
        if key not in record["stars"]:
            return
        kind = ACHIEVEMENT_KEYS.index(key)
        step = achievement_steps().get((kind, record["stars"][key]))
        if step is None or self._counter(account, record, key) < step[2]:
            return
        exp, gems, _ = step
        record["stars"][key] += 1
        self._add_exp(record, exp)
        self._pay(account, [(GEMS, gems)])

    def add_exp(self, account, amount):
        """Experience earned outside the rewards (a finished building)."""
        self._add_exp(self.record(account), amount)

    @staticmethod
    def _add_exp(record, amount):
        needs = level_needs()
        record["exp"] += amount
        while record["level"] in needs and record["exp"] >= needs[record["level"]] > 0:
            record["exp"] -= needs[record["level"]]
            record["level"] += 1

    def _activity(self, account, record, type0, type1, index):
        stages = activity_lines().get((type0, type1), [])
        if type0 == LEVEL_GROUP and type1 == LEVEL_LINE:
            self._level_reward(account, record, stages, index)
            return
        key = "t0-%dt1-%d" % (type0, type1)
        claimed = record["stages"].get(key, 0)
        if type0 < 1 or index != claimed + 1 or index > len(stages):
            return
        stage = stages[index - 1]
        if not self._stage_met(account, record, stage):
            return
        record["stages"][key] = index
        self._pay(account, [(GOLD, stage["gold"]), (GRAIN, stage["oil"]), (GEMS, stage["gems"])])
        # Soul and hero experience go to the card bag, where a login shows them.
        bag = self.cards.bag_of(account)
        bag.hun += max(stage["hun"], 0)
        bag.totalexp += max(stage["exp"], 0)

    def _level_reward(self, account, record, stages, level):
        """The level-up line: stage L for level L, each paid once, its gold,
        grain and gems as the level-up popup pays them (LevelUpUI.cpp)."""
        if not 1 <= level <= min(len(stages), LAST_REWARDED_LEVEL) or level in record["paidlevels"]:
            return
        record["paidlevels"].append(level)
        stage = stages[level - 1]
        self._pay(account, [(GOLD, stage["gold"]), (GRAIN, stage["oil"]), (GEMS, stage["gems"])])

    def _stage_met(self, account, record, stage):
        for key, target in ((stage["valtype0"], stage["val0"]), (stage["valtype1"], stage["val1"])):
            value = self._condition(account, record, key)
            if value is not None and value < target:
                return False
        return True

    def _condition(self, account, record, key):
        """What the server knows of a condition key; None for one it trusts the client on."""
        levels = {"baselevel": 201, "barracklevel": 302, "troophousinglevel": 301, "goldminelevel": 205,
                  "elixirpumplevel": 203}
        counts = {"troophousingnums": 301, "goldminenums": 205, "elixirpumpnums": 203}
        if key == "playerlevel":
            return record["level"]
        if key in levels:
            return _highest_level(account, levels[key])
        if key in counts:
            return len([b for b in account.buildings if b["bid"] // 100 == counts[key]])
        if key == "defensewin":
            return self._battle_counts(account)["defencewin"]
        if key in ("herolevel", "skilllevel"):
            return None
        if key.startswith("wall") and key.endswith("nums"):
            return None
        return 0

    # The test-period awards, claimed in milestone order (val is the
    # milestone's number from 1)

    def _award(self, account, record, ctrl, val):
        counters = record["award"]
        claims = {1: ("loginday", self._sign_in), 2: ("task", self._growth_award),
                  3: ("achievement", self._achievement_milestone), 4: ("townhall", self._town_hall_milestone),
                  5: ("cup", self._trophy_milestone), 6: ("herolevel", self._hero_level_milestone)}
        if ctrl not in claims:
            return []
        counter, claim = claims[ctrl]
        if val != counters[counter] + 1:
            return []
        answer = claim(account, record, val - 1)
        if answer is None:
            return []
        counters[counter] = val
        return answer

    def _gems_at(self, account, milestones, gems, k, value):
        if k >= len(milestones) or value < milestones[k]:
            return None
        self._pay(account, [(GEMS, gems[k])])
        return []

    def _sign_in(self, account, record, k):
        if k >= len(SIGN_IN_GEMS) or record["lifeday"] < k:
            return None
        self._pay(account, [(GEMS, SIGN_IN_GEMS[k])])
        return []

    def _growth_award(self, account, record, k):
        if k != 0 or record["taskid"] < ALL_TASKS_DONE:
            return None
        self._pay(account, GROWTH_AWARD)
        return []

    def _achievement_milestone(self, account, record, k):
        complete = len([key for key in ACHIEVEMENT_KEYS if record["stars"][key] >= STAR_MAX])
        return self._gems_at(account, ACHIEVEMENT_MILESTONES, ACHIEVEMENT_GEMS, k, complete)

    def _town_hall_milestone(self, account, record, k):
        return self._gems_at(account, TOWN_HALL_MILESTONES, TOWN_HALL_GEMS, k, _highest_level(account, 201))

    def _hero_level_milestone(self, account, record, k):
        return self._gems_at(account, HERO_LEVEL_MILESTONES, HERO_LEVEL_GEMS, k, record["herolevel"])

    def _trophy_milestone(self, account, record, k):
        if k >= len(TROPHY_MILESTONES) or record["cup"] < TROPHY_MILESTONES[k]:
            return None
        cardid = _honour_cards()[k]
        bagid = self.cards.bag_of(account).add(cardid, skill2=0)["bagid"]
        record["cards"].append([bagid, cardid])
        return [{"cid": "getawardcard", "bagid": bagid, "cardid": cardid, "skill2": 0}]

    # Money

    def _pay(self, account, payments):
        for code, amount in payments:
            if amount <= 0:
                continue
            if code == GEMS:
                account.gems += amount
            else:
                economy.spread_gain(account.buildings, code, amount, store_fields)


def _highest_level(account, kind):
    levels = [b["bid"] % 100 for b in account.buildings if b["bid"] // 100 == kind]
    return max(levels, default=0)
