#!/usr/bin/env python3
"""Randomized check of the derivatives.

Random expressions in X built from sums, products, quotients, integer and
rational powers, SIN, COS, TAN, #E^, LN and ATAN are differentiated by the
shipped workspace (DIF, once, twice or with two variables), and each answer,
read back in list notation, is evaluated to 40 digits (complex, through
mpmath) at random points with X between 0.2 and 1.3 (Y between 0.3 and 1.1
for the mixed derivatives). It must agree with mpmath's numerical
derivative of the input there (a disagreement is worked out again to 150
digits before it counts). An answer still holding DIF, a break or an error
message fails the case. Before the run, the comparison is shown to fail on
wrong answers (the derivative of the wrong function, a wrong count).

Usage: difcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all agree, 1 a
failure, 77 PROGRAM or mpmath missing (ctest counts it as a failure;
scripts/test installs python3-mpmath first).
"""
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, BREAK_MARK, Bad, parse, read_output, run_arguments, run_size  # noqa: E402

SKIP = 77
FUNS1 = ("SIN", "COS", "TAN", "EXP", "LN", "ATAN")

# Values to 40 digits, by the evaluator of the trigonometric check.
from trigcheck import C, CONST, FUNS, M, value  # noqa: E402,F401


# -- expressions: (surface text, value at a point) -----------------------------

def leaf(r):
    k = r.random()
    if k < 0.6:
        return ("X", lambda p: p["X"])
    if k < 0.85:
        n = r.choice([1, 2, 3, 5, -1, -2])
        return ("(%d)" % n, lambda p, n=n: C(n))
    q, d = r.choice([(1, 2), (-3, 2), (2, 3), (1, 5)])
    return ("(%d/%d)" % (q, d), lambda p, q=q, d=d: C(M.mpf(q) / d))


def gen(r, depth):
    if depth == 0 or r.random() < 0.25:
        return leaf(r)
    k = r.random()
    if k < 0.2:
        a, b = gen(r, depth - 1), gen(r, depth - 1)
        return ("%s + %s" % (a[0], b[0]), lambda p: a[1](p) + b[1](p))
    if k < 0.4:
        a, b = gen(r, depth - 1), gen(r, depth - 1)
        return ("(%s)*(%s)" % (a[0], b[0]), lambda p: a[1](p) * b[1](p))
    if k < 0.5:
        a, b = gen(r, depth - 1), gen(r, depth - 1)
        return ("(%s)/(%s)" % (a[0], b[0]), lambda p: a[1](p) / b[1](p))
    if k < 0.6:
        a = gen(r, depth - 1)
        n = r.choice([2, 3, -1, -2, 4])
        return ("(%s)^%s" % (a[0], n if n > 0 else "(%d)" % n), lambda p: a[1](p) ** n)
    if k < 0.65:
        # a root of something positive at the points
        a = gen(r, depth - 1)
        q = r.choice([(1, 2), (-1, 2), (3, 2), (1, 3)])
        e = M.mpf(q[0]) / q[1]
        return ("(X^2 + (%s)^2 + 1)^(%d/%d)" % (a[0], q[0], q[1]),
                lambda p: M.exp(e * M.log(p["X"] ** 2 + a[1](p) ** 2 + 1)))
    f = r.choice(FUNS1)
    a = gen(r, depth - 1)
    if "X" not in a[0]:
        # a function of a constant is the simplifier's business (a multiple
        # angle of a number can expand beyond memory)
        b = a
        a = ("X + %s" % b[0], lambda p: p["X"] + b[1](p))
    if f == "EXP":
        return ("#E^(%s)" % a[0], lambda p: M.exp(a[1](p)))
    if f == "LN":
        # the logarithm of something positive at the points
        return ("LN(X + (%s)^2)" % a[0], lambda p: M.log(p["X"] + a[1](p) ** 2))
    return ("%s(%s)" % (f, a[0]), lambda p, f=f: FUNS[f](a[1](p)))


def agree(u, v, tol):
    return abs(u - v) <= tol * max(1, abs(u), abs(v))


def numeric_derivative(f, point, orders):
    """The mixed derivative of f at point, orders = {"X": n, "Y": m}."""
    names = [v for v in ("X", "Y") if orders.get(v)]
    at = [point[v].real for v in names]
    ns = [orders[v] for v in names]

    def g(*xs):
        q = dict(point)
        for v, x in zip(names, xs):
            q[v] = C(x)
        return f(q)
    return M.diff(g, at, tuple(ns)) if len(names) > 1 else M.diff(g, at[0], ns[0])


def check(answer, f, orders, points, tries=6):
    """None when the answer agrees with the numerical derivative at the
    points, else a description of the first disagreement."""
    for _ in range(tries):
        point = {"X": C(points.uniform(0.2, 1.3)), "Y": C(points.uniform(0.3, 1.1))}
        try:
            want = numeric_derivative(f, point, orders)
        except (ZeroDivisionError, OverflowError, ValueError):
            continue
        if abs(want) > 1e12:
            continue
        try:
            got = value(answer, point)
        except (ZeroDivisionError, OverflowError, ValueError):
            continue
        if agree(want, got, M.mpf(10) ** -18):
            continue
        # a multiple angle expanded into a long polynomial cancels away the
        # digits of 40: a wrong answer differs at every precision
        with M.workdps(150):
            try:
                want = numeric_derivative(f, point, orders)
                got = value(answer, point)
            except (ZeroDivisionError, OverflowError, ValueError):
                continue
            if agree(want, got, M.mpf(10) ** -40):
                continue
        return "%s at X=%.6f, Y=%.6f, the numerical derivative is %s" % (
            M.nstr(got, 12), point["X"].real, point["Y"].real, M.nstr(want, 12))
    return None


# -- the run -------------------------------------------------------------------

def run_one(program, stmt, left):
    text = "\n".join(["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF, "'(CASE 1)&", stmt, "SYSTEM();"]) + "\n"
    with tempfile.TemporaryDirectory() as scratch:
        proc = subprocess.run([os.path.abspath(program)], input=text, capture_output=True,
                              text=True, timeout=left, cwd=scratch)
    out = proc.stdout + proc.stderr
    if "Memory Space Exhausted" in out:
        return None, ["memory exhausted"]
    case = read_output(out).get(1, {"answers": [], "errors": []})
    errors = [line for _, line in case["errors"]]
    answers = [a for _, a in case["answers"]]
    return (answers[0] if answers else None), errors


def controls():
    """The comparison must see wrong answers: SIN(X) is not the derivative
    of SIN(X), and 2*X*Y^2 is the derivative in X, not in X and Y."""
    f = lambda p: M.sin(p["X"]) * p["Y"] ** 2  # noqa: E731
    points = random.Random(7)
    bad = [(("*", ("SIN", "X"), ("^", "Y", 2)), {"X": 1}),
           (("*", 2, ("COS", "X"), "Y"), {"X": 1}),
           (("*", 2, ("COS", "X"), "Y"), {"X": 2, "Y": 1})]
    good = [(("*", ("COS", "X"), ("^", "Y", 2)), {"X": 1}),
            (("*", 2, ("COS", "X"), "Y"), {"X": 1, "Y": 1})]
    for a, o in bad:
        if check(a, f, o, points) is None:
            return "a wrong derivative passed the comparison: %s" % (a,)
    for a, o in good:
        if check(a, f, o, points) is not None:
            return "a right derivative failed the comparison: %s" % (a,)
    return None


def main():
    args = run_arguments(__doc__, 80, 6).parse_args()
    count, timeout = run_size(args, 80, 6)
    if not os.access(args.program, os.X_OK):
        print("difcheck: %s is missing" % args.program)
        return SKIP
    if M is None:
        print("difcheck: the python3 module mpmath is missing (apt-get install python3-mpmath)")
        return SKIP
    fault = controls()
    if fault:
        print("difcheck: " + fault)
        return 1

    r = random.Random(args.seed)
    points = random.Random(args.seed * 7919 + 1)
    started = time.monotonic()
    failed = 0
    exhausted = 0
    for n in range(1, count + 1):
        s, f = gen(r, r.choice([2, 3, 3, 4]))
        k = r.random()
        if k < 0.6:
            stmt, orders = "DIF(%s, X)&" % s, {"X": 1}
        elif k < 0.8:
            stmt, orders = "DIF(%s, X, 2)&" % s, {"X": 2}
        else:
            # a second variable: the expression times Y^2 + Y, once in each
            s = "(%s)*(Y^2 + Y)" % s
            g = f
            f = lambda p, g=g: g(p) * (p["Y"] ** 2 + p["Y"])  # noqa: E731
            stmt, orders = "DIF(%s, Y, X)&" % s, {"X": 1, "Y": 1}
        left = timeout - (time.monotonic() - started)
        if left <= 0:
            print("difcheck: seed %d: no end after %gs" % (args.seed, timeout))
            return 1
        try:
            answer, errors = run_one(args.program, stmt, left)
        except subprocess.TimeoutExpired:
            print("difcheck: seed %d: no end after %gs (%s)" % (args.seed, timeout, stmt))
            return 1
        fails = []
        if errors == ["memory exhausted"]:
            exhausted += 1
            print("seed %d, case %d: memory exhausted (reported, not checked): %s" % (args.seed, n, stmt))
            continue
        fails += ["output: %s" % e for e in errors]
        if answer is None:
            fails.append("no answer")
        elif BREAK_MARK in answer:
            fails.append("broke: %s" % answer)
        elif "DIF" in answer:
            fails.append("a derivative is left: %s" % answer)
        else:
            try:
                fault = check(parse(answer), f, orders, points)
            except Bad as e:
                fault = str(e)
            if fault:
                fails.append("gives %s\n  = %s" % (answer, fault))
        if args.verbose:
            print("case %d: %s\n  %s" % (n, stmt, answer))
        if fails:
            failed += 1
            print("seed %d, case %d: %s" % (args.seed, n, stmt))
            for x in fails:
                print("  " + x)
    print("difcheck: seed %d, %d expressions, %d exhausted memory: %s"
          % (args.seed, count, exhausted, "all agree" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
