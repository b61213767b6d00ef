#!/usr/bin/env python3
"""Randomized check of rational integration where the denominator must be
factored first.

In the algebra workspace the rational integrator splits a denominator with
FACTORS. Random denominators are products of two to four factors in X
(linear ones, quadratics with no rational root, now and then an
irreducible quartic that splits into two quadratics over the integers,
such as X^4 + 4, and repeated factors), typed multiplied out so that no
factor shows; the numerator is a random polynomial of lower degree. The
answer of INT(N/D, X), read back in list notation, must differentiate (by
mpmath, as intcheck does) to the integrand at random points. A wrong
answer, a break or an error fails the case; an answer that keeps INT is
counted and, past one in ten, fails the run: every denominator here splits
into factors of degree two at most, where the rules apply. Before the run
the comparison is shown to fail on wrong answers. In collector stress mode
one small integrand is checked (two factors of degree two at most).

Usage: ratintcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all agree,
1 a failure, 77 PROGRAM, mpmath or sympy missing (ctest counts it as a
failure; scripts/test installs them first).
"""
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import run_arguments, run_size, stress_mode  # noqa: E402
from difcheck import M  # noqa: E402
from intcheck import controls, integrate  # noqa: E402

try:
    import sympy
except ImportError:
    sympy = None

SKIP = 77
MAX_LEFT = 0.1
# Quartics with no rational root that are products of two quadratics over
# the integers.
QUARTICS = ("X^4 + 4", "X^4 + 64", "X^4 + X^2 + 1", "X^4 - 3*X^2 + 1", "4*X^4 + 1",
            "X^4 + 2*X^3 + 3*X^2 + 2*X + 2")


def factor(r, x):
    """A factor of the denominator as a SymPy polynomial."""
    k = r.random()
    if k < 0.4:
        a = r.choice([1, 1, 2, 3, -1, 5])
        b = r.choice([v for v in range(-5, 6) if v])
        return a * x + b
    if k < 0.85:
        while True:
            a, b, c = r.choice([1, 1, 2, 3]), r.randint(-4, 4), r.randint(-5, 6)
            q = a * x ** 2 + b * x + c
            if not sympy.Poly(q, x).ground_roots():
                return q
    return sympy.sympify(r.choice(QUARTICS).replace("^", "**"), locals={"X": x})


def case(r, small):
    """(surface text of the integrand, its value at a point); a small one
    has two factors of degree two at most, once each (collector stress mode
    takes minutes over one integral)."""
    x = sympy.Symbol("X")
    den = sympy.Integer(1)
    for _ in range(2 if small else r.randint(2, 3)):
        f = factor(r, x)
        while small and sympy.degree(f, x) > 2:
            f = factor(r, x)
        den *= f ** (1 if small else r.choice([1, 1, 1, 2]))
    den = sympy.expand(den)
    d = sympy.degree(den, x)
    num = sum(r.randint(-4, 4) * x ** i for i in range(r.randint(0, d - 1) + 1))
    if num == 0:
        num = sympy.Integer(1)
    text = "(%s)/(%s)" % (sympy.sstr(num), sympy.sstr(den))
    f = sympy.lambdify(x, num / den, modules="mpmath")
    return text.replace("**", "^"), f


def main():
    args = run_arguments(__doc__, 60, 1).parse_args()
    count, timeout = run_size(args, 60, 1)
    if not os.access(args.program, os.X_OK):
        print("ratintcheck: %s is missing" % args.program)
        return SKIP
    if M is None or sympy is None:
        print("ratintcheck: the python3 modules mpmath and sympy are needed"
              " (apt-get install python3-mpmath python3-sympy)")
        return SKIP
    fault = controls()
    if fault:
        print("ratintcheck: " + fault)
        return 1

    r = random.Random(args.seed)
    points = random.Random(args.seed * 7919 + 3)
    started = time.monotonic()
    failed = left = exhausted = 0
    for n in range(1, count + 1):
        s, f = case(r, stress_mode())
        stmt = "INT(%s, X)&" % s
        remaining = timeout - (time.monotonic() - started)
        if remaining <= 0:
            print("ratintcheck: seed %d: no end after %gs" % (args.seed, timeout))
            return 1
        try:
            outcome, fails, answer = integrate(args.program, stmt, f, points, remaining)
        except subprocess.TimeoutExpired:
            print("ratintcheck: seed %d: no end after %gs (%s)" % (args.seed, timeout, stmt))
            return 1
        if outcome == "exhausted":
            exhausted += 1
            left += 1
            print("seed %d, case %d: memory exhausted: %s" % (args.seed, n, stmt))
            continue
        if outcome == "left":
            left += 1
            print("seed %d, case %d: INT left: %s" % (args.seed, n, stmt))
        if args.verbose:
            print("case %d: %s\n  %s" % (n, stmt, answer))
        if fails:
            failed += 1
            print("seed %d, case %d: %s" % (args.seed, n, stmt))
            for x in fails:
                print("  " + x)
    too_many = count >= 20 and left > MAX_LEFT * count
    if too_many:
        print("ratintcheck: %d of %d integrands left with INT, more than one in ten" % (left, count))
    print("ratintcheck: seed %d, %d integrands, %d left with INT, %d exhausted memory: %s"
          % (args.seed, count, left, exhausted, "all agree" if not failed else "%d wrong" % failed))
    return 1 if failed or too_many else 0


if __name__ == "__main__":
    sys.exit(main())
