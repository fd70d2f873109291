"""A new player's first start on the server: the base the tutorial is played
on, the tutorial's stored step, the raid on the prepared opponent and the
seven-day check-in's days taken (rewards.py pays the gifts)."""

from framing import wire_text
from params import int_param

OTHER_SCRIPT = "otherctrl2.php"

# The client's twins: the finished step of GuideRules.h, check_in::kDays.
FINISHED = 999
CHECK_IN_DAYS = 7

# The base a new account plays the tutorial on: (building id, 1-based tile
# x, tile y) and for a store what it holds and can hold (storegold,
# storeoil, maxstoregold, maxstoreoil). The tutorial builds the barracks,
# the hero tower, the four resource buildings, a worker hut and a cannon
# itself; the town hall's grain pays the first barracks and soldiers, its
# gold the hero tower and the raid's search.
FIRST_START_BASE = [
    (20101, 44, 44, 1000, 1000, 1000, 1000),  # town hall, full
    (20201, 38, 44),                         # worker hut: one worker
    (30101, 38, 50),                         # troop housing for the soldiers it trains
    (30601, 50, 44),                         # hero hall: its level sizes the heroes' pool
]

# The opponent of the tutorial's raid, whom its search finds by user id:
# a small base without defences, tiles 1-based, with its stores' gold and grain.
OPPONENT_UID = 1512
OPPONENT = {
    "uid": OPPONENT_UID,
    "uname": "山贼头目",
    "curlevel": 2,
    "exp": 30,
    "cup": 100,
    "buildings": [
        (20101, 44, 44, 300, 300),  # town hall
        (20601, 50, 44, 600, 0),    # gold storage
        (20401, 44, 50, 0, 600),    # grain storage
        (20201, 38, 44, 0, 0),      # worker hut
    ],
    "housings": [],
}


def check_in_message(account):
    return {"cid": "7dayinfo", "info": account.check_in_info}


def login_messages(account):
    """What a login carries of the first start: the check-in's days taken."""
    return [check_in_message(account)]


def handle(account, script, ctrl, params):
    """The answer to a first-start request, or None when it is none of these."""
    if script == OTHER_SCRIPT and ctrl == 16:
        account.tutorial_step = int_param(params, "zyval", account.tutorial_step)
        return []
    return None
