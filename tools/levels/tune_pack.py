#!/usr/bin/env python3
"""Tunes the pack's limits to its difficulty curve: plays every level with chipfall-bot,
moves each level's moves (or seconds) towards the pass rate curve.py gives it, and writes
the limits and targets to levels_tuning.json; repeats for a number of rounds.

    python3 tools/levels/tune_pack.py BOT [--policy goal] [--plays 200] [--seed 1] [--jobs 6]
                                      [--rounds 6] [--levels A-B] [--resume LOG]

BOT is the chipfall-bot program of a release build. Every round plays the same seeds, so a
change in a level's rate comes from its limit. Levels 1-5 (the default range leaves them
out) only ever get more moves or seconds, until they are won 99 % of the time or more: tune
them with `--levels 1-5 --policy best --plays 1000`. Star scores are not touched. --resume
reads the measurements of an earlier run from what it printed (same policy, plays and seed).
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_pack  # noqa: E402
from curve import TUTORIAL, target  # noqa: E402

TOLERANCE = 0.03
TUTORIAL_RATE = 0.99
# How the logit of the pass rate moves per move or second, until two rounds show it.
DEFAULT_SLOPE = {'Moves': 0.3, 'Time': 0.06}


def logit(p):
    p = min(max(p, 0.005), 0.995)
    return math.log(p / (1 - p))


def next_limit(history, value, goal, slope, lowest):
    """The limit to try next, from the (limit, rate) pairs measured so far; `value` when
    whole steps can get no closer."""
    seen = {}
    for v, r in history:
        seen[v] = r
    below = [v for v, r in seen.items() if r < goal]
    above = [v for v, r in seen.items() if r >= goal]
    if below and above and max(below) < min(above):
        lo, hi = max(below), min(above)
        if hi - lo <= 1:
            return lo if goal - seen[lo] < seen[hi] - goal else hi
        t = (logit(goal) - logit(seen[lo])) / (logit(seen[hi]) - logit(seen[lo]))
        return min(hi - 1, max(lo + 1, round(lo + t * (hi - lo))))
    # Not yet bracketed: a step along the slope the two nearest measurements show.
    near = sorted(seen, key=lambda v: abs(v - value))[:2]
    if len(near) == 2 and near[0] != near[1]:
        (v0, v1) = sorted(near)
        if logit(seen[v1]) > logit(seen[v0]):
            slope = min(max((logit(seen[v1]) - logit(seen[v0])) / (v1 - v0), slope / 4), slope * 4)
    step = (logit(goal) - logit(seen[value])) / slope
    step = max(-0.4 * value, min(0.4 * value, step))
    new = max(lowest, round(value + step))
    if new == value:
        new = value + (1 if goal > seen[value] else -1)
    return max(lowest, new)


def play(bot, levels, tuning, args):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "tuning.json")
        with open(path, "w") as f:
            json.dump(tuning, f)
        records = [make_pack.build(lv) for lv in make_pack.tuned_levels(path)]
        pack = os.path.join(tmp, "pack.json")
        with open(pack, "w") as f:
            f.write(make_pack.dump(records))
        out = os.path.join(tmp, "run.json")
        cmd = [bot, "--pack", pack, "--plays", str(args.plays), "--seed", str(args.seed), "--policy", args.policy,
               "--jobs", str(args.jobs), "--levels", f"{levels[0]}-{levels[-1]}", "--out", out]
        subprocess.run(cmd, check=False)
        with open(out) as f:
            return {lv["level"]: lv["wins"] / lv["plays"] for lv in json.load(f)["levels"]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bot")
    ap.add_argument("--policy", default="goal")
    ap.add_argument("--plays", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--levels", default=f"{TUTORIAL + 1}-{len(make_pack.LEVELS)}")
    ap.add_argument("--resume")
    a = ap.parse_args()
    first, _, last = a.levels.partition("-")
    levels = list(range(int(first), int(last or first) + 1))
    with open(make_pack.TUNING) as f:
        tuning = json.load(f)
    history = {lv: [] for lv in levels}
    if a.resume:
        with open(a.resume) as f:
            for line in f:
                m = re.match(r"round \d+ level (\d+): \w+ (\d+) -> \d+ \(rate ([0-9.]+)", line)
                if m and int(m.group(1)) in history:
                    history[int(m.group(1))].append((int(m.group(2)), float(m.group(3))))
    for round_ in range(1, a.rounds + 1):
        rates = play(a.bot, levels, tuning, a)
        done = True
        for lv in levels:
            source = make_pack.LEVELS[lv - 1]
            entry = tuning.setdefault(str(lv), {})
            key = 'time' if source['limit'] == 'Time' else 'moves'
            value = entry.get(key, source[key])
            goal = target(lv, source)
            entry['targetWins'] = goal
            rate = rates[lv]
            history[lv].append((value, rate))
            if lv <= TUTORIAL:
                goal = 0.995  # aimed a little above what it must reach
                if rate >= TUTORIAL_RATE:
                    continue
            elif abs(rate - goal) <= TOLERANCE:
                continue
            new = next_limit(history[lv], value, goal, DEFAULT_SLOPE[source['limit']], 3 if key == 'moves' else 10)
            if new == value:
                continue  # as close as whole moves or seconds get
            done = False
            entry[key] = new
            print(f"round {round_} level {lv}: {key} {value} -> {new} (rate {rate:.2f}, target {goal:.2f})")
        with open(make_pack.TUNING, "w") as f:
            f.write("{\n" + ",\n".join(f'  "{k}": {json.dumps(tuning[k])}' for k in sorted(tuning, key=int)) + "\n}\n")
        if done:
            print(f"round {round_}: every level within {TOLERANCE:.0%} of its target")
            break
    return 0


if __name__ == "__main__":
    sys.exit(main())
