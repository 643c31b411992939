#!/usr/bin/env python3
"""Checks every include of our own headers against the layer table of docs/DESIGN.md.

The table (the first one under "## Layers" whose header has a "may include" column) is the one
statement of the rules: each row names a folder (or a single file) in backticks, and its "may include"
cell lists the folders its files may include, in backticks, plus the word Qt when they may include Qt's
headers, "everything", or "nothing". A file belongs to the row with the longest matching path, and so
does every header it includes; a file may always include its own row's headers. Every include of
a repository folder's header and every Qt header that the table does not allow is listed as
FILE:LINE, and so is a source file that no row covers.
    scripts/check-layers.py [REPOSITORY]
"""
import os
import re
import subprocess
import sys

TABLE_FILE = "docs/DESIGN.md"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*)(/|$)")
SOURCE_SUFFIXES = (".cpp", ".h")


class TableError(Exception):
    pass


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def read_table(text):
    """The rows of the layer table: path -> (allowed paths, Qt allowed, everything allowed)."""
    lines = text.splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.strip() == "## Layers")
    except StopIteration:
        raise TableError('no "## Layers" section')
    rows = {}
    header = None
    for line in lines[start + 1 :]:
        if line.startswith("## "):
            break
        if not line.lstrip().startswith("|"):
            if header is not None and rows:
                break
            header = None
            continue
        row = cells(line)
        if header is None:
            header = [cell.lower() for cell in row]
            continue
        if set("".join(row)) <= set("-: "):
            continue
        if "may include" not in header:
            continue
        folder_cell, allowed_cell = row[0], row[header.index("may include")]
        paths = re.findall(r"`([^`]+)`", folder_cell)
        if len(paths) != 1:
            raise TableError(f"a row names no single folder in backticks: {line.strip()}")
        allowed = re.findall(r"`([^`]+)`", allowed_cell)
        plain = re.sub(r"`[^`]*`", " ", allowed_cell)
        everything = re.search(r"\beverything\b", plain) is not None
        qt = everything or re.search(r"\bQt\b", plain) is not None
        rows[paths[0]] = (allowed, qt, everything)
    if not rows:
        raise TableError('no table with a "may include" column under "## Layers"')
    for path, (allowed, _, _) in rows.items():
        for used in allowed:
            if used not in rows:
                raise TableError(f"`{path}` may include `{used}`, which has no row of its own")
    return rows


def row_of(path, rows):
    """The row with the longest path that is the file itself or a folder holding it."""
    best = None
    for row in rows:
        if path == row or (row.endswith("/") and path.startswith(row)):
            if best is None or len(row) > len(best):
                best = row
    return best


def tracked_sources(root):
    listed = subprocess.run(
        ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        check=True,
        capture_output=True,
    ).stdout.decode()
    files = sorted({name for name in listed.split("\0") if name.endswith(SOURCE_SUFFIXES)})
    return [name for name in files if os.path.isfile(os.path.join(root, name))]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    try:
        with open(os.path.join(root, TABLE_FILE), encoding="utf-8") as table:
            rows = read_table(table.read())
    except (OSError, TableError) as error:
        print(f"check-layers: cannot read the layer table of {TABLE_FILE}: {error}", file=sys.stderr)
        return 1
    folders = {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))}
    missing = [row for row in rows if not os.path.exists(os.path.join(root, row))]

    offences = []
    files = tracked_sources(root)
    checked = 0
    for name in files:
        own = row_of(name, rows)
        if own is None:
            offences.append(f"{name}: no row of the layer table covers it")
            continue
        allowed, qt, everything = rows[own]
        with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(2)
                if QT_HEADER.match(header) and match.group(1) == "<":
                    checked += 1
                    if not qt:
                        offences.append(f"{name}:{number}: #include <{header}> ({own} may not include Qt)")
                    continue
                if "/" not in header or header.split("/")[0] not in folders:
                    continue
                checked += 1
                used = row_of(header, rows)
                if used is None:
                    offences.append(f"{name}:{number}: #include {header}: no row of the layer table covers it")
                elif used != own and not everything and used not in allowed:
                    may = ", ".join(allowed + (["Qt"] if qt else [])) or "nothing of ours"
                    offences.append(f'{name}:{number}: #include "{header}" ({own} may include {may})')

    for row in missing:
        offences.append(f"{TABLE_FILE}: the row `{row}` names nothing in the repository")
    if offences:
        print(f"check-layers: what the layer table of {TABLE_FILE} does not allow:", file=sys.stderr)
        for offence in offences:
            print(f"  {offence}", file=sys.stderr)
        return 1
    print(f"check-layers: {checked} includes in {len(files)} files follow the layer table ({len(rows)} rows)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
