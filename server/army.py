"""The army's timers as the server keeps them: each barracks' training queue
and the laboratory's researches, as the client last posted them, sent back
at a login with the seconds gone by since (the client counts them off)."""

MAX_KINDS = 64
MAX_RESEARCHES = 10


def _int(params, key, default=0):
    try:
        return int(params.get(key, default))
    except (TypeError, ValueError):
        return default


def keep_barrack(account, params, now):
    count = min(max(_int(params, "nums"), 0), MAX_KINDS)
    entries = [[_int(params, "pid%d" % i), _int(params, "num%d" % i)] for i in range(count)]
    account.barracks[str(_int(params, "barrackid"))] = {
        "lasttime": max(_int(params, "lasttime"), 0), "at": now, "entries": [e for e in entries if e[1] > 0]}


def keep_research(account, params, now):
    count = min(max(_int(params, "nums"), 0), MAX_RESEARCHES)
    account.lab = {"at": now, "entries": [[_int(params, "soldier%d" % i), max(_int(params, "lasttime%d" % i), 0)]
                                          for i in range(count)]}


def login_messages(account, now):
    messages = []
    for index, queue in sorted(account.barracks.items(), key=lambda item: int(item[0])):
        message = {"cid": "barrackinfo", "barrackid": int(index), "offtime": max(0, now - queue["at"]),
                   "lasttime": queue["lasttime"], "nums": len(queue["entries"])}
        for i, (pid, num) in enumerate(queue["entries"]):
            message["pid%d" % i], message["num%d" % i] = pid, num
        messages.append(message)
    if account.lab is not None:
        message = {"cid": "soldierupgrade", "nums": len(account.lab["entries"]),
                   "offtime": max(0, now - account.lab["at"]), "curot": 0}
        for i, (soldier, left) in enumerate(account.lab["entries"]):
            message["soldierid%d" % i], message["lasttime%d" % i] = soldier, left
        messages.append(message)
    return messages
