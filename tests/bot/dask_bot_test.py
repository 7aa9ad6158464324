#!/usr/bin/python3
"""tools/bot/dask_bot.py on a LocalCluster of two workers: the merge of its (level range, seed
range) tasks is the JSON of one chipfall-bot run over the same plays, byte for byte apart from
playsPerSecond; bad input is refused with one line before any cluster starts.

    dask_bot_test.py CHIPFALL_BOT PACK
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RUNNER = os.path.join(HERE, "..", "..", "tools", "bot", "dask_bot.py")
BOT, PACK = sys.argv[1], sys.argv[2]


def without_speed(text):
    return re.sub(r'"playsPerSecond": [0-9.e+-]+', '"playsPerSecond": _', text)


def runner(*args):
    return subprocess.run([sys.executable, RUNNER, "--bot", BOT, "--pack", PACK] + list(args),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)


class DaskBotTest(unittest.TestCase):
    def test_tasks_merge_into_the_single_run(self):
        # Three levels and eight seeds as (1-2, 3) x (1-3, 4-6, 7-8): six tasks, uneven at both ends.
        with tempfile.TemporaryDirectory() as folder:
            merged_path = os.path.join(folder, "merged.json")
            done = runner("--workers", "2", "--levels", "1-3", "--plays", "8", "--seed", "5",
                          "--levels-per-task", "2", "--plays-per-task", "3", "--out", merged_path)
            self.assertEqual(done.returncode, 0, done.stderr)
            single = subprocess.run([BOT, "--pack", PACK, "--levels", "1-3", "--plays", "8", "--seed", "5"],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
            self.assertEqual(single.returncode, 0, single.stderr)
            with open(merged_path, encoding="utf-8") as f:
                merged = f.read()
        self.assertIn('"playsPerSecond"', merged)
        self.assertEqual(without_speed(merged), without_speed(single.stdout))

    def test_bad_input_is_one_line_and_status_2(self):
        cases = [
            (["--levels", "2-9"], "--levels: 2-9 is not in the pack (it holds 3 levels)"),
            (["--levels", "x"], "--levels: 'x' is not a range A-B of level numbers"),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                done = runner(*args)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stderr, "dask_bot.py: %s\n" % line)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
