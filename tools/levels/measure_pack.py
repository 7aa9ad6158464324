#!/usr/bin/env python3
"""Plays every level of the pack with chipfall-sim's `auto best` on a range of seeds and
prints the win rate, moves used and scores per level.

    python3 tools/levels/measure_pack.py SIM [--pack FILE] [--levels 1-10,12] [--seeds 1-20]
                                         [--jobs 3] [--json OUT]

SIM is the chipfall-sim program of a release build. --json writes every play's result
(level, seed, outcome, stars, score, movesMade, seconds) for a later look.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SCRIPT = {"actions": [{"auto": "best", "moves": 300, "decline": True}]}


def numbers(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out.extend(range(int(a), int(b or a) + 1))
    return out


def play(sim, pack, script, level, seed):
    cmd = [sim, "--pack", pack, "--level", str(level), "--seed", str(seed), "--script", script,
           "--max-seconds", "900"]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        return {"level": level, "seed": seed, "outcome": "error", "error": run.stderr.strip()}
    r = json.loads(run.stdout)
    return {k: r.get(k) for k in ("level", "seed", "outcome", "stars", "score", "movesMade", "movesLeft",
                                  "timeLeft", "seconds")}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--pack", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels",
                                                   "levels.json"))
    ap.add_argument("--levels")
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--json")
    a = ap.parse_args()
    with open(a.pack) as f:
        count = len(json.load(f))
    levels = numbers(a.levels) if a.levels else list(range(1, count + 1))
    seeds = numbers(a.seeds)
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(SCRIPT, f)
        script = f.name
    jobs = [(lv, s) for lv in levels for s in seeds]
    with ThreadPoolExecutor(max_workers=min(a.jobs, 3)) as pool:
        results = list(pool.map(lambda j: play(a.sim, a.pack, script, *j), jobs))
    os.unlink(script)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(results, f, indent=0)
    print(f"{'level':>5} {'wins':>6} {'3*':>4} {'moves':>6} {'score':>7}")
    for lv in levels:
        rs = [r for r in results if r["level"] == lv]
        wins = [r for r in rs if r["outcome"] == "win"]
        errors = [r for r in rs if r["outcome"] == "error"]
        three = sum(1 for r in wins if r["stars"] == 3)
        moves = statistics.median([r["movesMade"] for r in wins]) if wins else 0
        score = statistics.median([r["score"] for r in rs if r.get("score") is not None] or [0])
        line = f"{lv:>5} {len(wins):>3}/{len(rs):<2} {three:>4} {moves:>6} {score:>7}"
        if errors:
            line += f"  {len(errors)} errors: {errors[0]['error']}"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
