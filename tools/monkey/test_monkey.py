"""The monkey's judge and its shrinking, without a client."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monkey  # noqa: E402


class JudgeTest(unittest.TestCase):
    def test_runs_are_judged_by_what_they_printed_and_how_they_ended(self):
        cases = [
            # exit code, output, timed out, kind
            (0, "vellum: script s done, 0 commands not done\n", False, "ok"),
            (1, "vellum: the game ended the program (no platform user, or a box that ends it)\n", False, "ok"),
            (1, "vellum: the server ended the session: account or network failure\n", False, "exit"),
            (2, "vellum: cannot read the script s\n", False, "exit"),
            (-6, "==1==ERROR: AddressSanitizer: heap-use-after-free on address\n", False, "sanitizer"),
            (1, "==1==ERROR: LeakSanitizer: detected memory leaks\n", False, "leak"),
            (0, "a.cpp:3:5: runtime error: signed integer overflow\n", False, "sanitizer"),
            (-11, "vellum: monkey 3: tap 1 2\n", False, "crash"),
            (-9, "", True, "hang"),
        ]
        for code, output, timed_out, kind in cases:
            with self.subTest(output=output):
                self.assertEqual(monkey.judge(code, output, timed_out)[0], kind)

    def test_game_seconds_count_the_commands_that_take_time(self):
        text = "wait 2\ntap 1 2\ndrag 0 0 5 5 0.5\nhold 10101 3 4 1.5\npinch 1 2 0.5 0.25\nwait x # junk\n"
        self.assertAlmostEqual(monkey.game_seconds(text), 4.25)


class ShrinkTest(unittest.TestCase):
    """A failure that needs event 37 shrinks to the first 37 events."""

    def setUp(self):
        self.played = []
        self.real = monkey.run_script

        def fake(vellum, text, budget):
            self.played.append(text)
            fails = "tap 37 37" in text
            return monkey.Run("crash" if fails else "ok", "", "", {})

        monkey.run_script = fake

    def tearDown(self):
        monkey.run_script = self.real

    def failed_run(self, events):
        return monkey.Run("crash", "killed", "", {n: ["tap %d %d" % (n, n), "wait 0.02"] for n in range(1, events + 1)})

    def test_bisection_finds_the_shortest_failing_prefix(self):
        start = (None, None, [], True)
        count, script = monkey.shrink("vellum", start, self.failed_run(200))
        self.assertEqual(count, 37)
        self.assertTrue(script.rstrip().endswith("tap 37 37\nwait 0.02"))
        self.assertNotIn("tap 38 38", script)
        self.assertLess(len(self.played), 12)

    def test_a_failure_its_events_do_not_bring_back_is_not_shrunk(self):
        run = self.failed_run(20)  # event 37 never came
        self.assertIsNone(monkey.shrink("vellum", (None, None, [], True), run))


class StartsTest(unittest.TestCase):
    def test_every_start_names_a_shipped_script_and_keeps_its_set_up(self):
        for name, start in monkey.read_starts().items():
            with self.subTest(start=name):
                script = start[0]
                if script:
                    self.assertTrue(os.path.exists(os.path.join(monkey.SOURCE, script)), script)
                text = monkey.start_text(start)
                self.assertEqual(monkey.NAMED in text, start[3])


if __name__ == "__main__":
    unittest.main()
