"""Self-test of how the server reads the shipped tables: by the client's
rules, refusing a broken one at the start, and following a changed one, so
that its figures and the client's come from the same file."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server"))

import economy  # noqa: E402
import paths  # noqa: E402
import rewards  # noqa: E402
import tables  # noqa: E402
from game import Game  # noqa: E402

SERVER = os.path.join(paths.HERE, "vellum_server.py")


def copy_data(folder):
    """A copy of the shipped tables and stage layouts in folder."""
    for part in ("tables", "stages"):
        shutil.copytree(os.path.join(paths.DATA_DIR, part), os.path.join(folder, part))


def edit_table(folder, name, change):
    """Rewrites tables/NAME: change(header, rows) edits the rows (lists of
    cells) in place; the file keeps its line ends."""
    path = os.path.join(folder, "tables", name)
    with open(path, encoding="utf-8", newline="") as table:
        text = table.read()
    end = "\r\n" if "\r\n" in text else "\n"
    lines = [line.split(",") for line in text[:-len(end)].split(end)]
    header, rows = lines[0], lines[1:]
    change(header, rows)
    with open(path, "w", encoding="utf-8", newline="") as table:
        table.write("".join(",".join(cells) + end for cells in [header] + rows))


def set_cells(key, **cells):
    """A change: the row whose first cell is key gets these cells."""
    def change(header, rows):
        row = next(row for row in rows if row[0] == str(key))
        for column, value in cells.items():
            row[header.index(column)] = str(value)
    return change


class ReaderTest(unittest.TestCase):
    """tables.read on small texts, against the client's rules."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        os.mkdir(os.path.join(self.folder.name, "tables"))
        tables.use(self.folder.name)

    def tearDown(self):
        tables.use()
        self.folder.cleanup()

    def read(self, text, numbers=("n",), texts=()):
        with open(os.path.join(self.folder.name, "tables", "t.csv"), "wb") as out:
            out.write(text.encode("utf-8"))
        return tables.read("t.csv", "id", numbers, texts)

    def test_rows_read_as_the_client_reads_them(self):
        cases = [
            ("CR LF ends a row", "id,n\r\n1,5\r\n", [{"id": 1, "n": 5}]),
            ("a lone CR is part of the cell", "id,n,t\n1,5,a\rb\n", [{"id": 1, "n": 5, "t": "a\rb"}]),
            ("an empty cell is 0", "id,n\n1,\n", [{"id": 1, "n": 0}]),
            ("leading blanks and a sign", "id,n\n 2,-7\n", [{"id": 2, "n": -7}]),
            ("columns by name, in any order", "n,x,id\n5,?,1\n", [{"id": 1, "n": 5}]),
            ("a row without a key is passed over", "id,n\n,5\n\n3,4\n", [{"id": 3, "n": 4}]),
            ("a repeated key keeps its first row", "id,n\n1,5\n1,6\n", [{"id": 1, "n": 5}]),
            ("quotes are no quoting", 'id,n,t\n1,5,"a\n', [{"id": 1, "n": 5, "t": '"a'}]),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                texts = ("t",) if ",t" in text else ()
                self.assertEqual(self.read(text, texts=texts), expected)

    def test_a_broken_table_is_refused_naming_the_file_and_the_column(self):
        cases = [
            ("a column missing", "id,m\n1,5\n", 'no column "n"'),
            ("a cell that is no number", "id,n\n1,5x\n", 'line 2, "n" is not a number'),
            ("a number beyond 32 bits", "id,n\n1,2147483648\n", 'line 2, "n" does not fit'),
            ("a key that is no number", "id,n\nabc,5\n", 'line 2, "id" is not a number'),
            ("a short row", "id,x,n\n1,2\n", 'line 2 has no cell "n"'),
            ("more cells than the header", "id,n\n1,5,6\n", "line 2 has 3 cells, the header 2"),
            ("a last line without its end", "id,n\n1,5", "its last line has no line end"),
            ("an empty file", "", "no header row"),
        ]
        for name, text, reason in cases:
            with self.subTest(name):
                with self.assertRaises(tables.TableError) as raised:
                    self.read(text)
                self.assertIn(os.path.join("tables", "t.csv"), str(raised.exception))
                self.assertIn(reason, str(raised.exception))
        with self.assertRaisesRegex(tables.TableError, "nothing.csv: cannot be read"):
            tables.read("nothing.csv", "id")


class StartTest(unittest.TestCase):
    def test_a_start_on_a_broken_table_ends_naming_it(self):
        with tempfile.TemporaryDirectory() as folder:
            copy_data(folder)
            edit_table(folder, "build.csv", lambda header, rows: header.__setitem__(header.index("BuildCost"),
                                                                                      "Cost"))
            world = os.path.join(folder, "world.sqlite")
            refused = subprocess.run([sys.executable, "-B", SERVER, "--port", "0", "--data", folder,
                                      "--world", world], stdin=subprocess.DEVNULL, capture_output=True,
                                     text=True, timeout=30)
            self.assertEqual(refused.returncode, 2)
            self.assertIn(os.path.join(folder, "tables", "build.csv") + ': no column "BuildCost"', refused.stderr)
            self.assertFalse(os.path.exists(world), "the world is not touched")


class TaskAwardsTest(unittest.TestCase):
    def test_a_claim_pays_what_the_task_list_shows(self):
        # The client pays fixed amounts and shows the table's: the two must agree.
        shown = tables.read("task.csv", "taskid", ("awardGold", "awardOil", "awardGem"))
        self.assertEqual([row["taskid"] for row in shown], list(range(rewards.FIRST_TASK, rewards.LAST_TASK + 1)))
        for row, paid in zip(shown, rewards.TASK_AWARDS):
            with self.subTest(task=row["taskid"]):
                listed = {rewards.GOLD: row["awardGold"], rewards.GRAIN: row["awardOil"],
                          rewards.GEMS: row["awardGem"]}
                self.assertEqual(sorted(paid), sorted((code, amount) for code, amount in listed.items() if amount))


class ChangedTablesTest(unittest.TestCase):
    """A server on a copy of the data whose tables were changed pays, prices
    and allows what the changed tables say."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        folder = cls.folder.name
        copy_data(folder)
        edit_table(folder, "build.csv", set_cells(10101, BuildCost=123, BuildTimeM=7, Exp=11))
        edit_table(folder, "build.csv", set_cells(20602, MaxStoredGold=4321))
        edit_table(folder, "townhall.csv", set_cells(1, Cannon=1))
        edit_table(folder, "experience_levels.csv", set_cells(1, ExpPoints=11))
        edit_table(folder, "achievement.csv", set_cells(100, GEM=77, VAL=1))
        edit_table(folder, "activity.csv", set_cells(1, gold=222, hun=40))
        edit_table(folder, "player.csv", set_cells(10101, TrainingCost=70))
        edit_table(folder, "herocard.csv", set_cells(100011, cost=45))
        # Two talents only; a new campaign stage and a new defence stage.
        edit_table(folder, "heroskill.csv",
                   lambda header, rows: rows.__setitem__(slice(None), [r for r in rows if int(r[0]) // 100 < 20003]))
        edit_table(folder, "map.csv", set_cells(1, gold=700, oil=900))
        edit_table(folder, "map.csv", lambda header, rows: rows.append(["60", "0", "0", "新关", "40", "60", "0"]))
        shutil.copy(os.path.join(folder, "stages", "stage001.json"), os.path.join(folder, "stages", "stage060.json"))
        edit_table(folder, "defencestage.csv", lambda header, rows: rows.append(["9"] + ["0"] * (len(header) - 1)))
        tables.use(folder)

    @classmethod
    def tearDownClass(cls):
        tables.use()
        cls.folder.cleanup()

    def setUp(self):
        self.clock = [1000000]
        self.game = Game(clock=lambda: self.clock[0])
        self.game.accounts.finished_tutorial = True  # the developed base
        self.log_in()

    def log_in(self):
        login = self.game.handle("vellum_userctrl5.php", 10, {"upid": "1", "upuid": "p"})
        info = login[0]
        self.credentials = {"uid": str(info["uid"]), "sid": str(info["sessionid"]), "handle": info["handle"]}
        self.account = self.game.accounts.by_uid(info["uid"])
        return login

    def send(self, script, ctrl, **params):
        fields = dict(self.credentials, ctrl=str(ctrl), **{k: str(v) for k, v in params.items()})
        return self.game.handle(script, ctrl, fields)

    def money(self):
        fields = [self.game.economy.store_fields(b) for b in self.account.buildings]
        return sum(f["storegold"] for f in fields), sum(f["storeoil"] for f in fields), self.account.gems

    def test_the_base_follows_the_building_and_town_hall_tables(self):
        gold = self.money()[0]
        self.assertEqual(self.send("buildingctrl3.php", 1, bid=10101, x=30, y=30), [])
        self.assertEqual(self.money()[0], gold - 123)
        job = next(m for m in self.log_in() if m["cid"] == "building" and m["bid"] == 10101)
        self.assertEqual((job["state"], job["lasttime"]), (economy.BUILDING, 7 * 60))
        self.clock[0] += 7 * 60
        login = self.log_in()
        self.assertEqual((login[0]["curlevel"], login[0]["exp"]), (2, 0), "its 11 experience: level 1 needs 11")
        refused = self.send("buildingctrl3.php", 1, bid=10101, x=34, y=30)
        self.assertEqual(refused[0]["cid"], "err", "the town hall allows one cannon")

        # A building that comes without its stores holds what its row says.
        self.game.accounts.starter_base = [(20101, 44, 44), (20602, 38, 50)]
        storage = next(m for m in self.game.handle("vellum_userctrl5.php", 10, {"upid": "1", "upuid": "q"})
                       if m["cid"] == "building" and m["bid"] == 20602)
        self.assertEqual((storage["storegold"], storage["maxstoregold"]), (0, 4321))

    def test_rewards_follow_their_tables(self):
        gems, soul = self.money()[2], self.game.cards.bag_of(self.account).hun
        self.send("achievementctrl.php", 1, achievement="goldstorage")
        self.assertEqual(self.money()[2], gems + 77)
        gold = self.money()[0]
        self.send("vellum_activityctrl.php", 1, type0=0, type1=1, index=1)
        self.assertEqual(self.money()[0], gold + 222)
        self.assertEqual(self.game.cards.bag_of(self.account).hun, soul, "a level's reward pays no soul")

    def test_stages_follow_the_campaign_and_defence_tables(self):
        cases = [
            # stage, its start's answer, the gold and grain three stars pay
            (1, "stageok", (700, 900)),
            (60, "stageok", (40, 60)),
            (1009, "stageok", (0, 0)),
            (1004, "info", (0, 0)),
        ]
        for stage, started, paid in cases:
            with self.subTest(stage=stage):
                self.assertEqual(self.send("vellum_stagectrl.php", 1, stage=stage)[0]["cid"], started)
                before = self.money()
                self.send("vellum_stagectrl.php", 2, stage=stage, star=3)
                self.assertEqual(tuple(a - b for a, b in zip(self.money()[:2], before)), paid)

    def test_cards_follow_the_catalogue_and_the_talents(self):
        bag = self.game.cards.bag_of(self.account)
        soul = bag.hun
        bought = self.send("vellum_hero2ctrl2.php", 11, cardid=100011)
        self.assertEqual((bought[0]["heroid"], bag.hun), (100011, soul - 45))
        # The starter's talent is the first; the only other one is the second.
        self.assertEqual(self.send("vellum_hero2ctrl2.php", 6, bagid=1)[0]["skill"], 2000200)

    def test_a_refund_follows_the_unit_table(self):
        self.send("buildingctrl2.php", 10, barrackid=0, lasttime=20, nums=1, pid0=10101, num0=2)
        self.send("buildingctrl2.php", 10, barrackid=0, lasttime=0, nums=0)
        grain = self.money()[1]
        self.send("buildingctrl2.php", 15, m2=1000)
        self.assertEqual(self.money()[1], grain + 2 * 70)


if __name__ == "__main__":
    unittest.main()
