#!/usr/bin/env python3
"""No name is defined by two library files unless the override is meant.

PUTD of a name that another library file already defined replaces it without a
word and the workspace still builds; a private helper of one file then runs in
place of another's. Every name given to PUTD at the top level of lib/*/*.lsp is
collected; a name defined in two files fails, except the stubs listed below,
which a later file replaces on purpose.

    libnames_test.py [LIB-DIR]
"""
import collections
import glob
import os
import re
import sys

# name: the files that define it, the stub's file first
MEANT = {
    "+*": ["algebra/simplify.lsp", "algebra/poly.lsp"],
    "+^": ["algebra/simplify.lsp", "algebra/poly.lsp"],
    "#LOGPOW": ["algebra/simplify.lsp", "algebra/trig.lsp"],
    "DIF1U": ["algebra/dif.lsp", "symmetry/prolong.lsp"],
    "#RESTART": ["surface/commands.lsp", "symmetry/present.lsp"],
    "QMULT": ["symmetry/present.lsp", "symmetry/struct.lsp"],
}

COMMENT = re.compile(r"%[^%]*%")
DEFINITION = re.compile(r"^\s*PUTD\s*\(\s*([^\s()]+)", re.M)


def main():
    lib = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "lib")
    where = collections.defaultdict(set)
    for path in sorted(glob.glob(os.path.join(lib, "*", "*.lsp"))):
        name = os.path.relpath(path, lib)
        with open(path) as f:
            text = COMMENT.sub("", f.read())
        for m in DEFINITION.finditer(text):
            where[m.group(1)].add(name)
    faults = []
    for fn, files in sorted(where.items()):
        if len(files) < 2:
            continue
        if fn in MEANT and files <= set(MEANT[fn]):
            continue
        faults.append("%s is defined in %s" % (fn, ", ".join(sorted(files))))
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        return 1
    print("library names: %d definitions, none defined twice by accident" % len(where))
    return 0


if __name__ == "__main__":
    sys.exit(main())
