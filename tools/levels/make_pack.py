#!/usr/bin/env python3
"""Builds content/levels/levels.json from the ASCII layouts in levels_source.py, with the
limits and star scores of levels_tuning.json (written by measure_pack.py) laid over them.

    python3 tools/levels/make_pack.py [OUT]     (default: content/levels/levels.json)

A layout is a list of strings, one per record row, top row first, one character per cell:

    .  a cell with a random chip            _  no cell (a hole)
    j  jelly under a random chip            B  jelly under a branch
    1 2 3  a crate of 2, 3 or 4 hits        s  a stone        S  a sugar chip
    x  weed                                 b  a branch round a random chip
    c C D  an empty chest of 1, 2, 3 hits   k  a chest holding a chip (not counted)
    o O Q  wood of 1, 2, 3 layers           g  gold
    z  jelly under a stone                  +  a simple bomb on a random chip
    h v  a horizontal / vertical line bomb  *  a colour bomb

Optional overlays of the same size (or `fall=CODE` for one direction over the whole board):
    gravity   v < ^ >  the direction chips fall in ('.' down)
    teleport  a capital letter sends chips resting there to the cell of the same small letter
    border    '_' a border below the cell, '|' on its right, 'L' both
    exits     'E' a sugar exit (default: the cells where a stream ends)
    gen       'G' a generator (default: every cell that no other cell or teleport feeds)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels_source import LEVELS  # noqa: E402

MAX = 18
TUNING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels_tuning.json")
DIRS = {'v': 0, '.': 0, '<': 1, '^': 2, '>': 3}  # gravity codes
GOALS = ["None", "Jelly", "Block", "Color", "SugarDrop", "Wood", "Gold", "Weed", "Chest"]

# cell character -> (chip, block, jelly, wood, gold, powerup)
CELLS = {
    '.': (0, 0, 0, 0, 0, 0), 'j': (0, 0, 1, 0, 0, 0), 'B': (0, 5, 1, 0, 0, 0),
    '1': (-1, 1, 0, 0, 0, 0), '2': (-1, 2, 0, 0, 0, 0), '3': (-1, 3, 0, 0, 0, 0),
    's': (9, 0, 0, 0, 0, 0), 'S': (99, 0, 0, 0, 0, 0), 'x': (-1, 4, 0, 0, 0, 0),
    'b': (0, 5, 0, 0, 0, 0), 'c': (-1, 6, 0, 0, 0, 0), 'C': (-1, 7, 0, 0, 0, 0),
    'D': (-1, 8, 0, 0, 0, 0), 'k': (0, 6, 0, 0, 0, 0), 'o': (0, 0, 0, 1, 0, 0),
    'O': (0, 0, 0, 2, 0, 0), 'Q': (0, 0, 0, 3, 0, 0), 'g': (0, 0, 0, 0, 1, 0),
    'z': (9, 0, 1, 0, 0, 0), '+': (0, 0, 0, 0, 0, 1), 'h': (0, 0, 0, 0, 0, 2),
    'v': (0, 0, 0, 0, 0, 3), '*': (0, 0, 0, 0, 0, 4),
}


class LayoutError(Exception):
    pass


def grid(w, h, value=0):
    return [[value] * w for _ in range(h)]


def overlay(level, key, w, h):
    rows = level.get(key)
    if rows is None:
        return None
    if len(rows) != h or any(len(r) != w for r in rows):
        raise LayoutError(f"{level['name']}: overlay {key} is not {w} x {h}")
    return rows


def build(level):
    name = level['name']
    rows = level['map']
    h, w = len(rows), len(rows[0])
    if any(len(r) != w for r in rows) or not (1 <= w <= MAX and 1 <= h <= MAX):
        raise LayoutError(f"{name}: rows of unequal length or size out of range")
    slot = grid(w, h)
    g = {k: grid(w, h) for k in ('chip', 'block', 'jelly', 'Wood', 'WeedGold', 'powerup')}
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == '_':
                g['chip'][y][x] = -1
                continue
            if ch not in CELLS:
                raise LayoutError(f"{name}: unknown cell '{ch}' at ({x}, {y})")
            slot[y][x] = 1
            for k, v in zip(('chip', 'block', 'jelly', 'Wood', 'WeedGold', 'powerup'), CELLS[ch]):
                g[k][y][x] = v

    exists = lambda x, y: 0 <= x < w and 0 <= y < h and slot[y][x] == 1  # noqa: E731
    grav_rows = overlay(level, 'gravity', w, h)
    gravity = grid(w, h, level.get('fall', 0))
    if grav_rows:
        for y in range(h):
            for x in range(w):
                if grav_rows[y][x] != '.':
                    gravity[y][x] = DIRS[grav_rows[y][x]]
    step = {0: (0, 1), 1: (-1, 0), 2: (0, -1), 3: (1, 0)}

    border_rows = overlay(level, 'border', w, h)
    below = grid(w, h)
    right = grid(w, h)
    if border_rows:
        for y in range(h):
            for x in range(w):
                c = border_rows[y][x]
                below[y][x] = int(c in '_L')
                right[y][x] = int(c in '|L')

    def cut(x, y, nx, ny):  # a border between two orthogonal neighbours
        if ny == y + 1: return below[y][x]
        if ny == y - 1: return below[ny][nx]
        if nx == x + 1: return right[y][x]
        return right[ny][nx]

    tele = grid(w, h)
    fed_by_teleport = set()
    sources = set()
    tele_rows = overlay(level, 'teleport', w, h)
    if tele_rows:
        targets = {}
        for y in range(h):
            for x in range(w):
                c = tele_rows[y][x]
                if c.islower():
                    targets[c] = (x, y)
        for y in range(h):
            for x in range(w):
                c = tele_rows[y][x]
                if c.isupper():
                    tx, ty = targets[c.lower()]
                    tele[y][x] = ty * MAX + tx + 1
                    fed_by_teleport.add((tx, ty))
                    sources.add((x, y))

    def downstream(x, y):
        dx, dy = step[gravity[y][x]]
        nx, ny = x + dx, y + dy
        return (nx, ny) if exists(nx, ny) and not cut(x, y, nx, ny) else None

    fed = set(fed_by_teleport)
    for y in range(h):
        for x in range(w):
            if exists(x, y) and downstream(x, y):
                fed.add(downstream(x, y))
    gen_rows = overlay(level, 'gen', w, h)
    generator = grid(w, h)
    for y in range(h):
        for x in range(w):
            if gen_rows:
                generator[y][x] = int(gen_rows[y][x] == 'G')
            elif exists(x, y) and (x, y) not in fed:
                generator[y][x] = 1

    record = {
        "width": w, "height": h, "chipCount": level.get('colours', 5),
        "target": level['goal'], "limitation": level.get('limit', 'Moves'),
    }
    if record["limitation"] == "Moves":
        record["moveCount"] = level['moves']
    else:
        record["duration"] = level['time']
    stars = level['stars']
    record.update(firstStarScore=stars[0], secondStarScore=stars[1], thirdStarScore=stars[2])
    if level['goal'] == 'Color':
        counts = list(level['collect']) + [0] * (6 - len(level['collect']))
        if any(counts[i] for i in range(record['chipCount'], 6)):
            raise LayoutError(f"{name}: a colour to collect is not in play")
        record["countOfEachTargetCount"] = counts
    if level['goal'] == 'SugarDrop':
        sugar = sum(row.count('S') for row in rows)
        record["targetSugarDropsCount"] = level.get('sugar', sugar)
        if sugar == 0 or record["targetSugarDropsCount"] > sugar:
            raise LayoutError(f"{name}: fewer sugar chips than the goal asks for")
    if any(0 in r for r in slot):
        record["slot"] = slot
    if any(any(r) for r in gravity):
        record["gravity"] = gravity
    record["generator"] = generator
    if any(any(r) for r in tele):
        record["teleport"] = tele
    if level['goal'] == 'SugarDrop':
        exit_rows = overlay(level, 'exits', w, h)
        exits = grid(w, h)
        for y in range(h):
            for x in range(w):
                if exit_rows:
                    exits[y][x] = int(exit_rows[y][x] == 'E')
                elif exists(x, y) and downstream(x, y) is None and (x, y) not in sources:
                    exits[y][x] = 1
        record["sugarDrop"] = exits
    for key in ('chip', 'block', 'powerup'):
        if any(any(v != 0 for v in r) for r in g[key]):
            record[key] = g[key]
    for key, goal in (('jelly', 'Jelly'), ('Wood', 'Wood'), ('WeedGold', 'Gold')):
        if any(any(r) for r in g[key]):
            if level['goal'] != goal:
                raise LayoutError(f"{name}: {key} is shown only on a {goal} level")
            record[key] = g[key]
    if level['goal'] in ('Jelly', 'Wood', 'Gold', 'Block', 'Weed', 'Chest'):
        need = {'Jelly': 'jelly', 'Wood': 'Wood', 'Gold': 'WeedGold', 'Block': 'block', 'Weed': 'block', 'Chest': 'block'}
        if need[level['goal']] not in record:
            raise LayoutError(f"{name}: nothing on the board for the goal {level['goal']}")
    if any(any(r) for r in below):
        record["borderH"] = below
    if any(any(r) for r in right):
        record["borderV"] = right
    return record


def dump(records):
    """One record field per line, one grid row per line: diffs stay readable."""
    out = ["["]
    for i, rec in enumerate(records):
        out.append("  {")
        items = list(rec.items())
        for j, (k, v) in enumerate(items):
            comma = "," if j + 1 < len(items) else ""
            if isinstance(v, list) and v and isinstance(v[0], list):
                out.append(f'    "{k}": [')
                for r, row in enumerate(v):
                    out.append("      " + json.dumps(row) + ("," if r + 1 < len(v) else ""))
                out.append("    ]" + comma)
            else:
                out.append(f'    "{k}": {json.dumps(v)}{comma}')
        out.append("  }" + ("," if i + 1 < len(records) else ""))
    out.append("]")
    return "\n".join(out) + "\n"


def tuned_levels(tuning_path=TUNING):
    """The source levels with the measured limits and star scores laid over them."""
    tuning = {}
    if os.path.exists(tuning_path):
        with open(tuning_path) as f:
            tuning = json.load(f)
    levels = []
    for number, level in enumerate(LEVELS, 1):
        level = dict(level)
        level.update(tuning.get(str(number), {}))
        levels.append(level)
    return levels


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "levels", "levels.json")
    try:
        records = [build(level) for level in tuned_levels()]
    except (LayoutError, KeyError) as e:
        print(f"make_pack: {e}", file=sys.stderr)
        return 2
    with open(out, "w") as f:
        f.write(dump(records))
    print(f"make_pack: {len(records)} levels written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
