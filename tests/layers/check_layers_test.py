#!/usr/bin/env python3
"""scripts/check-layers on copies of the tree with an include, a definition or a folder planted."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])


def run_check(change):
    """The check's exit status and complaints after change(copy root) was applied."""
    with tempfile.TemporaryDirectory() as folder:
        copy = pathlib.Path(folder)
        shutil.copytree(ROOT / "src", copy / "src", ignore=shutil.ignore_patterns("*.svg", "*.png", "*.wav"))
        change(copy)
        done = subprocess.run([sys.executable, ROOT / "scripts" / "check-layers", "--root", copy],
                              capture_output=True, text=True)
        return done.returncode, done.stderr


def plant(file, line):
    def change(copy):
        path = copy / file
        path.write_text(line + "\n" + path.read_text(encoding="utf-8"), encoding="utf-8")
    return change


class CheckLayersTest(unittest.TestCase):
    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(run_check(lambda copy: None), (0, ""))

    def test_an_upward_include_fails_naming_the_file_and_the_layers(self):
        cases = [
            ("src/board/cell.h", '#include "session/session_assistant.h"', "src/board/cell.h:1: board may not include session"),
            ("src/engine/object.h", '#include "board/cell.h"', "src/engine/object.h:1: engine may not include board"),
            ("src/pieces/color_bomb.cpp", '#include "boosters/booster_mode.h"', "pieces may not include boosters"),
            ("src/board/cell.cpp", '#include "platform/sdl/sdl_window.h"', "board may not include platform/sdl"),
            ("src/session/hint.cpp", "#include <SDL.h>", "session may not include SDL"),
        ]
        for file, line, complaint in cases:
            with self.subTest(file=file, line=line):
                status, stderr = run_check(plant(file, line))
                self.assertEqual(status, 1)
                self.assertIn(complaint, stderr)

    def test_an_include_down_or_within_a_layer_passes(self):
        for file, line in [("src/session/hint.cpp", '#include "board/cell.h"'),
                           ("src/welcome/welcome_cards.cpp", '#include "services/panel.h"'),
                           ("src/board/cell.cpp", '#include "board/chip.h"')]:
            with self.subTest(file=file, line=line):
                self.assertEqual(run_check(plant(file, line)), (0, ""))

    def test_a_method_defined_outside_its_class_s_folder_fails(self):
        def define(copy):
            with open(copy / "src/session/hint.cpp", "a", encoding="utf-8") as out:
                out.write("int Cell::Planted() const { return 0; }\n")
        status, stderr = run_check(define)
        self.assertEqual(status, 1)
        self.assertIn("Cell::Planted is defined outside its class's folder (board)", stderr)

    def test_a_folder_without_a_place_in_the_layers_fails(self):
        def add_folder(copy):
            (copy / "src/extras").mkdir()
            (copy / "src/extras/extra.h").write_text('#pragma once\n#include "engine/object.h"\n')
        status, stderr = run_check(add_folder)
        self.assertEqual(status, 1)
        self.assertIn("src/extras: a folder the layers do not place", stderr)


if __name__ == "__main__":
    unittest.main()
