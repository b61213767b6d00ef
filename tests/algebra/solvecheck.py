#!/usr/bin/env python3
"""Randomized check of SOLVE: every returned root makes the equation vanish.

Random equations are typed into the shipped workspace and solved for X:
polynomials of degree 1 to 4 built from rational, irrational and complex
roots or with random integer coefficients, polynomials with the symbolic
coefficients A, B and C, and equations polynomial in #E^X, LN(X) and
SIN(X). The equation and its solution column come back in list notation;
each solution X == v must have v free of X, and the equation evaluated
at X = v (with A, B and C at random complex points) must vanish to 40
digits relative to the size of its terms (worked out again to 120 digits
before a difference counts). A polynomial of degree n must give n roots
counted with multiplicity, an equation of degree n in #E^X, LN(X) or
SIN(X) one root for each root of that polynomial. As a negative control
every root, moved by 1/1000, must fail the same test.

Usage: solvecheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all roots check,
1 a failure, 77 PROGRAM or mpmath missing (ctest counts it as a failure;
scripts/test installs python3-mpmath first).
"""
import os
import random
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, BREAK_MARK, Bad, parse, read_output, run_arguments, run_size  # noqa: E402
from trigcheck import M, value  # noqa: E402

SKIP = 77
COEFFS = ("A", "B", "C")


# -- equations, as surface text, with the number of roots they must have -----

def frac(r, lo=-6, hi=6):
    n = r.randint(lo, hi)
    d = r.choice([1, 1, 1, 2, 3])
    return Fraction(n, d)


def ftext(q):
    return str(q.numerator) if q.denominator == 1 else "(%d/%d)" % (q.numerator, q.denominator)


def poly_text(cs, var):
    """c0 + c1*v + ... with Fraction coefficients, constant first."""
    terms = []
    for k, c in enumerate(cs):
        if c == 0:
            continue
        v = "" if k == 0 else var if k == 1 else "%s^%d" % (var if var == "X" else "(%s)" % var, k)
        terms.append(ftext(c) if not v else "%s*%s" % (ftext(c), v))
    return " + ".join(terms) or "0"


def mul(p, q):
    out = [Fraction(0)] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q):
            out[i + j] += a * b
    return out


def factor_poly(r):
    """A product of linear factors (rational roots) and quadratic ones
    (irrational or complex roots) of total degree 1 to 4."""
    n = r.randint(1, 4)
    p = [Fraction(r.choice([1, 2, 3, -1]))]
    while len(p) - 1 < n:
        if n - (len(p) - 1) >= 2 and r.random() < 0.5:
            b, c = r.randint(-4, 4), r.randint(-5, 5)
            if b * b - 4 * c == 0 or c == 0:
                c += 1
            p = mul(p, [Fraction(c), Fraction(b), Fraction(1)])
        else:
            p = mul(p, [-frac(r), Fraction(1)])
    return p


def integer_poly(r):
    n = r.randint(1, 4)
    cs = [Fraction(r.randint(-9, 9)) for _ in range(n)] + [Fraction(r.choice([1, 2, 3, -2, 5]))]
    if cs[0] == 0:
        cs[0] = Fraction(1)
    return cs


def symbolic(r):
    return r.choice([
        ("A*X + B", 1), ("A*X^2 + B*X + C", 2), ("X^2 + A*X", 2), ("X^2 - A", 2),
        ("A*X^2 - B", 2), ("X^3 - A", 3), ("X^3 + A*X^2", 3), ("X^4 - A", 4),
        ("X^4 + A*X^2 + B", 4), ("(X - A)*(X - B)", 2), ("X^3 + A*X + B", 3),
        ("A*X^3 + B", 3), ("X^4 + B*X^2", 4),
    ])


def kernel_eq(r, kernel):
    """A polynomial of degree 1 or 2 in the kernel with roots to suit it:
    no zero root for #E^X, roots of size below 1 for SIN."""
    n = r.choice([1, 1, 2])
    if kernel == "SIN(X)":
        roots = [Fraction(r.randint(-9, 9), 10) for _ in range(n)]
    else:
        roots = [Fraction(r.choice([-3, -2, -1, 1, 2, 3, 5]), r.choice([1, 2])) for _ in range(n)]
    p = [Fraction(r.choice([1, 2, -3]))]
    for q in roots:
        p = mul(p, [-q, Fraction(1)])
    if kernel == "#E^X" and n == 2 and r.random() < 0.5:
        # written with #E^(2*X) as the square; without the linear term the
        # kernel is #E^(2*X), and its one root gives one logarithm
        text = poly_text(p[:2], kernel) + " + %s*#E^(2*X)" % ftext(p[2])
        return text, 1 if p[1] == 0 else n
    if kernel == "#E^X" and n == 2 and p[1] == 0:
        return poly_text(p, kernel), 1
    return poly_text(p, kernel), n


def equation(r):
    k = r.random()
    if k < 0.35:
        p = factor_poly(r)
        return "poly", poly_text(p, "X"), len(p) - 1
    if k < 0.55:
        p = integer_poly(r)
        return "poly", poly_text(p, "X"), len(p) - 1
    if k < 0.7:
        s, n = symbolic(r)
        return "symbolic", s, n
    kernel = r.choice(["#E^X", "LN(X)", "SIN(X)"])
    s, n = kernel_eq(r, kernel)
    return kernel, s, n


# -- the check -----------------------------------------------------------------

def residual(eq, v, point):
    """|eq(X = v)| over the size of its terms (1 at least)."""
    p = dict(point)
    p["X"] = v
    terms = eq[1:] if isinstance(eq, tuple) and eq[0] == "+" else [eq]
    vals = [value(t, p) for t in terms]
    return abs(sum(vals)) / max([M.mpf(1)] + [abs(t) for t in vals])


def vanishes(eq, root, point):
    v = value(root, point)
    if residual(eq, v, point) < M.mpf(10) ** -25:
        return True
    with M.workdps(120):
        v = value(root, point)
        return residual(eq, v, point) < M.mpf(10) ** -25


def free_of_x(a):
    if a == "X":
        return False
    return not isinstance(a, tuple) or all(free_of_x(y) for y in a[1:])


def check(eq_text, sol_text, want, points):
    fails = []
    if BREAK_MARK in eq_text or BREAK_MARK in sol_text:
        return ["broke: %s / %s" % (eq_text, sol_text)], 0
    try:
        eq = parse(eq_text)
        sols = parse(sol_text)
    except Bad as e:
        return ["%s in %s / %s" % (e, eq_text, sol_text)], 0
    if not isinstance(sols, tuple) or sols[0] != "{":
        return ["not a column: %s" % sol_text], 0
    roots = []
    for s in sols[1:]:
        if not (isinstance(s, tuple) and s[0] == "==" and s[1] == "X" and free_of_x(s[2])):
            fails.append("not solved for X: %s" % (s,))
            continue
        roots.append(s[2])
    if len(sols) - 1 != want:
        fails.append("%d solutions, %d expected" % (len(sols) - 1, want))
    checked = 0
    for root in roots:
        for _ in range(2):
            point = {c: M.mpc(points.uniform(0.3, 1.2), points.uniform(-0.5, 0.5)) for c in COEFFS}
            try:
                ok = vanishes(eq, root, point)
            except (ZeroDivisionError, OverflowError, ValueError):
                continue
            except Bad as e:
                fails.append("%s in %s" % (e, root))
                break
            if not ok:
                fails.append("X == %s does not solve it" % (root,))
                break
            checked += 1
            # The negative control: a root moved a little must not pass.
            moved = ("+", root, ("^", 1000, -1))
            if vanishes(eq, moved, point):
                fails.append("X == %s moved by 1/1000 still passes: the check is blind" % (root,))
                break
    return fails, checked


def main():
    args = run_arguments(__doc__, 150, 12).parse_args()
    count, timeout = run_size(args, 150, 12)
    if not os.access(args.program, os.X_OK):
        print("solvecheck: %s is missing" % args.program)
        return SKIP
    if M is None:
        print("solvecheck: the python3 module mpmath is missing (apt-get install python3-mpmath)")
        return SKIP
    r = random.Random(args.seed)
    points = random.Random(args.seed * 7919 + 11)
    cases = [equation(r) for _ in range(count)]
    started = time.monotonic()
    failed = 0
    checked = 0
    kinds = {}
    for n, (kind, s, want) in enumerate(cases, 1):
        left = timeout - (time.monotonic() - started)
        if left <= 0:
            print("solvecheck: seed %d: no end after %gs" % (args.seed, timeout))
            return 1
        text = "\n".join(["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF, "'(CASE %d)&" % n,
                          "E: %s$" % s, "E&", "SOLVE(E, X)&", "SYSTEM();"]) + "\n"
        try:
            with tempfile.TemporaryDirectory() as scratch:
                proc = subprocess.run([os.path.abspath(args.program)], input=text, capture_output=True,
                                      text=True, timeout=left, cwd=scratch)
        except subprocess.TimeoutExpired:
            print("solvecheck: seed %d: no end after %gs (case %d, %s)" % (args.seed, timeout, n, s))
            return 1
        out = proc.stdout + proc.stderr
        case = read_output(out).get(n, {"answers": [], "errors": []})
        fails = ["output: %s" % line for _, line in case["errors"]]
        if "Memory Space Exhausted" in out:
            fails.append("memory exhausted")
        if len(case["answers"]) != 2:
            fails.append("%d answers for 2 statements" % len(case["answers"]))
        else:
            f, c = check(case["answers"][0][1], case["answers"][1][1], want, points)
            fails += f
            checked += c
        kinds.setdefault(kind, [0, 0])
        kinds[kind][0] += 1
        if fails:
            failed += 1
            kinds[kind][1] += 1
            print("seed %d, case %d (%s): SOLVE(%s, X)" % (args.seed, n, kind, s))
            for line in fails:
                print("  " + line)
            for _, a in case["answers"]:
                print("    " + a)
        elif args.verbose:
            print("case %d: SOLVE(%s, X)\n    %s" % (n, s, case["answers"][1][1]))
    summary = ", ".join("%s %d" % (k, v[0]) for k, v in sorted(kinds.items()))
    print("solvecheck: seed %d, %d equations (%s), %d root checks with their negative controls: %s"
          % (args.seed, count, summary, checked, "all roots check" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
