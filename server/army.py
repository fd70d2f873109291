"""The army's timers as the server keeps them: each barracks' training queue
and the laboratory's researches, as the client last posted them, sent back
at a login as they stand then: a queue with the seconds gone by since (the
client trains them off), the researches with what each has left now. And
what the queues can refund: a credit (`buildingctrl2.php` ctrl 15) pays no
more than the units taken out of the kept queues, and not housed since, are
worth."""

import economy
import tables
from params import int_param

MAX_KINDS = 64
MAX_RESEARCHES = 10


@tables.derived
def prices():
    """Unit id -> (money, price) of training one, from the unit table: grain
    for "Elixir", gems for any other word, as the client reads it."""
    return {row["ID"]: (economy.GRAIN if row["TrainingResource"] == "Elixir" else economy.GEMS,
                        max(0, row["TrainingCost"]))
            for row in tables.read("player.csv", "ID", ("TrainingCost",), ("TrainingResource",))}


def _worth(units):
    """What (unit id, count) pairs cost to train, per money code."""
    worth = [0, 0, 0]
    for unit, count in units:
        money, price = prices().get(unit, (economy.GOLD, 0))
        worth[money] += max(0, count) * price
    return worth


def _taken_out(old_entries, new_entries):
    """The units a post shows fewer of than was kept."""
    now = {}
    for unit, count in new_entries:
        now[unit] = now.get(unit, 0) + count
    held = {}
    for unit, count in old_entries:
        held[unit] = held.get(unit, 0) + count
    return [(unit, count - now.get(unit, 0)) for unit, count in held.items() if count > now.get(unit, 0)]


def keep_barrack(account, params, now):
    count = min(max(int_param(params, "nums"), 0), MAX_KINDS)
    entries = [[int_param(params, "pid%d" % i), int_param(params, "num%d" % i)] for i in range(count)]
    entries = [e for e in entries if e[1] > 0]
    key = str(int_param(params, "barrackid"))
    old = account.barracks.get(key)
    if old is not None:
        worth = _worth(_taken_out(old["entries"], entries))
        account.refundable = [kept + more for kept, more in zip(account.refundable, worth)]
    account.barracks[key] = {"lasttime": max(int_param(params, "lasttime"), 0), "at": now, "entries": entries}


def housed(account, old_soldiers, new_soldiers):
    """Soldiers a troop housing gained came out of a queue trained, not
    refunded: what they are worth is no longer to refund."""
    worth = _worth(_taken_out(new_soldiers, old_soldiers))
    account.refundable = [max(0, kept - less) for kept, less in zip(account.refundable, worth)]


def credit(account, params, gain):
    """A refund of the barracks screen: each money up to what the units taken
    out of the queues and not housed are worth, and that much less to refund."""
    for money in (economy.GEMS, economy.GOLD, economy.GRAIN):
        paid = min(max(0, int_param(params, "m%d" % money)), account.refundable[money])
        account.refundable[money] -= paid
        gain(account, money, paid)


def keep_research(account, params, now):
    count = min(max(int_param(params, "nums"), 0), MAX_RESEARCHES)
    account.lab = {"at": now, "entries": [[int_param(params, "soldier%d" % i), max(int_param(params, "lasttime%d" % i), 0)]
                                          for i in range(count)]}


def researches_now(lab, now):
    """The researches with what each has left now: the seconds gone by count
    off the running ones in order, as the laboratory counts them."""
    gone = max(0, now - lab["at"])
    entries = []
    for soldier, left in lab["entries"]:
        spent = min(left, gone)
        gone -= spent
        entries.append((soldier, left - spent))
    return entries


def login_messages(account, now):
    messages = []
    for index, queue in sorted(account.barracks.items(), key=lambda item: int(item[0])):
        message = {"cid": "barrackinfo", "barrackid": int(index), "offtime": max(0, now - queue["at"]),
                   "lasttime": queue["lasttime"], "nums": len(queue["entries"])}
        for i, (pid, num) in enumerate(queue["entries"]):
            message["pid%d" % i], message["num%d" % i] = pid, num
        messages.append(message)
    if account.lab is not None:
        # The times are those of now: nothing is left to count off.
        message = {"cid": "soldierupgrade", "nums": len(account.lab["entries"]), "offtime": 0, "curot": 0}
        for i, (soldier, left) in enumerate(researches_now(account.lab, now)):
            message["soldierid%d" % i], message["lasttime%d" % i] = soldier, left
        messages.append(message)
    return messages
