#!/usr/bin/env python3
"""Writes every sound of the game: each effect group's variations (content/sounds/<Group>/
<Group>N.wav), the music loops (content/sounds/music/<Track>.wav), the start jingle and the
demo blip; then fills the clip lists and tracks of content/templates/AudioAssistant.json.
16-bit mono WAV, standard library only, fixed seeds: the same bytes on every run.

usage: tools/assets/make_sounds.py            write into content/ and update the catalogue
       tools/assets/make_sounds.py --out DIR  write the sound files only, under DIR
       tools/assets/make_sounds.py --selftest write twice into temporary folders, compare
"""
import argparse
import filecmp
import os
import random
import re
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no caches left in the source tree
sys.path.insert(0, HERE)

import effects  # noqa: E402
import make_blip  # noqa: E402
import make_start_jingle  # noqa: E402
import music  # noqa: E402
from synth import finish_effect, write_wav  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
CONTENT = os.path.join(ROOT, "content")
CATALOGUE = os.path.join(CONTENT, "templates", "AudioAssistant.json")


def seeded(name):
    return random.Random(zlib.crc32(name.encode()))


def clip_names(group):
    return ["%s%d" % (group, i + 1) for i in range(len(effects.GROUPS[group][1]))]


def write_all(out):
    """Writes every file under `out`; returns {group: [clip names]} and the track names."""
    written = {}
    for group, (loudness, builders) in effects.GROUPS.items():
        folder = os.path.join(out, group)
        os.makedirs(folder, exist_ok=True)
        names = clip_names(group)
        for name, build in zip(names, builders):
            samples = finish_effect(build(seeded(name)), effects.RATE, loudness)
            write_wav(os.path.join(folder, name + ".wav"), samples, effects.RATE)
        written[group] = names
    os.makedirs(os.path.join(out, "music"), exist_ok=True)
    for name, compose in music.TRACKS.items():
        write_wav(os.path.join(out, "music", name + ".wav"), compose(seeded(name)), music.RATE)
    for sub, module in (("start", make_start_jingle), ("demo", make_blip)):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
        make_legacy(module, os.path.join(out, sub))
    return written, list(music.TRACKS)


def make_legacy(module, folder):
    """The two first sounds keep their own scripts; they are written with the rest."""
    name = {make_blip: "DemoBlip", make_start_jingle: "StartJingle"}[module]
    argv, sys.argv = sys.argv, [module.__file__, os.path.join(folder, name + ".wav")]
    try:
        module.main()
    finally:
        sys.argv = argv


def quoted(names):
    return ", ".join('"%s"' % n for n in names)


def update_catalogue(path, clips, tracks):
    """Fills clip lists, adds groups the catalogue lacks (in name order) and sets the tracks;
    a text edit, so everything else in the file stays as authored."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for group, names in clips.items():
        pattern = re.compile(r'(\{"name": "%s", "clips": )\[[^\]]*\]' % re.escape(group))
        if pattern.search(text):
            text = pattern.sub(lambda m: m.group(1) + "[" + quoted(names) + "]", text, count=1)
            continue
        entries = list(re.finditer(r'\n(\s*)\{"name": "([^"]+)", "clips": \[[^\]]*\]\}', text))
        if not entries:
            sys.exit("%s: no sounds list to add %s to" % (path, group))
        later = [e for e in entries if e.group(2) > group]
        line = '{"name": "%s", "clips": [%s]}' % (group, quoted(names))
        if later:
            at = later[0].start()
            text = text[:at] + "\n" + later[0].group(1) + line + "," + text[at:]
        else:
            last = entries[-1]
            text = text[:last.end()] + ",\n" + last.group(1) + line + text[last.end():]
    listed = ", ".join('{"name": "%s", "track": "%s"}' % (t, t) for t in tracks)
    text, count = re.subn(r'"tracks": \[[^\]]*\]', '"tracks": [' + listed + ']', text, count=1)
    if count != 1:
        sys.exit("%s: no tracks list" % path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    silent = sorted(set(re.findall(r'\{"name": "([^"]+)", "clips": \[\]\}', text)))
    if silent:
        sys.exit("%s: no sounds yet for %s; add them to tools/assets/effects.py" % (path, ", ".join(silent)))


def selftest():
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        write_all(a)
        write_all(b)
        differ = []
        for folder, _, files in os.walk(a):
            rel = os.path.relpath(folder, a)
            for name in files:
                if not filecmp.cmp(os.path.join(folder, name), os.path.join(b, rel, name), shallow=False):
                    differ.append(os.path.join(rel, name))
        if differ:
            sys.exit("not the same bytes twice: " + ", ".join(sorted(differ)))
    print("same bytes on both runs")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="folder for the sound files (default: content/sounds, with the catalogue)")
    parser.add_argument("--selftest", action="store_true", help="write twice into temporary folders and compare")
    args = parser.parse_args()
    if args.selftest:
        selftest()
        return
    clips, tracks = write_all(args.out or os.path.join(CONTENT, "sounds"))
    if not args.out:
        update_catalogue(CATALOGUE, clips, tracks)


if __name__ == "__main__":
    main()
