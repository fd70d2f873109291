"""The campaign's generated stages: the committed files are the tool's, and
every stage it lays out is one its own town hall could hold, stronger than
the one before it."""

import contextlib
import csv
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import campaign  # noqa: E402
import makestages  # noqa: E402
import tables  # noqa: E402

DEFENCES = (101, 102, 104, 106, 108, 109)


def parts(text):
    layout = json.loads(text)
    return [layout["c%d" % i] for i in range(layout["nums"])]


class MadeStages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.book = tables.Tables(makestages.DATA)
        cls.files = makestages.outputs(makestages.DATA)
        cls.stages = {stage: parts(cls.files[makestages.stage_path(stage)])
                      for stage in range(campaign.FIRST_MADE, campaign.LAST + 1)}

    def test_the_committed_files_are_what_the_tool_writes(self):
        for name, text in self.files.items():
            with self.subTest(name=name):
                self.assertEqual(makestages.read_text(os.path.join(makestages.DATA, name)), text,
                                 "run tools/makestages/makestages.py")

    def test_a_stage_holds_only_what_its_town_hall_allows_on_free_tiles_of_the_map(self):
        for stage, buildings in self.stages.items():
            with self.subTest(stage=stage):
                halls = [b["bid"] for b in buildings if b["bid"] // 100 == tables.TOWN_HALL]
                self.assertEqual(len(halls), 1)
                hall = halls[0] % 100
                counts = {}
                taken = set()
                for b in buildings:
                    kind, level = divmod(b["bid"], 100)
                    counts[kind] = counts.get(kind, 0) + 1
                    if kind != tables.TOWN_HALL:
                        self.assertLessEqual(level, self.book.highest_level(kind, hall), b)
                    width = self.book.width(b["bid"])
                    tiles = {(x, y) for x in range(b["x"] + 2 - width, b["x"] + 2)
                             for y in range(b["y"] + 2 - width, b["y"] + 2)}
                    self.assertFalse(tiles & taken, "overlaps: %s" % b)
                    self.assertTrue(all(0 < x < 81 and 0 < y < 81 for x, y in tiles), b)
                    taken |= tiles
                    self.assertLessEqual(b["storegold"], b["maxstoregold"], b)
                    self.assertLessEqual(b["storeoil"], b["maxstoreoil"], b)
                for kind, count in counts.items():
                    if kind in tables.LIMIT_COLUMNS:
                        self.assertLessEqual(count, self.book.limit(kind, hall), kind)

    def test_each_stage_is_stronger_and_richer_than_the_one_before(self):
        def strength(buildings):
            """Town-hall level, stores, and the defences' and walls' hit points in all."""
            hits = sum(int(self.book.buildings[b["bid"]]["Hitpoints"]) for b in buildings
                       if b["bid"] // 100 in DEFENCES + (campaign.WALL,))
            hall = max(b["bid"] % 100 for b in buildings if b["bid"] // 100 == tables.TOWN_HALL)
            return hall, sum(b["storeoil"] for b in buildings), hits

        for stage in range(campaign.FIRST_MADE + 1, campaign.LAST + 1):
            with self.subTest(stage=stage):
                before, now = strength(self.stages[stage - 1]), strength(self.stages[stage])
                self.assertGreaterEqual(now[0], before[0], "town hall")
                self.assertGreater(now[1], before[1], "stores")
                self.assertGreaterEqual(now[2], before[2], "defences")

    def test_every_stage_has_a_row_paying_its_stores_and_a_button_of_its_own(self):
        rows = list(csv.DictReader(io.StringIO(self.files[makestages.MAP_TABLE])))
        self.assertEqual([int(row["id"]) for row in rows], list(range(1, campaign.LAST + 1)))
        self.assertEqual(len({row["name"] for row in rows}), len(rows), "names are told apart")
        points = [(int(row["x"]), int(row["y"])) for row in rows]
        for i, (x, y) in enumerate(points):
            # The button, its stars and its name stay on the map picture (2047 x 546).
            self.assertTrue(80 <= x <= 2047 - 80 and 22 <= y <= 546 - 75, rows[i])
            for other in points[:i]:
                self.assertTrue(abs(x - other[0]) >= 90 or abs(y - other[1]) >= 100, (rows[i], other))
        for row in rows[campaign.FIRST_MADE - 1:]:
            buildings = self.stages[int(row["id"])]
            self.assertEqual(int(row["gold"]), sum(b["storegold"] for b in buildings), row)
            self.assertEqual(int(row["oil"]), sum(b["storeoil"] for b in buildings), row)


class TheTool(unittest.TestCase):
    """On a copy of the data folder's tables."""

    def setUp(self):
        self.data = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.data)
        os.makedirs(os.path.join(self.data, "stages"))
        shutil.copytree(os.path.join(makestages.DATA, "tables"), os.path.join(self.data, "tables"))
        with open(os.path.join(self.data, makestages.MAP_TABLE), "w", encoding="utf-8") as table:
            table.write("id,x,y,name,gold,oil,heroid\n1,10,20,甲,1,2,0\n3,30,40,丙,5,6,100011\n9,1,1,旧,0,0,0\n")

    def run_tool(self, *args):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = makestages.main(["--data", self.data] + list(args))
        return code, out.getvalue()

    def test_the_hand_made_rows_stay_and_the_made_ones_replace_the_rest(self):
        self.assertEqual(self.run_tool()[0], 0)
        text = makestages.read_text(os.path.join(self.data, makestages.MAP_TABLE))
        lines = text.splitlines()
        self.assertEqual(lines[1:3], ["1,10,20,甲,1,2,0", "3,30,40,丙,5,6,100011"])
        self.assertEqual(len(lines), 1 + 2 + campaign.LAST - campaign.FIRST_MADE + 1)
        self.assertNotIn("旧", text)
        self.assertEqual(self.run_tool("--check"), (0, ""), "a second run finds nothing to change")

    def test_check_names_what_differs_and_writes_nothing(self):
        self.run_tool()
        path = os.path.join(self.data, makestages.stage_path(campaign.LAST))
        with open(path, "w", encoding="utf-8") as stage:
            stage.write("{}")
        code, printed = self.run_tool("--check")
        self.assertEqual(code, 1)
        self.assertIn("stage050.json", printed)
        self.assertEqual(makestages.read_text(path), "{}")


if __name__ == "__main__":
    unittest.main()
