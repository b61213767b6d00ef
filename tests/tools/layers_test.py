#!/usr/bin/env python3
"""The interpreter's layers point one way.

Every file under interp/ belongs to one layer, and a file includes only files
of its own layer or of a lower one (lowest first):

    platform  the operating system: terminal, files, clock, child programs
    memory    cell memory, system block, sizing, collector, images
    prims     list, number and string primitives, the primitive table
    errors    the error path, the interrupt poll, the stack check
    io        reader, printer, console, files, machine access, workspace files
    eval      the evaluator and code space
    top       the top-level loop, batch runs, the program entry

A higher layer reaches a lower one by calling it; a lower one reaches a higher
one only through a hook the higher one sets (the heap's apply hook, the error
path's console). Outside platform only the C++ standard headers are included.

Includes alone do not show where a function is defined (a header of one layer
may be implemented in a file of another), so with the build's object
directory the check also reads each object's symbols (nm): a symbol an object
needs must not be defined by an object of a higher layer.

    layers_test.py [REPO-DIR [OBJECT-DIR]]    e.g. build/CMakeFiles/kai_core.dir
"""
import os
import re
import subprocess
import sys

# (layer, path prefixes), lowest first; the longest matching prefix decides.
LAYERS = [
    ("platform", ["interp/platform/"]),
    ("memory", ["interp/memory/"]),
    ("prims", ["interp/prims/"]),
    ("errors", ["interp/eval/errors."]),
    ("io", ["interp/io/"]),
    ("eval", ["interp/eval/eval.", "interp/eval/codespace."]),
    ("top", ["interp/eval/toplevel.", "interp/eval/batch.", "interp/main.cpp"]),
]

# Back edges that are known and being removed, as (file, file it needs), the
# latter without its extension (its header and its source); none are left.
# An entry whose edge has gone fails too, so that the list does not outlive it.
KNOWN = set()

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANGLED = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.M)


def layer_of(path):
    best, rank = None, None
    for i, (_, prefixes) in enumerate(LAYERS):
        for p in prefixes:
            if path.startswith(p) and (best is None or len(p) > len(best)):
                best, rank = p, i
    return rank


def check(files, known=KNOWN):
    """files: {path under the repo: text}. Returns the problems found."""
    problems, seen = [], set()
    for path in sorted(files):
        rank = layer_of(path)
        if rank is None:
            problems.append(f"{path}: in no layer (add it to LAYERS in {os.path.basename(__file__)})")
            continue
        text = files[path]
        for m in QUOTED.finditer(text):
            target = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            where = f"{path}:{line}"
            if not target.startswith("interp/"):
                continue
            if target not in files:
                problems.append(f"{where}: includes {target}, which does not exist")
                continue
            to = layer_of(target)
            if to is None or to <= rank:
                continue
            if (path, stem(target)) in known:
                seen.add((path, stem(target)))
                continue
            problems.append(
                f"{where}: {LAYERS[rank][0]} includes {target} of the higher layer {LAYERS[to][0]}")
        if LAYERS[rank][0] != "platform":
            for m in ANGLED.finditer(text):
                header = m.group(1)
                if "/" in header or header.endswith(".h"):
                    line = text.count("\n", 0, m.start()) + 1
                    problems.append(f"{path}:{line}: includes <{header}>; only interp/platform/ talks to the system")
    for path, target in sorted(known - seen):
        problems.append(f"{path} no longer includes {target}.h: remove the entry from KNOWN")
    return problems


def stem(path):
    return os.path.splitext(path)[0]


def check_symbols(needs, defines, known=KNOWN):
    """needs, defines: {source path: set of symbols}. Returns the problems."""
    where = {}
    for path, symbols in defines.items():
        for sym in symbols:
            where.setdefault(sym, []).append(path)
    problems, seen = [], set()
    for path in sorted(needs):
        rank = layer_of(path)
        if rank is None:
            continue  # reported by the include check
        higher = {}
        for sym in needs[path]:
            for owner in where.get(sym, []):
                to = layer_of(owner)
                if to is not None and to > rank:
                    higher.setdefault(owner, []).append(sym)
        for owner, syms in sorted(higher.items()):
            if (path, stem(owner)) in known:
                seen.add((path, stem(owner)))
                continue
            names = ", ".join(sorted(demangle(syms))[:4])
            problems.append(f"{path} ({LAYERS[rank][0]}) uses {names} from {owner} ({LAYERS[layer_of(owner)][0]})")
    for path, target in sorted(known - seen):
        problems.append(f"{path} no longer uses {target}.cpp: remove the entry from KNOWN")
    return problems


def demangle(syms):
    try:
        out = subprocess.run(["c++filt"], input="\n".join(syms), capture_output=True, text=True, check=True).stdout
        return [line.split("(")[0] for line in out.split("\n") if line]
    except (OSError, subprocess.CalledProcessError):
        return syms


def read_objects(objdir):
    """The symbols each object of interp/ needs and defines, by source path."""
    needs, defines = {}, {}
    for dirpath, _, names in os.walk(objdir):
        for name in names:
            if not name.endswith(".cpp.o"):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, objdir).replace(os.sep, "/")[: -len(".o")]
            if not rel.startswith("interp/"):
                continue
            out = subprocess.run(["nm", "-P", full], capture_output=True, text=True, check=True).stdout
            need, define = set(), set()
            for line in out.splitlines():
                parts = line.split()
                if len(parts) < 2:
                    continue
                sym, kind = parts[0], parts[1]
                if kind == "U":
                    need.add(sym)
                elif kind.isupper():  # global: T, D, B, R, W, V, u
                    define.add(sym)
            needs[rel], defines[rel] = need, define
    return needs, defines


def read_tree(repo):
    files = {}
    for dirpath, _, names in os.walk(os.path.join(repo, "interp")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                full = os.path.join(dirpath, name)
                with open(full, encoding="utf-8") as f:
                    files[os.path.relpath(full, repo).replace(os.sep, "/")] = f.read()
    return files


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    files = read_tree(repo)
    if not files:
        print(f"no sources under {repo}/interp")
        return 1
    # The check must see a back edge, a file in no layer and a system header.
    control = {
        "interp/memory/a.cpp": '#include "interp/io/b.h"\n',
        "interp/io/b.h": "#include <unistd.h>\n",
        "interp/other/c.cpp": "",
    }
    if len(check(control, known=set())) != 3:
        print("the check misses a planted fault:", check(control, known=set()))
        return 1
    problems = check(files)
    objects = ""
    if len(sys.argv) > 2:
        needs, defines = read_objects(sys.argv[2])
        if not needs:
            print(f"no objects of interp/ under {sys.argv[2]} (build first)")
            return 1
        planted = check_symbols({"interp/memory/a.cpp": {"f"}}, {"interp/io/b.cpp": {"f"}}, known=set())
        if len(planted) != 1:
            print("the symbol check misses a planted fault:", planted)
            return 1
        problems += check_symbols(needs, defines)
        objects = f", {len(needs)} objects"
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"{len(files)} files{objects}, {len(LAYERS)} layers: every dependency points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
