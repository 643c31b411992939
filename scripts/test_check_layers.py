#!/usr/bin/env python3
"""Runs scripts/check-layers.py on small repositories, one per case of a table of wrong and right
includes, and checks that it refuses each wrong one at its FILE:LINE and lets each right one through;
and scripts/check-format.sh on one, which must list its badly formatted C++ files whatever their case.
    scripts/test_check_layers.py
"""
import importlib.machinery
import os
import re
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(SCRIPTS, "check-layers.py")
FORMAT_CHECK = os.path.join(SCRIPTS, "check-format.sh")

TABLE = """# Design notes

## Layers

| folder | holds | may include |
|---|---|---|
| `engine/` | the rules | nothing: the standard library only |
| `platform/` | the services | Qt, POSIX |
| `main_window/` | the window | `engine/`, `platform/`, Qt |
| `about/` | the About window | `platform/`, Qt |
| `bench/` | the benchmark | `engine/` |
| `bench/window_bench.cpp` | one file of its own | `main_window/`, Qt, POSIX |
| `tests/engine/` | the engine's tests | `engine/`, GoogleTest |
| `tests/` | the other tests | everything |

## Next
"""

# Files every tree holds besides the one under test.
HEADERS = [
    "engine/engine.h",
    "platform/services.h",
    "main_window/win_main.h",
    "about/win_infos.h",
    "tests/engine/helper.h",
    "bench/window_bench.cpp",
]

# (file, its include line, refused): the include is line 2 of the file.
CASES = [
    # Paths are normalised, and quoted ones resolved from the including file's folder first.
    ("engine/a.cpp", '#include "../main_window/win_main.h"', True),
    ("main_window/a.cpp", '#include "main_window/../about/win_infos.h"', True),
    ("main_window/a.cpp", '#include "../about/win_infos.h"', True),
    ("main_window/a.cpp", '#include "./about/win_infos.h"', True),
    ("main_window/a.cpp", '#include "about/win_infos.h"', True),
    ("main_window/a.cpp", '  #  include   "about/win_infos.h"  // spaced', True),
    ("main_window/a.cpp", '#include <about/win_infos.h>', True),
    ("engine/a.cpp", '#include "../../outside.h"', True),
    ("tests/a.cpp", '#include "../../outside.h"', True),
    ("main_window/a.cpp", '#include "../engine/engine.h"', False),
    ("main_window/a.cpp", '#include "engine/./engine.h"', False),
    ("main_window/a.cpp", '#include "win_main.h"', False),
    ("engine/a.cpp", '#include "engine.h"', False),
    ("engine/a.cpp", '#include "engine/engine.h"', False),
    # Qt in every spelling, where the row does not name it.
    ("engine/a.cpp", "#include <QString>", True),
    ("engine/a.cpp", "#include <qstring.h>", True),
    ("engine/a.cpp", '#include "QString"', True),
    ("engine/a.cpp", '#include "qstring.h"', True),
    ("engine/a.cpp", "#include <QtCore/QString>", True),
    ("engine/a.cpp", "#include <QtCore>", True),
    ("engine/a.cpp", '#include "a.moc"', True),
    ("tests/engine/a.cpp", "#include <QTest>", True),
    ("main_window/a.cpp", "#include <QString>", False),
    ("main_window/a.cpp", "#include <qstring.h>", False),
    ("main_window/a.cpp", "#include <QtCore/QString>", False),
    ("main_window/a.cpp", '#include "a.moc"', False),
    # Every other library is judged: the engine uses the standard library alone.
    ("engine/a.cpp", "#include <gtest/gtest.h>", True),
    ("engine/a.cpp", "#include <unistd.h>", True),
    ("engine/a.cpp", "#include <assert.h>", True),
    ("engine/a.cpp", "#include <boost/optional.hpp>", True),
    ("engine/a.cpp", '#include "missing.h"', True),
    ("main_window/a.cpp", "#include <sys/stat.h>", True),
    ("main_window/a.cpp", "#include <gtest/gtest.h>", True),
    ("bench/a.cpp", "#include <QString>", True),
    ("engine/a.cpp", "#include <vector>", False),
    ("engine/a.cpp", "#include <cstdint>", False),
    ("engine/a.cpp", "#include <string_view>", False),
    ("platform/a.cpp", "#include <unistd.h>", False),
    ("platform/a.cpp", "#include <sys/stat.h>", False),
    ("tests/engine/a.cpp", "#include <gtest/gtest.h>", False),
    ("tests/engine/a.cpp", '#include "helper.h"', False),
    ("tests/a.cpp", "#include <boost/optional.hpp>", False),
    ("tests/a.cpp", '#include "about/win_infos.h"', False),
    # A row may name one file, which then follows its own rules.
    ("bench/window_bench.cpp", '#include "main_window/win_main.h"', False),
    ("bench/a.cpp", '#include "main_window/win_main.h"', True),
    # Files of every C and C++ suffix are read.
    ("engine/a.h", '#include "main_window/win_main.h"', True),
    ("engine/a.hpp", '#include "main_window/win_main.h"', True),
    ("engine/a.hh", '#include "main_window/win_main.h"', True),
    ("engine/a.hxx", '#include "main_window/win_main.h"', True),
    ("engine/a.cc", '#include "main_window/win_main.h"', True),
    ("engine/a.cxx", '#include "main_window/win_main.h"', True),
    ("engine/a.inl", '#include "main_window/win_main.h"', True),
    ("engine/a.ipp", '#include "main_window/win_main.h"', True),
    ("engine/a.tpp", '#include "main_window/win_main.h"', True),
    ("engine/a.c", '#include "main_window/win_main.h"', True),
    ("engine/a.c++", '#include "main_window/win_main.h"', True),
    ("engine/a.h++", '#include "main_window/win_main.h"', True),
    ("engine/a.cppm", '#include "main_window/win_main.h"', True),
    ("engine/a.ixx", '#include "main_window/win_main.h"', True),
    ("engine/a.tcc", '#include "main_window/win_main.h"', True),
    ("engine/A.CPP", '#include "main_window/win_main.h"', True),
    # A file that no row covers.
    ("misc/a.cpp", "#include <vector>", True),
]


def run_checker(files, table=TABLE):
    """The checker's exit code and its output, on a new repository holding `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in {"docs/DESIGN.md": table, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        subprocess.run(["git", "init", "-q", root], check=True)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def case_files(cases):
    """One file per case, named after its number in its folder with its suffix: path -> refused."""
    files = {header: "#pragma once\n" for header in HEADERS}
    expected = {}
    for number, (path, line, refused) in enumerate(cases):
        folder, name = os.path.split(path)
        if name != "window_bench.cpp":
            name = f"case{number:02d}_{name}"
        path = os.path.join(folder, name)
        files[path] = f"// case {number}\n{line}\nint x;\n"
        expected[path] = refused
    return files, expected


class TestCheckLayers(unittest.TestCase):
    def test_each_wrong_include_is_refused_at_its_line(self):
        files, expected = case_files(CASES)
        code, output = run_checker(files)
        self.assertEqual(code, 1, output)
        listed = output.splitlines()
        for path, refused in expected.items():
            with self.subTest(file=path, include=files[path].splitlines()[1]):
                mentions = [line for line in listed if line.strip().startswith(path + ":")]
                if refused:
                    self.assertTrue(mentions, output)
                    self.assertTrue(all(line.strip().startswith((f"{path}:2:", f"{path}: no row"))
                                        for line in mentions), mentions)
                else:
                    self.assertEqual(mentions, [])

    def test_right_includes_pass(self):
        files, _ = case_files([case for case in CASES if not case[2]])
        code, output = run_checker(files)
        self.assertEqual(code, 0, output)

    def test_table_items_are_known(self):
        # A misspelt library would otherwise allow nothing without a word.
        table = TABLE.replace("| Qt, POSIX |", "| Qt, Posix |")
        files, _ = case_files([])
        code, output = run_checker(files, table)
        self.assertEqual(code, 1, output)
        self.assertIn('"Posix"', output)

    def test_a_row_that_names_nothing_is_refused(self):
        # A folder renamed or removed would otherwise leave a row that judges nothing.
        table = TABLE.replace("| `tests/` |", "| `gone/` | a folder no more | `engine/` |\n| `tests/` |")
        files, _ = case_files([])
        code, output = run_checker(files, table)
        self.assertEqual(code, 1, output)
        self.assertIn("the row `gone/` names nothing in the repository", output)

    def test_every_suffix_read_is_tried_here_and_formatted(self):
        # The checker is a script, not a package: loaded from its path to read its suffix list.
        loader = importlib.machinery.SourceFileLoader("check_layers", CHECKER)
        checker = types.ModuleType(loader.name)
        loader.exec_module(checker)
        read = set(checker.SOURCE_SUFFIXES)
        tried = {os.path.splitext(path)[1].lower() for path, _, _ in CASES}
        self.assertEqual(read - tried, set(), "suffixes the checker reads that no case tries")
        with open(FORMAT_CHECK, encoding="utf-8") as script:
            listed = re.search(r"^suffixes=\(([^)]*)\)", script.read(), re.MULTILINE)
        self.assertIsNotNone(listed, "no suffixes=(...) line in check-format.sh")
        formatted = {"." + suffix for suffix in listed.group(1).split()}
        self.assertEqual(formatted, read, "check-format.sh and check-layers.py read other suffixes")

    @unittest.skipUnless(shutil.which("clang-format"), "clang-format is not installed")
    def test_format_check_reads_suffixes_in_any_case(self):
        # git matches a suffix case-sensitively unless told otherwise: X.CPP and y.H are C++ all the same.
        files = {
            "engine/X.CPP": "int  x=1;\n",
            "y.H": "int  y=2;\n",
            "engine/tidy.cpp": "int z = 3;\n",
            "notes.txt": "int  w=4;\n",
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            os.makedirs(os.path.join(root, "scripts"))
            shutil.copy(FORMAT_CHECK, os.path.join(root, "scripts"))
            shutil.copy(os.path.join(SCRIPTS, "..", ".clang-format"), root)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "."], check=True)
            done = subprocess.run(["bash", os.path.join(root, "scripts", "check-format.sh")],
                                  capture_output=True, text=True)
        output = done.stdout + done.stderr
        self.assertEqual(done.returncode, 1, output)
        listed = {line.strip() for line in output.splitlines() if line.startswith("  ")}
        self.assertEqual(listed, {"engine/X.CPP", "y.H"}, output)


if __name__ == "__main__":
    unittest.main()
