#!/usr/bin/env python3
"""The edges of memory in every workspace, as batch runs.

For each program given (each 16-bit workspace, and the wide program with a
small memory cap), two runs:

  code space   definitions of new functions until memory runs out; then a
               statement that must be answered, then more definitions,
               which must report the exhaustion again;
  atom area    new names with new small numbers as values, the same way.

Each run must end by itself (a heap that collects for ever, or code written
past its segment, hangs or damages the session), report "Memory Space
Exhausted" before the statement in the middle, answer that statement
(2 + 3 gives @: 5), report the exhaustion again after it, and answer or
refuse the last statement of all.

  exhaustion_edge_test.py PROGRAM[:ARGS] ...

ARGS are extra arguments, separated by commas (--memory,4M).
"""
import os
import subprocess
import sys
import tempfile

# A generous bound: the runs take a second or two; one that never ends is
# the fault.
LIMIT = int(os.environ.get("KAI_EDGE_LIMIT", "600"))

EXHAUSTED = "Memory Space Exhausted"
# Statements after the one in the middle: enough to meet exhaustion again.
LATER = 600


def code_space(n, start=0):
    return ["FUNCTION F%d(X), [X, %d, A%d, B%d, C%d] ENDFUN;" % (i, i, i, i, i) for i in range(start, start + n)]


def atom_area(n, start=0):
    return ["N%d: %d$" % (i, i) for i in range(start, start + n)]


CASES = [("code space", code_space), ("atom area", atom_area)]


def run(program, args, lines, stop=False):
    with tempfile.TemporaryDirectory() as scratch:
        path = scratch + "/EDGE.IN"
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        try:
            done = subprocess.run([program] + args + ["-b", path] + (["--stop-on-error"] if stop else []), cwd=scratch, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, timeout=LIMIT)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout.decode("latin-1")


def first_exhausted(out):
    """The index of the first statement answered with exhaustion, or None."""
    at = out.find(EXHAUSTED)
    if at < 0:
        return None
    return out[:at].count("\n? ") - 1


def check(program, args, what, make, fill):
    name = "%s %s: %s" % (program, " ".join(args), what)
    # As a user meets it: statements until memory runs out, then one that
    # must be answered, then more of the same, which must run out again.
    out = run(program, args, make(fill), stop=True)
    if out is None:
        return ["%s: no end within %d s (the heap never gave up)" % (name, LIMIT)]
    k = first_exhausted(out)
    if k is None:
        return ["%s: %d statements never exhausted memory" % (name, fill)]
    lines = make(k + 1) + ["2 + 3;"] + make(LATER, k + 1) + ["7 * 6;"]
    out = run(program, args, lines)
    if out is None:
        return ["%s: no end within %d s (the heap never gave up)" % (name, LIMIT)]
    faults = []
    middle = out.find("? 2 + 3;")
    if middle < 0:
        return ["%s: the statement after the first exhaustion was never read" % name]
    before, after = out[:middle], out[middle:]
    if EXHAUSTED not in before:
        faults.append("%s: the first %d statements no longer exhausted memory" % (name, k + 1))
    if not after.split("\n\n")[0].rstrip().endswith("@: 5"):
        faults.append("%s: 2 + 3 after exhaustion gave %r" % (name, after[:80]))
    if EXHAUSTED not in after:
        faults.append("%s: later ones no longer report exhaustion" % name)
    # Live data may still fill memory then: the last statement is answered
    # or its exhaustion reported, and the run ends.
    last = after[after.rfind("? 7 * 6;"):]
    if "@: 42" not in last and EXHAUSTED not in last:
        faults.append("%s: the last statement was neither answered nor refused" % name)
    if "Insufficient Memory" in out:
        faults.append("%s: the program ended with Insufficient Memory" % name)
    return faults


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    faults = []
    for given in sys.argv[1:]:
        program, _, extra = given.partition(":")
        program = os.path.abspath(program)
        args = [a for a in extra.split(",") if a]
        for what, make in CASES:
            fill = 20000 if what == "atom area" else 8000
            faults += check(program, args, what, make, fill)
    # The check itself can fail: a run of nothing but answers has no exhaustion.
    control = check(os.path.abspath(sys.argv[1].partition(":")[0]), [], "control", lambda n, s=0: ["1;"] * 3, 3)
    if not any("never exhausted" in f for f in control):
        faults.append("negative control: a run without exhaustion was not noticed")
    for f in faults:
        print("FAIL", f)
    print("exhaustion_edge: %d programs, %d faults" % (len(sys.argv) - 1, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
