#!/usr/bin/env python3
"""What the wide program holds that the 16-bit one cannot, each answer
checked from outside.

  recursion     a definition recursing 100,000 deep answers 100000
  symbols       100,000 new names, each with a value, read back and summed
  expansion     EXPAND((X+Y+Z+1)^20) has its 1,771 terms, and its value at
                X = 2, Y = 3, Z = 5 is 11^20 (exact arithmetic)
  digits        NUMERIC(#PI, 20000): every digit as mpmath gives it
  symmetry      DOKAI and DOSOLV on y^(12) = 0 and on the heat equation in
                8 space dimensions, without memory running out
  footprint     a small session (run first) takes a few MB from the system,
                not the 1 GB of the default cap

The compiled definitions (a megabyte of them) are the unit test
WideCapacity's. Negative controls show that each comparison can fail.

  capacity_test.py PROGRAM
"""
import os
import re
import resource
import subprocess
import sys
import tempfile

import mpmath

LIMIT = 1800  # seconds for one run; they take a few


def run(program, text):
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "CAP.IN")
        with open(path, "w") as f:
            f.write("BELL: FALSE$\n" + text)
        done = subprocess.run([program, "-b", path], cwd=scratch, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=LIMIT)
        return done.stdout.decode("latin-1")


def answers(out):
    """The values shown after @:, continuation lines joined."""
    vals, cur = [], None
    for line in out.split("\n"):
        if line.startswith("@: "):
            cur = [line[3:]]
            vals.append(cur)
        elif cur is not None and line and not line.startswith("?"):
            cur.append(line)
        else:
            cur = None
    return ["".join(v).replace(" ", "") for v in vals]


def main():
    program = os.path.abspath(sys.argv[1])
    faults = []

    # Before anything bigger: the children's peak is the largest of them.
    out = run(program, "FUNCTION F(N), WHEN N=0, 0 EXIT, N + F(N-1) ENDFUN$\nF(1000);\nEXPAND((X+Y+1)^8)$\n")
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss  # kilobytes
    if peak > 64 * 1024:
        faults.append("a small session took %d KB resident (the cap is 1 GB; it needs a few MB)" % peak)
    if answers(out)[:1] != ["500500"]:
        faults.append("the small session answered %r" % answers(out)[:1])

    def expect(what, got, want, out):
        if got != want:
            tail = out[-400:] if out else ""
            faults.append("%s: got %r, want %r\n%s" % (what, got, want, tail))

    out = run(program, "FUNCTION DEEP(N), WHEN N=0, 0 EXIT, 1 + DEEP(N-1) ENDFUN;\nDEEP(100000);\n")
    expect("recursion 100000 deep", answers(out)[-1:], ["100000"], out)

    n = 100000
    lines = ["S%d: %d$" % (i, 3 * i + 1) for i in range(n)]
    lines += ["S0 + S%d + S%d;" % (n // 2, n - 1)]
    out = run(program, "\n".join(lines) + "\n")
    want = 1 + (3 * (n // 2) + 1) + (3 * (n - 1) + 1)
    expect("100000 symbols with values", answers(out)[-1:], [str(want)], out)

    out = run(program, "E: EXPAND((X+Y+Z+1)^20)$\nLENGTH(E) - 1;\nEVSUB(EVSUB(EVSUB(E, X, 2), Y, 3), Z, 5);\n")
    got = answers(out)
    expect("terms of EXPAND((X+Y+Z+1)^20)", got[-2:-1], ["1771"], out)
    expect("EXPAND((X+Y+Z+1)^20) at (2, 3, 5)", got[-1:], [str(11 ** 20)], out)
    if got[-1:] == [str(11 ** 20 + 1)]:
        faults.append("negative control: the exact value compared equal to a wrong one")

    digits = 20000
    out = run(program, "NUMERIC(#PI, %d);\n" % digits)
    mpmath.mp.dps = digits + 30
    want = mpmath.nstr(mpmath.pi, digits, strip_zeros=False)
    got = answers(out)[-1:] or [""]
    if got[0] != want:
        at = next((i for i, (a, b) in enumerate(zip(got[0], want)) if a != b), min(len(got[0]), len(want)))
        faults.append("NUMERIC(#PI, %d): first difference at character %d of %d" % (digits, at, len(want)))
    wrong = want[:-1] + str((int(want[-1]) + 1) % 10)
    if wrong == want:
        faults.append("negative control: a changed last digit compared equal")

    y12 = "U(1" + ",1" * 12 + ")"
    heat = "U(1,9) - " + " - ".join("U(1,%d,%d)" % (i, i) for i in range(1, 9))
    for name, text in [("y^(12) = 0", "NIND#: 1$ NDEP#: 1$\nDE#: {%s}$\nDV#: {%s}$\n" % (y12, y12)),
                       ("heat in 8 space dimensions", "NIND#: 9$ NDEP#: 1$\nDE#: {%s}$\nDV#: {U(1,9)}$\n" % heat)]:
        out = run(program, text + "DOKAI();\nDOSOLV()$\n1 + 1;\n")
        if "Memory Space Exhausted" in out or "Def Eqns" not in out:
            faults.append("DOKAI and DOSOLV on %s: memory ran out or no equations\n%s" % (name, out[-400:]))
        expect("the statement after DOSOLV on %s" % name, answers(out)[-1:], ["2"], out)

    for f in faults:
        print("FAIL", f)
    print("capacity: %d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
