"""Hero cards on the server: every account's card bag with its battle slots,
soul and stored-experience pool, and the answers of vellum_hero2ctrl2.php.
Draws come from a fixed sequence, so a test knows what it draws. A request
the server refuses is answered with what the server holds (the card, the
bag, the soul), in the forms a login sends them, so the client's later
state is the server's."""

import json
import time

import tables
from params import int_param

CARD_SCRIPT = "vellum_hero2ctrl2.php"

# What a new account starts with: one hero card (关羽, colour 1, talent
# 20001), enough pool experience to level it a few times and enough soul for
# one soul draw, so the first-start tutorial can appoint, level, draw and
# feed a card.
STARTER_CARDS = [{"cardid": 100021, "skill2": 2000100}]
STARTER_SOUL = 100
STARTER_POOL = 500
# The client's twins: the caps in JingjieRules.h, the slots in CardMgr.h,
# the draws' prices in LotteryRules.cpp, the re-roll's in SkillCZRules.h.
FIRST_CAP = 20
CAP_STEP = 15
SLOTS = 7

# Draws by card type: the price (money, amount), how many cards, and the
# cards it draws from.
DRAWS = {
    0: ("hun", 50, 1, [100011, 100021, 100031, 100041, 100051, 100061, 100071, 100081,
                       100012, 100022, 100032, 100042]),
    1: ("gem", 150, 1, [100012, 100022, 100032, 100042, 100052, 100062, 100072, 100082,
                        100013, 100023, 100033, 100043]),
    2: ("gem", 430, 3, [100012, 100022, 100032, 100042, 100052, 100062, 100072, 100082,
                        100013, 100023, 100033, 100043, 100053, 100063, 100014, 100024]),
}
# The skill types of the active skills (SkillMgr.h); the others are talents.
ACTIVE_SKILL_TYPES = range(10001, 10019)
# The first soul draw of this sequence brings 100011, a colour-1 card that sorts
# after the starter card: the first-start tutorial upgrades the first hero's
# skill and feeds it the drawn card (the starter is in a battle slot by then).
DEFAULT_DRAW_SEED = 0
REROLL_PRICE = 200


class Tables:
    """What the server reads of the game's tables: the card catalogue, the
    hero units' levels and the talents."""

    def __init__(self):
        self.cards = {row["heroid"]: row for row in
                      tables.read("herocard.csv", "heroid", ("exp", "soldierid", "cost"), ("costtype",))}
        self.units = {row["ID"]: row for row in tables.read("player.csv", "ID", ("needexp", "Hitpoints"))}
        # The talents the server hands out, as it names them: the colour-1
        # row (level 0) of every talent type, the card's colour picking its row.
        self.talents = [row["skillid"] for row in tables.read("heroskill.csv", "skillid")
                        if row["skillid"] % 100 == 0 and row["skillid"] // 100 not in ACTIVE_SKILL_TYPES]
        self.talents.sort()
        if not self.talents:
            raise tables.TableError("%s: no talent rows" % tables.path("tables", "heroskill.csv"))
        for _, _, _, pool in DRAWS.values():
            self.require_cards(pool, "a draw's card")
        self.require_cards([card["cardid"] for card in STARTER_CARDS], "a new account's card")

    def require_cards(self, cardids, what):
        for cardid in cardids:
            if cardid not in self.cards:
                raise tables.TableError("%s: no row for card %d, %s" % (tables.path("tables", "herocard.csv"),
                                                                         cardid, what))

    def unit(self, cardid, level):
        row = self.cards.get(cardid)
        if row is None or not 0 <= level < 100:
            return None
        return self.units.get(row["soldierid"] + level)

    def need(self, cardid, level):
        unit = self.unit(cardid, level)
        return unit["needexp"] if unit else 0

    def full_hp(self, cardid, level):
        unit = self.unit(cardid, level)
        return unit["Hitpoints"] if unit else 0

    def card_exp(self, cardid):
        row = self.cards.get(cardid)
        return row["exp"] if row else 0


catalogue = tables.derived(Tables)


def skill_need(cardid, level):
    """Skill experience from level L to L + 1: by colour, doubled each level
    (the client's twin: SkillExp.cpp)."""
    base = {1: 8, 2: 10, 3: 12, 4: 18, 5: 25}.get(cardid % 10, 0)
    return base << level if 0 <= level <= 9 else 0


def skill_total(card):
    return card["skillexp"] + sum(skill_need(card["cardid"], level) for level in range(min(card["skilllevel"], 10)))


def skill_level_of(cardid, total):
    level, left = 0, total
    for step in range(10):
        level = step
        if left < skill_need(cardid, step):
            return level, left
        left -= skill_need(cardid, step)
    return level, left


def _talent(bag):
    talents = catalogue().talents
    return talents[bag.draws.below(len(talents))]


class Sequence:
    """A small linear congruential generator: the same seed, the same draws,
    on every Python."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


class Bag:
    """One account's cards, slots, soul and pool."""

    def __init__(self, draw_seed, cards, hun, totalexp, clock=time.time):
        self.clock = clock
        self.cards = []
        self.next_bagid = 1
        self.hun = hun
        self.totalexp = totalexp
        self.cardnums = [0, 0, 0]
        self.draws = Sequence(draw_seed)
        for card in cards:
            self.add(int(card["cardid"]), **{k: int(v) for k, v in card.items() if k != "cardid"})

    def add(self, cardid, skill2=None, **fields):
        card = {"bagid": self.next_bagid, "cardid": cardid, "station": 0, "exp": 0, "skilllevel": 0,
                "skillexp": 0, "skill2": catalogue().talents[0] if skill2 is None else skill2, "curlevel": 0,
                "maxlevel": FIRST_CAP, "curhp": 0, "lasttime_hp": 0}
        card.update(fields)
        if "curhp" not in fields:
            card["curhp"] = catalogue().full_hp(cardid, card["curlevel"])
        card["hp_at"] = int(self.clock())  # the hit points it has from now on
        self.next_bagid += 1
        self.cards.append(card)
        return card

    def card(self, bagid):
        return next((card for card in self.cards if card["bagid"] == bagid), None)

    def slot_card_ids(self):
        slots = [0] * SLOTS
        for card in self.cards:
            if 1 <= card["station"] <= SLOTS:
                slots[card["station"] - 1] = card["cardid"]
        return slots

    # The forms a login sends them in.

    def base_message(self):
        message = {"cid": "hero2baseinfo", "totalexp": self.totalexp, "hun": self.hun}
        for i, count in enumerate(self.cardnums):
            message["cardnums%d" % i] = count
            message["card%d_lasttime" % i] = 0
        for i, cardid in enumerate(self.slot_card_ids()):
            message["heroid%d" % i] = cardid
        return message

    def card_message(self, card):
        message = {"cid": "cardbaginfo", "id": card["bagid"], "heroid": card["cardid"]}
        for key in ("station", "exp", "skilllevel", "skillexp", "skill2", "curlevel", "maxlevel", "curhp"):
            message[key] = card[key]
        # A wounded card's seconds of regaining since its hit points were
        # stored: the client adds what they bring back.
        wounded = "hp_at" in card and card["curhp"] < catalogue().full_hp(card["cardid"], card["curlevel"])
        message["lasttime_hp"] = max(0, int(self.clock()) - card["hp_at"]) if wounded else 0
        return message

    def bag_messages(self, cards=None):
        return [self.card_message(card) for card in (self.cards if cards is None else cards)] + \
            [{"cid": "cardbaginfoend"}]

    def login_messages(self):
        return [self.base_message()] + self.bag_messages()


class Cards:
    """The card side of the game."""

    def __init__(self, accounts, player_level=lambda account: 1):
        self.accounts = accounts
        # The account's player level: a card is not levelled past it.
        self.player_level = player_level
        self.bags = {}
        self.clock = time.time  # the game's clock (seconds since the epoch)
        # For accounts created from now on (see set_up).
        self.starter = {"cards": STARTER_CARDS, "hun": STARTER_SOUL, "totalexp": STARTER_POOL,
                        "drawseed": DEFAULT_DRAW_SEED}

    def set_up(self, fields):
        """A bag (cards, soul, pool, draws' seed) for one account, or for every
        account created from now on."""
        starter = {key: fields.get(key, self.starter[key]) for key in self.starter}
        for card in starter["cards"]:
            if int(card["cardid"]) not in catalogue().cards:
                raise KeyError("no card %s" % card["cardid"])
        if "uid" in fields:
            account = self.accounts.by_uid(int(fields["uid"]))
            if account is None:
                raise KeyError("no account %s" % fields["uid"])
            self.bags[account.uid] = self._bag(starter)
        else:
            self.starter = starter

    def _bag(self, starter):
        return Bag(int(starter["drawseed"]), starter["cards"], int(starter["hun"]),
                   int(starter["totalexp"]), lambda: self.clock())

    def bag_of(self, account):
        if account.uid not in self.bags:
            self.bags[account.uid] = self._bag(self.starter)
        return self.bags[account.uid]

    def login_messages(self, account):
        return self.bag_of(account).login_messages()

    # Storage

    def rows(self):
        rows = {}
        for uid, bag in self.bags.items():
            body = {"cards": bag.cards, "next_bagid": bag.next_bagid, "hun": bag.hun, "totalexp": bag.totalexp,
                    "cardnums": bag.cardnums, "draws": bag.draws.state}
            rows[("cards", uid)] = (json.dumps(body, sort_keys=True, separators=(",", ":")),)
        return {"records": rows}

    def restore(self, tables):
        self.bags = {}
        for (part, uid), (body,) in tables["records"].items():
            if part != "cards":
                continue
            kept = json.loads(body)
            bag = Bag(0, [], kept["hun"], kept["totalexp"], lambda: self.clock())
            bag.cards, bag.next_bagid, bag.cardnums = kept["cards"], kept["next_bagid"], kept["cardnums"]
            bag.draws.state = kept["draws"]
            self.bags[uid] = bag

    def describe(self, account):
        bag = self.bag_of(account)
        return {"cards": [dict(card) for card in bag.cards], "hun": bag.hun, "totalexp": bag.totalexp,
                "cardnums": list(bag.cardnums)}

    def handle(self, account, script, ctrl, params):
        """The answer to a card request, or None for the requests of others."""
        if script != CARD_SCRIPT:
            return None
        bag = self.bag_of(account)
        operation = {1: self._draw, 2: self._station, 6: self._reroll, 7: self._skill_up, 8: self._rename,
                     9: self._add_exp, 10: self._promote, 11: self._buy, 12: self._hit_points,
                     13: self._full_hit_points}.get(ctrl)
        return operation(account, bag, params) if operation else []

    # Requests

    def _draw(self, account, bag, params):
        # A draw refused is answered with the soul and the gems the server
        # holds, the soul first: the client tells the refusal by it.
        refused = [bag.base_message(), {"cid": "usergem", "gem": account.gems}]
        cardtype = int_param(params, "cardtype", -1)
        if cardtype not in DRAWS:
            return refused
        money, price, count, pool = DRAWS[cardtype]
        if not self._pay(account, bag, money, price):
            return refused
        bag.cardnums[cardtype] += 1
        drawn = [bag.add(pool[bag.draws.below(len(pool))], skill2=_talent(bag))
                 for _ in range(count)]
        if count == 1:
            card = drawn[0]
            return [{"cid": "randomherocard", "bagid": card["bagid"], "cardid": card["cardid"],
                     "skill2": card["skill2"], "maxlevel": card["maxlevel"]}]
        message = {"cid": "randomherocard3", "maxlevel": FIRST_CAP}
        for i, card in enumerate(drawn):
            message["bagid%d" % i] = card["bagid"]
            message["cardid%d" % i] = card["cardid"]
            message["skill2-%d" % i] = card["skill2"]
        return [message]

    def _pay(self, account, bag, money, price):
        if money == "hun":
            if bag.hun < price:
                return False
            bag.hun -= price
            return True
        if account.gems < price:
            return False
        account.gems -= price
        return True

    def _station(self, account, bag, params):
        station = int_param(params, "station")
        if not 1 <= station <= SLOTS:
            return []
        for card in bag.cards:
            if card["station"] == station:
                card["station"] = 0
        card = bag.card(int_param(params, "bagid"))
        if card is not None:
            card["station"] = station
        return []

    def _reroll(self, account, bag, params):
        card = bag.card(int_param(params, "bagid"))
        if card is None:
            return []
        others = [talent for talent in catalogue().talents if talent != card["skill2"]]
        if others and self._pay(account, bag, "gem", REROLL_PRICE):
            card["skill2"] = others[bag.draws.below(len(others))]
        return [{"cid": "bagcardskill", "bagid": card["bagid"], "skill": card["skill2"]}]

    def _skill_up(self, account, bag, params):
        target = bag.card(int_param(params, "bagid0"))
        materials = []
        for i in range(1, 6):
            material = bag.card(int_param(params, "bagid%d" % i))
            if material is not None and material is not target and material not in materials:
                materials.append(material)
        if target is None or not materials or any(m["station"] for m in materials):
            return bag.bag_messages()
        gained = sum(skill_total(m) + catalogue().card_exp(m["cardid"]) for m in materials)
        target["skilllevel"], target["skillexp"] = skill_level_of(target["cardid"], skill_total(target) + gained)
        bag.cards = [card for card in bag.cards if card not in materials]
        return []

    def _rename(self, account, bag, params):
        if params.get("uname"):
            account.uname = params["uname"]
        return []

    def _add_exp(self, account, bag, params):
        card = bag.card(int_param(params, "bagid"))
        amount = int_param(params, "exp")
        if card is None:
            return []
        need = catalogue().need(card["cardid"], card["curlevel"])
        reaches = card["exp"] + amount >= need
        level = self.player_level(account)
        past_player = card["curlevel"] >= level or (card["curlevel"] + 1 == level and reaches)
        if amount <= 0 or amount > bag.totalexp or need <= 0 or card["curlevel"] + 1 >= card["maxlevel"] \
                or past_player:
            return [bag.base_message()] + bag.bag_messages([card])
        bag.totalexp -= amount
        card["exp"] += amount
        if reaches:
            card["exp"] -= need
            card["curlevel"] += 1
            card["curhp"] = catalogue().full_hp(card["cardid"], card["curlevel"])
        return []

    def _promote(self, account, bag, params):
        card = bag.card(int_param(params, "bagid"))
        if card is None:
            return []
        colour = card["cardid"] % 10
        # The client's twin: jingjie_rules::price.
        price = max((card["maxlevel"] - FIRST_CAP) // CAP_STEP + 1, 1) * 150 * colour
        if card["curlevel"] + 1 < card["maxlevel"] or not 1 <= colour <= 5 or bag.hun < price:
            return [bag.base_message()] + bag.bag_messages([card])
        bag.hun -= price
        card["maxlevel"] += CAP_STEP
        return []

    def _buy(self, account, bag, params):
        cardid = int_param(params, "cardid")
        row = catalogue().cards.get(cardid)
        if row is None or not 100000 <= cardid <= 199999:
            return [bag.base_message()]
        money = {"Diamonds": "gem"}.get(row["costtype"], "hun" if row["costtype"] not in ("Gold", "Elixir") else "")
        if not money or not self._pay(account, bag, money, row["cost"]):
            return [bag.base_message()]
        card = bag.add(cardid, skill2=_talent(bag))
        return bag.bag_messages([card])

    def _hit_points(self, account, bag, params):
        self._store_hit_points(bag, int_param(params, "bagid"), int_param(params, "curhp"))
        return []

    def _full_hit_points(self, account, bag, params):
        self._store_hit_points(bag, int_param(params, "bagid"), int_param(params, "fullhp"))
        return []

    def _store_hit_points(self, bag, bagid, hit_points):
        """A card's hit points as posted, and when: it regains from then on."""
        card = bag.card(bagid)
        if card is not None:
            card["curhp"], card["hp_at"] = max(hit_points, 0), int(self.clock())
