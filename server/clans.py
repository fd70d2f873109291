"""Where players meet on the server: clans across accounts (founding, joining,
members, the clan ranking, leaving and dissolving), each clan's chat with its
troop requests, and the player ranking of every account plus fixture
players, whose bases can be visited.

The state is plain records (dicts and lists of numbers and texts) so that it
can be stored as rows: a clan is CLAN_FIELDS plus "members" (uids, the
leader first) and "chat" (lines, oldest first); "member_of" maps a uid to its
clan id; "last_ranks" maps a uid to its place in the last player ranking.
Kept in the world's `records` table: one "clan" row per clan (keyed by its
id), and one "clans" row (key 0) with the next ids and the last ranks."""

import json

from accounts import _building_fields
from battles import Battles, OPPONENT
from framing import wire_text
from params import int_param
from storage import to_json

CLAN_SCRIPT = "clanctrl.php"
RANK_SCRIPT = "rankctrl2.php"

# The client's twins: the founding rules in AllianceRules.h and ClanMgr.h,
# the chat's in ChatLine.h and ClanMgr.h.
FOUNDING_COST = 150000
MAX_MEMBERS = 50
JOIN_TYPES = 3                 # 0 anyone, 1 an elder's approval, 2 nobody
MAX_MIN_TROPHIES = 10000
EMBLEMS = 30
SHORTEST_NAME = 4              # bytes, as the client counts
LONGEST_NAME = 16              # characters, what the name entry takes
LONGEST_LINE = 36              # characters, what the chat entry takes
CHAT_LINES_SENT = 30           # the client keeps no more
CHAT_LINES_KEPT = 100
RANKED_PLAYERS = 50
RANKED_CLANS = 50
LEADER, ELDER, MEMBER = 2, 1, 0

CLAN_FIELDS = ("clanid", "clanname", "clantype", "mintrophies", "clanleader", "clanflag")

# Players the ranking holds besides the accounts, so that it is full: uid,
# name, level, trophies and the place they held in the last ranking (0 for
# none). Their bases are the search opponent's.
FIXTURE_PLAYERS = [
    (40001, "吕奉先", 32, 3400, 1),
    (40002, "赵子龙", 30, 3150, 4),
    (40003, "马孟起", 28, 2900, 2),
    (40004, "黄汉升", 27, 2600, 3),
    (40005, "太史慈", 25, 2200, 5),
    (40006, "甘兴霸", 22, 1800, 9),
    (40007, "张文远", 20, 1500, 6),
    (40008, "徐公明", 18, 1100, 0),
    (40009, "魏文长", 15, 800, 8),
    (40010, "庞令明", 12, 500, 10),
]


def _clan_message(cid, clan, curnums, cup):
    message = {"cid": cid, "cup": cup, "curnums": curnums, "maxnums": MAX_MEMBERS}
    message.update({field: clan[field] for field in CLAN_FIELDS})
    return message


def _base_clan_message(clan):
    if clan is None:
        return {"cid": "baseclaninfo", "clanid": 0, "clanname": "", "clanflag": 0}
    return {"cid": "baseclaninfo", "clanid": clan["clanid"], "clanname": clan["clanname"],
            "clanflag": clan["clanflag"]}


def _info(text):
    return {"cid": "info", "info": wire_text(text)}


def gold_of(account):
    """The gold the account's stores hold, as its login sends them."""
    return sum(building.get("storegold", _building_fields(building["bid"])["storegold"])
               for building in account.buildings)


def take_gold(account, amount):
    """Takes gold out of the account's stores, the gold storages first."""
    def order(building):
        return 0 if building["bid"] // 100 == 206 else 1
    for building in sorted(account.buildings, key=order):
        held = building.get("storegold", _building_fields(building["bid"])["storegold"])
        taken = min(held, amount)
        building["storegold"] = held - taken
        amount -= taken
        if amount <= 0:
            return


def is_chat_text(text):
    """A line a player may write: some text, and none of the replacement
    characters that stand for bytes that were not UTF-8."""
    return bool(text) and "\ufffd" not in text


class Clans:
    def __init__(self, accounts, record, standing=lambda account: (1, 0)):
        """`record(account)`: the messages of the account's whole record, as
        a login sends them (userinfo .. initok); `standing(account)`: its
        level and trophies."""
        self.accounts = accounts
        self.record = record
        self.standing = standing
        self.clans = {}        # clan id -> clan record
        self.member_of = {}    # uid -> clan id
        self.last_ranks = {}   # uid -> place in the last player ranking
        self.next_clan_id = 1
        self.next_line_id = 1

    # Looking things up

    def clan_of(self, uid):
        return self.clans.get(self.member_of.get(uid, 0))

    def _player(self, uid):
        """(name, level, trophies) of an account or a fixture player."""
        account = self.accounts.by_uid(uid)
        if account is not None:
            return (account.uname,) + tuple(self.standing(account))
        for fixture in FIXTURE_PLAYERS:
            if fixture[0] == uid:
                return fixture[1], fixture[2], fixture[3]
        return "", 1, 0

    def _cup_of(self, clan):
        return sum(self._player(uid)[2] for uid in clan["members"])

    def _clan_info(self, clan):
        return _clan_message("claninfo", clan, len(clan["members"]), self._cup_of(clan))

    def _member_rows(self, clan):
        rows = []
        for uid in clan["members"]:
            name, level, cup = self._player(uid)
            rightcode = LEADER if uid == clan["clanleader"] else MEMBER
            rows.append({"cid": "clanuserinfo", "uid": uid, "uname": name, "rightcode": rightcode,
                         "curlevel": level, "cup": cup})
        return rows

    # Storage

    def rows(self):
        rows = {("clan", clanid): (to_json(clan),) for clanid, clan in self.clans.items()}
        kept = {"next_clan_id": self.next_clan_id, "next_line_id": self.next_line_id,
                "last_ranks": {str(uid): place for uid, place in self.last_ranks.items()}}
        rows[("clans", 0)] = (to_json(kept),)
        return {"records": rows}

    def restore(self, tables):
        self.clans, self.member_of, self.last_ranks = {}, {}, {}
        self.next_clan_id = self.next_line_id = 1
        for (part, key), (body,) in tables["records"].items():
            if part == "clan":
                clan = json.loads(body)
                self.clans[key] = clan
                self.member_of.update((uid, key) for uid in clan["members"])
            elif part == "clans":
                kept = json.loads(body)
                self.next_clan_id, self.next_line_id = kept["next_clan_id"], kept["next_line_id"]
                self.last_ranks = {int(uid): place for uid, place in kept["last_ranks"].items()}

    def describe(self):
        return [dict(clan, members=list(clan["members"]), chat=[dict(line) for line in clan["chat"]])
                for clan in self.clans.values()]

    # What a login carries

    def login_messages(self, account):
        return [_base_clan_message(self.clan_of(account.uid))]

    # Requests

    def handle(self, account, script, ctrl, params):
        """The answer to a clan or ranking request, or None when it is none."""
        if script == RANK_SCRIPT and ctrl == 2:
            return self._player_ranking()
        if script != CLAN_SCRIPT:
            return None
        operations = {1: self._found, 2: self._join, 6: self._leave, 7: self._members, 8: self._dismiss,
                      9: self._clan_ranking, 10: self._write, 11: self._read}
        operation = operations.get(ctrl)
        return operation(account, params) if operation else None

    def _refused_founding(self, account, reason):
        # The client took the gold when it asked: the whole record puts it back.
        return [_info(reason), _base_clan_message(self.clan_of(account.uid))] + self.record(account)

    def _found(self, account, params):
        name = params.get("clanname", "")
        clantype, mintrophies, flag = int_param(params, "clantype"), int_param(params, "mintrophies"), int_param(params, "clanflag")
        if self.clan_of(account.uid) is not None:
            return self._refused_founding(account, "你已经在帮会中")
        if len(name.encode("utf-8")) < SHORTEST_NAME or len(name) > LONGEST_NAME or not is_chat_text(name):
            return self._refused_founding(account, "帮会名称不合规范")
        if any(clan["clanname"] == name for clan in self.clans.values()):
            return self._refused_founding(account, "帮会名称已被使用")
        if not (0 <= clantype < JOIN_TYPES and 0 <= mintrophies <= MAX_MIN_TROPHIES and 0 <= flag < EMBLEMS):
            return self._refused_founding(account, "帮会设置不合规范")
        if gold_of(account) < FOUNDING_COST:
            return self._refused_founding(account, "金币不足%d" % FOUNDING_COST)
        take_gold(account, FOUNDING_COST)
        clan = {"clanid": self.next_clan_id, "clanname": name, "clantype": clantype, "mintrophies": mintrophies,
                "clanleader": account.uid, "clanflag": flag, "members": [account.uid], "chat": []}
        self.next_clan_id += 1
        self.clans[clan["clanid"]] = clan
        self.member_of[account.uid] = clan["clanid"]
        return [self._clan_info(clan)] + self._member_rows(clan)

    def _join(self, account, params):
        clan = self.clans.get(int_param(params, "clanid"))
        own = self.clan_of(account.uid)
        refusal = None
        if own is not None:
            refusal = "你已经在帮会中"
        elif clan is None:
            refusal = "帮会不存在"
        elif len(clan["members"]) >= MAX_MEMBERS:
            refusal = "帮会人数已满"
        elif clan["clantype"] == 2:
            refusal = "该帮会禁止加入"
        elif clan["clantype"] == 1:
            refusal = "该帮会需要长老以上批准"
        elif self._player(account.uid)[2] < clan["mintrophies"]:
            refusal = "奖杯数不足"
        if refusal is not None:
            return [_info(refusal), _base_clan_message(own)]
        clan["members"].append(account.uid)
        self.member_of[account.uid] = clan["clanid"]
        return [self._clan_info(clan)]

    def _leave(self, account, params):
        clan = self.clan_of(account.uid)
        if clan is not None and clan["clanleader"] == account.uid:
            # A clan never stays without its leader.
            return self._dismiss(account, params)
        if clan is not None:
            clan["members"].remove(account.uid)
            del self.member_of[account.uid]
        return [_base_clan_message(None)]

    def _dismiss(self, account, params):
        clan = self.clan_of(account.uid)
        if clan is None or clan["clanleader"] != account.uid:
            return [_info("只有会长可以解散帮会"), _base_clan_message(clan)]
        for uid in clan["members"]:
            self.member_of.pop(uid, None)
        del self.clans[clan["clanid"]]
        return [_base_clan_message(None)]

    def _members(self, account, params):
        clan = self.clans.get(int_param(params, "clanid"))
        if clan is None:
            # The clan is gone: the asker learns where it stands itself.
            return [_info("帮会不存在"), _base_clan_message(self.clan_of(account.uid))]
        return self._member_rows(clan) + [self._clan_info(clan)]

    def _clan_ranking(self, account, params):
        ranked = sorted(self.clans.values(), key=lambda clan: (-self._cup_of(clan), -len(clan["members"]),
                                                                clan["clanid"]))
        rows = [_clan_message("otherbaseclaninfo", clan, len(clan["members"]), self._cup_of(clan))
                for clan in ranked[:RANKED_CLANS]]
        for row in rows:
            for field in ("clantype", "mintrophies", "clanleader", "clanflag"):
                del row[field]
        return rows + [{"cid": "clantopend"}]

    def _write(self, account, params):
        clan = self.clan_of(account.uid)
        text = params.get("chat", "")
        chattype = int_param(params, "chattype")
        if clan is None or chattype not in (0, 1) or not is_chat_text(text):
            return []
        name, level, _ = self._player(account.uid)
        clan["chat"].append({"id": self.next_line_id, "clanid": clan["clanid"], "uid": account.uid,
                             "uname": name, "chat": text[:LONGEST_LINE], "chattype": chattype,
                             "userlevel": level})
        self.next_line_id += 1
        del clan["chat"][:-CHAT_LINES_KEPT]
        return []

    def _read(self, account, params):
        # Only the asker's own clan: another clan's chat is not read by id.
        clan = self.clan_of(account.uid)
        lines = []
        if clan is not None and int_param(params, "clanid") == clan["clanid"]:
            lines = [dict(line, cid="clantchatinfo") for line in reversed(clan["chat"][-CHAT_LINES_SENT:])]
        return lines + [{"cid": "clantchatinfoend"}]

    # The player ranking

    def _player_ranking(self):
        players = [(account.uid,) + self._player(account.uid) for account in self.accounts.all()]
        players += [(uid, name, level, cup) for uid, name, level, cup, _ in FIXTURE_PLAYERS]
        players.sort(key=lambda player: (-player[3], -player[2], player[0]))
        fixture_ranks = {fixture[0]: fixture[4] for fixture in FIXTURE_PLAYERS}
        rows = []
        for place, (uid, name, level, cup) in enumerate(players[:RANKED_PLAYERS], start=1):
            last = self.last_ranks.get(uid, fixture_ranks.get(uid, place))
            rows.append({"cid": "rankuserinfo", "uid": uid, "uname": wire_text(name), "curlevel": level,
                         "cup": cup, "currank": place, "lastrank": last})
            self.last_ranks[uid] = place
        return rows + [{"cid": "rankok"}]

    # Visits to the fixture players

    def fixture_visit(self, uid):
        """The visit's answer for a fixture player's base, or None."""
        for fixture_uid, name, level, cup, _ in FIXTURE_PLAYERS:
            if fixture_uid == uid:
                base = dict(OPPONENT, uid=uid, uname=name, curlevel=level, cup=cup)
                return Battles._base_of(base, "visitotherok")
        return None
