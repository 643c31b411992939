#!/usr/bin/env python3
"""Checks every include against the layer table of docs/DESIGN.md.

The table (the first one under "## Layers" whose header has a "may include" column) is the one
statement of the rules: each row names a folder (or a single file) in backticks, and its "may include"
cell lists, separated by commas, the folders its files may include, in backticks, and the outside
libraries they may use: Qt, GoogleTest, POSIX (the system's C interface); or "everything"; or an item
that starts with "nothing". The C++ standard library is allowed everywhere.

A file belongs to the row with the longest matching path, and so does every header it includes; a file
may always include its own row's headers. An include is resolved as the compiler resolves it, from the
including file's folder first (quoted includes) and then from the repository root, and its path is
normalised ("main_window/../about/x.h" is about/x.h) before it is judged. A header that is no file of
the repository is judged by the library it belongs to; one that belongs to none of the known libraries
is refused unless the row allows everything. Every include that the table does not allow is listed as
FILE:LINE, and so is a source file that no row covers. Files of every C and C++ suffix are read.
    scripts/check-layers.py [REPOSITORY]
"""
import os
import posixpath
import re
import subprocess
import sys

TABLE_FILE = "docs/DESIGN.md"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Sources, headers and the files that templates and modules are kept in; compared ignoring case.
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".c++", ".cppm", ".ixx")
SOURCE_SUFFIXES += (".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".tcc")

# The outside libraries a row may name, and the word for each in the table.
QT, GTEST, POSIX = "Qt", "GoogleTest", "POSIX"
LIBRARIES = (QT, GTEST, POSIX)
STANDARD = "the standard library"

# The headers of the C++ standard library (C++23), the C ones in their <cname> form included.
STANDARD_HEADERS = set(
    """
    algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat charconv
    chrono cinttypes ciso646 climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath
    ctime cuchar cwchar cwctype deque exception execution expected filesystem flat_map flat_set format
    forward_list fstream functional future generator initializer_list iomanip ios iosfwd iostream
    istream iterator latch limits list locale map mdspan memory memory_resource mutex new numbers numeric
    optional ostream print queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
    source_location span spanstream sstream stack stacktrace stdexcept stdfloat stop_token streambuf
    string string_view strstream syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    """.split()
)
# The POSIX headers (and the C library headers in their name.h form, which POSIX includes).
POSIX_HEADERS = set(
    """
    aio.h arpa/inet.h assert.h complex.h cpio.h ctype.h dirent.h dlfcn.h errno.h fcntl.h fenv.h float.h
    fmtmsg.h fnmatch.h ftw.h glob.h grp.h iconv.h inttypes.h iso646.h langinfo.h libgen.h limits.h
    locale.h math.h monetary.h mqueue.h ndbm.h net/if.h netdb.h netinet/in.h netinet/tcp.h nl_types.h
    poll.h pthread.h pwd.h regex.h sched.h search.h semaphore.h setjmp.h signal.h spawn.h stdarg.h
    stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h strings.h stropts.h syslog.h tar.h termios.h
    tgmath.h time.h trace.h ulimit.h unistd.h utime.h utmpx.h wchar.h wctype.h wordexp.h
    """.split()
)


class TableError(Exception):
    pass


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def parse_allowed(cell, line):
    """A "may include" cell: (our paths, outside libraries, everything)."""
    paths, libraries, everything = [], set(), False
    for item in (part.strip() for part in cell.split(",")):
        quoted = re.fullmatch(r"`([^`]+)`", item)
        if quoted:
            paths.append(quoted.group(1))
        elif item in LIBRARIES:
            libraries.add(item)
        elif item == "everything":
            everything = True
        elif not item.startswith("nothing"):
            raise TableError(
                f'"{item}" is no folder in backticks, no library ({", ".join(LIBRARIES)}), '
                f'no "everything" and no "nothing…": {line.strip()}'
            )
    return paths, libraries, everything


def read_table(text):
    """The rows of the layer table: path -> (allowed paths, allowed libraries, everything allowed)."""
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
        rows[paths[0]] = parse_allowed(allowed_cell, line)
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


def library_of(header):
    """The outside library a header that is no file of ours belongs to, or None."""
    name = posixpath.normpath(header)
    if name in STANDARD_HEADERS:
        return STANDARD
    first = name.split("/")[0]
    # <QString>, <QtCore/qstring.h>, <qstring.h>, and what moc generates from our own sources.
    if (
        re.fullmatch(r"Q[A-Z]\w*", first) and "/" not in name
        or re.fullmatch(r"Qt\w*", first)
        or re.fullmatch(r"q\w+\.h", name)
        or name.endswith(".moc")
        or re.fullmatch(r"moc_\w+\.cpp", name)
    ):
        return QT
    if first in ("gtest", "gmock"):
        return GTEST
    if name in POSIX_HEADERS or first in ("sys", "arpa", "netinet", "net"):
        return POSIX
    return None


def resolve(root, including, bracket, header, folders):
    """Where an include leads: ("ours", repository path), ("outside", the path as written normalised),
    or ("escapes", the path) when it climbs out of the repository."""
    candidates = []
    if bracket == '"':
        candidates.append(posixpath.join(posixpath.dirname(including), header))
    candidates.append(header)
    for candidate in candidates:
        path = posixpath.normpath(candidate)
        if path == ".." or path.startswith("../") or posixpath.isabs(path):
            continue
        if os.path.isfile(os.path.join(root, path)):
            return "ours", path
    for candidate in candidates:
        path = posixpath.normpath(candidate)
        if path == ".." or path.startswith("../"):
            return "escapes", path
    path = posixpath.normpath(header)
    if "/" in path and path.split("/")[0] in folders:
        return "ours", path  # a header of ours that does not exist (yet): judged by its folder
    return "outside", path


def tracked_sources(root):
    listed = subprocess.run(
        ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        check=True,
        capture_output=True,
    ).stdout.decode()
    files = sorted({name for name in listed.split("\0") if name.lower().endswith(SOURCE_SUFFIXES)})
    return [name for name in files if os.path.isfile(os.path.join(root, name))]


def describe(own, allowed, libraries):
    may = [*allowed, *sorted(libraries), STANDARD]
    return f"{own} may include {', '.join(may)}"


def check_file(root, name, rows, folders):
    """The offences of one file, and how many includes it has."""
    offences = []
    own = row_of(name, rows)
    if own is None:
        return [f"{name}: no row of the layer table covers it"], 0
    allowed, libraries, everything = rows[own]
    count = 0
    with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            count += 1
            bracket, header = match.group(1), match.group(2).strip()
            written = f"<{header}>" if bracket == "<" else f'"{header}"'
            where, path = resolve(root, name, bracket, header, folders)
            if where == "escapes":
                offences.append(f"{name}:{number}: #include {written} leads out of the repository")
                continue
            if everything:
                continue
            at = f"{name}:{number}: #include {written}"
            rule = describe(own, allowed, libraries)
            if where == "outside":
                library = library_of(path)
                if library == STANDARD or library in libraries:
                    continue
                what = f"a header of {library}" if library else "a header of no known library"
                offences.append(f"{at}: {what} ({rule})")
                continue
            used = row_of(path, rows)
            if used is None:
                offences.append(f"{at}: no row of the layer table covers {path}")
            elif used != own and used not in allowed:
                offences.append(f"{at} is {path} ({rule})")
    return offences, count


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
        found, count = check_file(root, name, rows, folders)
        offences += found
        checked += count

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
