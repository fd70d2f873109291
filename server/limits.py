"""How many buildings of a kind the town hall allows, as the client counts
them: the project's town-hall table by the level of the base's town hall,
one town hall a base, and fixed limits for the decorations."""

import tables

TOWN_HALL = 201

# The table's column of each limited kind (building id // 100), as the
# client pairs them (BuildSlots.cpp).
COLUMNS = {
    301: "Troop-Housing", 204: "Elixir-Storage", 206: "Gold-Storage", 203: "Elixir-Pump",
    205: "Gold-Mine", 302: "Barrack", 101: "Cannon", 103: "Wall", 102: "Archer-Tower",
    108: "Wizard-Tower", 109: "dragoncanon", 106: "Air-Defense", 104: "Mortar",
    202: "Worker-Building", 303: "Laboratory", 307: "heroTower", 501: "bomb",
    503: "flybomb", 502: "spring", 504: "bigbomb",
}


def fixed_limit(kind):
    """Kinds 601 to 647 allow the same at every town-hall level (fixedLimit
    of BuildSlots.cpp); None for any other kind."""
    if 601 <= kind <= 605:
        return 1
    if 606 <= kind <= 607:
        return 4
    if 608 <= kind <= 647:
        return 3
    return None


@tables.derived
def _limits():
    """Town-hall level -> {column: limit}, from the town-hall table."""
    return {row["Name"]: row for row in tables.read("townhall.csv", "Name", tuple(COLUMNS.values()))}


def townhall_level(buildings):
    levels = [b["bid"] % 100 for b in buildings if b["bid"] // 100 == TOWN_HALL]
    return max(levels, default=0)


def allows(buildings, bid):
    """Whether a base of these buildings may have one more of bid's kind: a
    kind the limits do not name is not limited; without a row for the town
    hall's level (no town hall) no limited kind is allowed."""
    kind = bid // 100
    count = sum(1 for b in buildings if b["bid"] // 100 == kind)
    if kind == TOWN_HALL:
        return count == 0
    limit = fixed_limit(kind)
    if limit is None and kind not in COLUMNS:
        return True
    row = _limits().get(townhall_level(buildings))
    if row is None:
        return False
    if limit is None:
        limit = row.get(COLUMNS[kind], 0)
    return count < limit
