#!/usr/bin/env python3
"""An interrupted DOSOLV, resumed, ends with the system an uninterrupted run
ends with.

For each system the workspace forms the determining equations, counts the
calls of SCANF in one uninterrupted DOSOLV (every operation scans, the
integrability conditions included), and then runs DOSOLV again from the
same start for many counts K, the K-th call interrupting the run:
  - stop: STOP# is set there, as a user at a Break level would set it, the
    run ends, and DOSOLV() is typed again;
  - abort: the run is thrown out of there (the unwinding an Abort at the
    menu makes), and DOSOLV() is typed again.
The system left at the end must equal the uninterrupted one exactly
(equations, answers and the numbers of the arbitrary functions). The
points are spread over the whole run, and a point inside each operation
kind that the run uses is taken as well (the hook notes which operation
was being tried at each call). A control proves the comparison can fail:
a run stopped and not resumed differs from the reference.

Usage: stopcheck.py [PROGRAM] [--system S] [--points N] [-v]
PROGRAM defaults to build/kai-workspace. Exit status 0 when every case
holds, 1 otherwise, 77 when PROGRAM is missing.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

SKIP = 77

SYSTEMS = {
    # The heat equation in four space variables and the wave equation in
    # 2+1 dimensions: their runs use all eight operations.
    "heat4": (5, 1, "U(1,5) - U(1,1,1) - U(1,2,2) - U(1,3,3) - U(1,4,4)", "U(1,5)"),
    "wave21": (3, 1, "U(1,3,3) - U(1,1,1) - U(1,2,2)", "U(1,3,3)"),
}

# The hook: SCANF counts its calls and notes the operation being tried; at
# call KSTOP# it sets STOP# (MODE# STOP) or throws to the tag KILL# (MODE#
# ABORT), which the session catches around DOSOLV.
HOOK = r"""PUTD('#SCANF0, GETD('SCANF))$ CNT#: 0$ KSTOP#: -1$ MODE#: FALSE$ OPS#: FALSE$
PUTD('SCANF, '(FUNCTION (EX1) (: CNT# (+ CNT# 1)) (COND ((AND (NOT MODE#) (NOT (EQ OP# OPS#))) (: OPS# OP#) (PRINTLINE (LIST (' OPAT#) OP# CNT#)))) (COND ((EQ CNT# KSTOP#) (COND ((EQ MODE# (' STOP)) (: STOP# TRUE)) ((EQ MODE# (' ABORT)) (THROW (' KILL#) FALSE))))) (#SCANF0 EX1)))$
"""

# One interrupted run from the start S0, then DOSOLV typed again (unless
# RESUME# is FALSE); the system left is printed in list notation.
RUN = r"""PUTD('ONE#, '(FUNCTION (EX1 EX2 RESUME#) (: A# S0) (: NF# N0) (: XTND# FALSE) (: #STOPA FALSE) (: CNT# 0) (: KSTOP# EX1) (: MODE# EX2) (CATCH (' KILL#) (DOSOLV)) (: KSTOP# -1) (COND (RESUME# (DOSOLV))) (PRINT (' RES#)) (PRINT EX1) (PRINT (' " ")) (PRINT (COND (RESUME# EX2) (TRUE (' HALT)))) (PRINT (' " ")) (PRINTLINE A#)))$
"""


def run_kai(program, text, timeout=3000):
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.abspath(program)], input=text, capture_output=True,
                           text=True, cwd=d, timeout=timeout)
    return p.stdout


def start(system):
    p, q, de, dv = system
    return ("TRYINT#: FALSE$ NIND#: %d$ NDEP#: %d$ DE#: {%s}$ DV#: {%s}$\n"
            "DOKAI()$ TRYINT#: FALSE$ DOSOLV: FALSE$ LINELENGTH: FALSE$\n"
            "S0: A#$ N0: NF#$\n" % (p, q, de, dv)) + HOOK + RUN


def results(out):
    found = {}
    for m in re.finditer(r"RES#(-?\d+) (\w+) (\(.*)", out):
        found[(int(m.group(1)), m.group(2))] = m.group(3).strip()
    return found


def check(program, name, points, verbose):
    system = SYSTEMS[name]
    # The reference run, with the operations noted and the calls counted.
    out = run_kai(program, start(system) + "ONE#(-1, FALSE, TRUE)$\nPRINTLINE(LIST('TOTAL#, CNT#))$\nSYSTEM();\n")
    total = re.search(r"TOTAL# (\d+)", out)
    ref = results(out).get((-1, "FALSE"))
    if not total or not ref:
        print("FAIL %s: the reference run did not finish" % name)
        return False
    total = int(total.group(1))
    # Where each operation was being tried: (operation, first call) at each
    # change; a point just inside the first stretch of each operation, and
    # two points in each of (at most about) five stretches of operation 8.
    changes = [(int(a), int(b)) for a, b in re.findall(r"OPAT# (-?\d+) (\d+)", out)]
    spans = [(op, c, (changes[i + 1][1] if i + 1 < len(changes) else total + 1) - 1)
             for i, (op, c) in enumerate(changes)]
    firsts = {}
    for op, a, b in spans:
        firsts.setdefault(op, a)
    ks = set(1 + (total - 1) * i // (points - 1) for i in range(points))
    ks |= set(min(a + 1, b) for a, b in firsts.items() for b in [total])
    eight = [(a, b) for op, a, b in spans if op == 8]
    eight = eight[::max(1, len(eight) // 5)]
    ks |= set(a + (b - a) * i // 3 for a, b in eight for i in (1, 2))
    ks = sorted(k for k in ks if 1 <= k <= total)
    lines = [start(system)]
    for k in ks:
        lines.append("ONE#(%d, 'STOP, TRUE)$" % k)
        lines.append("ONE#(%d, 'ABORT, TRUE)$" % k)
    # The control: a run stopped in the middle and not resumed.
    control = ks[len(ks) // 2]
    lines.append("ONE#(%d, 'STOP, FALSE)$" % control)
    lines.append("SYSTEM();")
    text = "\n".join(lines) + "\n"
    out = run_kai(program, text)
    got = results(out)
    ok = True
    for k in ks:
        for mode in ("STOP", "ABORT"):
            r = got.get((k, mode))
            if r is None:
                print("FAIL %s: no result for %s at call %d" % (name, mode, k))
                ok = False
            elif r != ref:
                print("FAIL %s: %s at call %d of %d ends with another system" % (name, mode, k, total))
                if verbose:
                    print("  reference:", ref[:400])
                    print("  got:      ", r[:400])
                ok = False
    c = got.get((control, "HALT"))
    if c is None or c == ref:
        print("FAIL %s: the control (a stop not resumed) was not told apart" % name)
        ok = False
    print("%s %s: %d calls, operations %s, %d points stopped and aborted (%d inside operation 8)" %
          ("ok" if ok else "FAIL", name, total, sorted(o for o in firsts if o > 0), len(ks),
           sum(1 for k in ks for op, a, b in spans if op == 8 and a <= k <= b)))
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/kai-workspace")
    ap.add_argument("--system", action="append")
    ap.add_argument("--points", type=int, default=12)
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    if not os.path.exists(a.program):
        return SKIP
    ok = True
    for name in a.system or sorted(SYSTEMS):
        ok = check(a.program, name, a.points, a.v) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
