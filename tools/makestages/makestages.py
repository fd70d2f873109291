#!/usr/bin/env python3
"""makestages: the campaign's stage layouts and their rows of the campaign table.

    makestages.py [--data DIR] [--check]

Lays out stages 4 to 50 from the building and town-hall tables of the data
folder (the project's data/ by default) and writes them as
stages/stage004.json .. stage050.json, and the campaign table
tables/map.csv with a row for every stage (the rows of the hand-made stages
1 to 3 kept as the table has them). The same tables give the same files.
--check writes nothing and exits 1, naming every file that is not what it
would write."""

import argparse
import csv
import io
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import campaign  # noqa: E402
import tables  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data")
MAP_TABLE = os.path.join("tables", "map.csv")
MAP_COLUMNS = ("id", "x", "y", "name", "gold", "oil", "heroid")
GOLD_STORAGE = 206
GRAIN_STORAGE = 204


def stage_path(stage):
    return os.path.join("stages", "stage%03d.json" % stage)


def pour(total, capacities):
    """The total shared as evenly as the capacities allow, in their order; None when it does not fit."""
    amounts = [0] * len(capacities)
    left = total
    order = sorted(range(len(capacities)), key=lambda i: (capacities[i], i))
    for place, i in enumerate(order):
        amounts[i] = min(capacities[i], left // (len(order) - place))
        left -= amounts[i]
    return amounts if left == 0 else None


def stores(book, placed, total):
    """(gold, grain) stored in each building: the town hall its share, the storages the rest."""
    kept = [[0, 0] for _ in placed]
    for money, storage in ((0, GOLD_STORAGE), (1, GRAIN_STORAGE)):
        holders = [i for i, (bid, _, _) in enumerate(placed) if bid // 100 == storage]
        hall = next(i for i, (bid, _, _) in enumerate(placed) if bid // 100 == tables.TOWN_HALL)
        hall_room = book.capacity(placed[hall][0])[money]
        rooms = [book.capacity(placed[i][0])[money] for i in holders]
        # The hall takes its share, and what the storages cannot.
        in_hall = max(min(hall_room, int(total * campaign.TOWN_HALL_SHARE)), total - sum(rooms))
        shares = pour(total - in_hall, rooms)
        if shares is None or in_hall > hall_room:
            raise ValueError("%d does not fit the stores of the stage" % total)
        kept[hall][money] = in_hall
        for i, amount in zip(holders, shares):
            kept[i][money] = amount
    return kept


def stage_text(book, stage):
    placed = campaign.lay_out(book, stage)
    kept = stores(book, placed, campaign.StagePlan(book, stage).stores())
    layout = {"cid": "cmbmsg", "nums": len(placed)}
    for i, ((bid, x, y), (gold, grain)) in enumerate(zip(placed, kept)):
        most_gold, most_grain = book.capacity(bid)
        layout["c%d" % i] = {
            "cid": "otherbuilding", "bid": bid, "x": x, "y": y, "state": 2,
            "maxres": 0, "currestime": 0, "timeres": 0,
            "storegold": gold, "storeoil": grain,
            "maxstoregold": most_gold if gold else 0, "maxstoreoil": most_grain if grain else 0,
        }
    return json.dumps(layout, indent=1, ensure_ascii=False) + "\n"


def map_text(book, old_text):
    """The campaign table: the hand-made stages' rows as they stand, then a row per stage made."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(MAP_COLUMNS)
    for row in csv.DictReader(io.StringIO(old_text)):
        if row.get("id", "").isdigit() and int(row["id"]) < campaign.FIRST_MADE:
            writer.writerow([row[column] for column in MAP_COLUMNS])
    for stage in range(campaign.FIRST_MADE, campaign.LAST + 1):
        x, y = campaign.map_point(stage)
        pay = campaign.StagePlan(book, stage).stores()
        writer.writerow([stage, x, y, campaign.name_of(stage), pay, pay, 0])
    return out.getvalue()


def read_text(path):
    try:
        with open(path, encoding="utf-8", newline="") as old:
            return old.read()
    except OSError:
        return ""


def outputs(data_dir):
    """Every file this writes, by its path under the data folder, with its text."""
    book = tables.Tables(data_dir)
    files = {stage_path(stage): stage_text(book, stage) for stage in range(campaign.FIRST_MADE, campaign.LAST + 1)}
    files[MAP_TABLE] = map_text(book, read_text(os.path.join(data_dir, MAP_TABLE)))
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=DATA, help="the data folder (default: the project's)")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file differs")
    args = parser.parse_args(argv)
    stale = []
    for name, text in outputs(args.data).items():
        path = os.path.join(args.data, name)
        if read_text(path) == text:
            continue
        stale.append(name)
        if not args.check:
            with open(path, "w", encoding="utf-8", newline="") as out:
                out.write(text)
    for name in stale:
        print("%s %s" % ("differs:" if args.check else "wrote", name))
    return 1 if args.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
