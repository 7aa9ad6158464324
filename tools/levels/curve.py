#!/usr/bin/env python3
"""The pack's difficulty curve: the pass rate each level is tuned to, and the check that a
measured curve is smooth.

    python3 tools/levels/curve.py RUN.json [RUN.json ...]

RUN.json is chipfall-bot's output (one policy, all levels; several files are merged level by
level). A level is out of line when its pass rate lies more than 15 points off the straight
line fitted (least squares) through its five nearest neighbours: the two before and the two
after it, and the third before (the third after at the pack's start); at the pack's ends the
five nearest on the one side. Levels the source marks as a breather or a wall may stand off
the line, and are no one's neighbours. Prints each level's rate, the line's value there and a mark; exit 1 when a level
is out of line.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels_source import LEVELS  # noqa: E402

OFF_THE_LINE = 15  # points
TUTORIAL = 5       # levels 1-5 are won nearly always


def target(number, level):
    """The pass rate (0-1) the strongest player is tuned to on this level."""
    if number <= TUTORIAL:
        return 1.0
    rate = 0.94 - (number - TUTORIAL - 1) * 0.54 / (len(LEVELS) - TUTORIAL - 1)
    if level.get('limit') == 'Time':
        rate += 0.10  # the bot moves faster than a person, so a person meets the curve
    if level.get('role') == 'breather':
        rate += 0.20
    elif level.get('role') == 'wall':
        rate -= 0.20
    return round(min(rate, 0.99), 3)


def neighbours(i, levels):
    """The indices of the five levels nearest to index i, breathers and walls left out (they
    stand off the line on purpose)."""
    others = [j for j in range(len(levels)) if j != i and LEVELS[levels[j] - 1].get('role') is None]
    others.sort(key=lambda j: (abs(j - i), j > i if i > 2 else j < i))
    return sorted(others[:5])


def line_at(points, x):
    n = len(points)
    mx = sum(p[0] for p in points) / n
    my = sum(p[1] for p in points) / n
    sxx = sum((p[0] - mx) ** 2 for p in points)
    slope = sum((p[0] - mx) * (p[1] - my) for p in points) / sxx if sxx else 0
    return my + slope * (x - mx)


def rates(paths):
    wins, plays = {}, {}
    for path in paths:
        with open(path) as f:
            for lv in json.load(f)["levels"]:
                wins[lv["level"]] = wins.get(lv["level"], 0) + lv["wins"]
                plays[lv["level"]] = plays.get(lv["level"], 0) + lv["plays"]
    return {lv: 100.0 * wins[lv] / plays[lv] for lv in sorted(plays)}


def out_of_line(measured):
    """(level, rate, line) of every unmarked level off the line; the levels in order."""
    levels = sorted(measured)
    found = []
    for i, lv in enumerate(levels):
        pts = [(levels[j], measured[levels[j]]) for j in neighbours(i, levels)]
        line = line_at(pts, lv)
        role = LEVELS[lv - 1].get('role')
        if abs(measured[lv] - line) > OFF_THE_LINE and role is None:
            found.append((lv, measured[lv], line))
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    measured = rates(sys.argv[1:])
    levels = sorted(measured)
    bad = {lv for lv, _, _ in out_of_line(measured)}
    for i, lv in enumerate(levels):
        pts = [(levels[j], measured[levels[j]]) for j in neighbours(i, levels)]
        role = LEVELS[lv - 1].get('role') or ''
        mark = 'OUT OF LINE' if lv in bad else role
        print(f"{lv:3d} {measured[lv]:5.1f} line {line_at(pts, lv):5.1f} target {100 * target(lv, LEVELS[lv - 1]):5.1f} {mark}")
    print(f"{len(bad)} level(s) out of line")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
