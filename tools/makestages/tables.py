"""What the campaign's layouts read of the game's tables: the building table
(footprints, the town-hall level each building level needs, store sizes) and
the town-hall table (how many of each kind a town hall allows)."""

import csv
import os

# Building kinds (id // 100) and the town-hall table's column that limits them.
LIMIT_COLUMNS = {
    301: "Troop-Housing", 204: "Elixir-Storage", 206: "Gold-Storage", 203: "Elixir-Pump", 205: "Gold-Mine",
    302: "Barrack", 101: "Cannon", 103: "Wall", 102: "Archer-Tower", 108: "Wizard-Tower", 109: "dragoncanon",
    106: "Air-Defense", 104: "Mortar", 202: "Worker-Building", 303: "Laboratory", 307: "heroTower",
    501: "bomb", 503: "flybomb", 502: "spring", 504: "bigbomb",
}

TOWN_HALL = 201


def _read(path):
    with open(path, encoding="utf-8", newline="") as table:
        return list(csv.DictReader(table))


def _number(cell):
    """A cell's leading decimal number, 0 when it has none (as the game reads cells)."""
    text = (cell or "").strip()
    digits = ""
    for i, char in enumerate(text):
        if char.isdigit() or (i == 0 and char in "+-"):
            digits += char
        else:
            break
    try:
        return int(digits)
    except ValueError:
        return 0


class Tables:
    """The building and town-hall tables of a data folder."""

    def __init__(self, data_dir):
        tables = os.path.join(data_dir, "tables")
        self.buildings = {}
        for row in _read(os.path.join(tables, "build.csv")):
            self.buildings.setdefault(_number(row["ID"]), row)
        self.town_halls = {}
        for row in _read(os.path.join(tables, "townhall.csv")):
            self.town_halls.setdefault(_number(row["Name"]), row)

    def width(self, bid):
        """The footprint's side in tiles."""
        return 2 * _number(self.buildings[bid]["BuildingWidth"])

    def capacity(self, bid):
        """(gold, grain) a storage or town hall of that id holds at most."""
        row = self.buildings[bid]
        if row["ProducesResource"] in ("Gold", "Elixir"):
            return 0, 0
        return _number(row["MaxStoredGold"]), _number(row["MaxStoredElixir"])

    def highest_level(self, kind, town_hall):
        """The highest level of the kind a town hall of that level lets be built, 0 for none."""
        level = 0
        for candidate in range(1, 100):
            row = self.buildings.get(kind * 100 + candidate)
            if row is None:
                break
            if _number(row["TownHallLevel"]) <= town_hall:
                level = candidate
        return level

    def limit(self, kind, town_hall):
        """How many of the kind a town hall of that level allows (one town hall)."""
        if kind == TOWN_HALL:
            return 1
        column = LIMIT_COLUMNS.get(kind)
        row = self.town_halls.get(town_hall)
        return _number(row[column]) if column and row else 0

    def top_town_hall(self):
        return max(self.town_halls)
