#!/usr/bin/env python3
"""Sets the second and third star of every goal level in levels_tuning.json from a run of
chipfall-bot: at the 40th and 80th percentile of the winning scores, rounded to 50. A run
lists every play's score but not which plays won, so the winning scores are taken to be the
highest ones, as many as the level's wins (a win finishes with the moves left set off, so
it outscores the losses). Score levels (goal None) keep their stars: the third is the goal.

    python3 tools/levels/set_stars.py RUN.json
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pack  # noqa: E402


def percentile(sorted_scores, p):
    """Nearest rank."""
    k = max(1, round(p * len(sorted_scores)))
    return sorted_scores[k - 1]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1]) as f:
        run = json.load(f)
    with open(make_pack.TUNING) as f:
        tuning = json.load(f)
    for lv in run["levels"]:
        number = lv["level"]
        source = make_pack.LEVELS[number - 1]
        if source["goal"] == "None" or lv["wins"] < 10:
            continue
        entry = tuning.setdefault(str(number), {})
        first = entry.get("stars", source["stars"])[0]
        won = sorted(lv["scores"])[-lv["wins"]:]
        second = max(first + 50, 50 * round(percentile(won, 0.4) / 50))
        third = max(second + 50, 50 * round(percentile(won, 0.8) / 50))
        entry["stars"] = [first, second, third]
    with open(make_pack.TUNING, "w") as f:
        f.write("{\n" + ",\n".join(f'  "{k}": {json.dumps(tuning[k])}' for k in sorted(tuning, key=int)) + "\n}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
