#!/usr/bin/env python3
"""Randomized check of the integrals.

Random integrands in X from the classes the rules cover (polynomials,
rational functions with linear and quadratic denominators, f'(X)*g(f(X)),
X^n times SIN, COS, #E^, LN or ATAN, #E^(kX) times SIN or COS, powers of SIN
and COS) are integrated by the shipped workspace. An answer with no INT left
is read back in list notation; mpmath's numerical derivative of it (40
digits, complex) must agree with the integrand at random points with X
between 0.2 and 1.3 (a disagreement is worked out again to 150 digits
before it counts). A wrong answer, a break or an error message fails the
case; an answer that still holds INT is counted, by class, and reported. With
--count 50 or more, more than one integrand in ten left with INT fails the
run as well. Before the run the comparison is shown to fail on wrong
answers.

Usage: intcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all agree, 1 a
failure, 77 PROGRAM or mpmath missing (ctest counts it as a failure;
scripts/test installs python3-mpmath first).
"""
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_MARK, Bad, parse, run_arguments, run_size  # noqa: E402
from difcheck import M, C, agree, run_one, value  # noqa: E402

SKIP = 77
CLASSES = ("polynomial", "linear denominator", "quadratic denominator", "f'(x)*g(f(x))",
           "x^n*function", "exponential*trigonometric", "trigonometric power")
MAX_LEFT = 0.1


# -- integrands: (surface text, value at X) ------------------------------------

def rat(r, zero=True):
    n = r.choice([1, 2, 3, -1, -2, 5] + ([0] if zero else []))
    d = r.choice([1, 1, 1, 2, 3])
    return n, d


def num_text(n, d):
    return "(%d)" % n if d == 1 else "(%d/%d)" % (n, d)


def num_value(n, d):
    return M.mpf(n) / d


def polynomial(r, degree):
    terms = []
    for i in range(degree + 1):
        n, d = rat(r)
        if n:
            terms.append((num_text(n, d), num_value(n, d), i))
    if not terms:
        terms = [("(1)", M.mpf(1), degree)]
    text = " + ".join("%s*X^%d" % (t, i) for t, _, i in terms)
    return text, (lambda x: sum(v * x ** i for _, v, i in terms))


def linear(r):
    a = r.choice([1, 2, 3, -1, -2])
    b = r.choice([1, 2, 3, -1, -3, 5])
    return "(%d*X + %d)" % (a, b), (lambda x: a * x + b)


def quadratic(r):
    a = r.choice([1, 1, 2, -1])
    b = r.choice([0, 1, 2, -1, 3])
    c = r.choice([1, 2, 3, 5, -1, -2])
    return "(%d*X^2 + %d*X + %d)" % (a, b, c), (lambda x: a * x * x + b * x + c)


# inner functions u with their derivatives u', as text and values
INNER = [
    ("X^2", "2*X", lambda x: x ** 2, lambda x: 2 * x),
    ("(X^3 + 1)", "3*X^2", lambda x: x ** 3 + 1, lambda x: 3 * x ** 2),
    ("SIN(X)", "COS(X)", M.sin, M.cos),
    ("COS(X)", "(-SIN(X))", M.cos, lambda x: -M.sin(x)),
    ("(2*X + 1)", "2", lambda x: 2 * x + 1, lambda x: 2),
    ("LN(X)", "X^(-1)", M.log, lambda x: 1 / x),
    ("#E^X", "#E^X", M.exp, M.exp),
    ("(X^2 + 1)", "2*X", lambda x: x ** 2 + 1, lambda x: 2 * x),
]
OUTER = [
    ("SIN(%s)", M.sin), ("COS(%s)", M.cos), ("#E^(%s)", M.exp),
    ("(%s)^3", lambda u: u ** 3), ("(%s)^(-2)", lambda u: u ** -2),
    ("(%s)^(1/2)", M.sqrt), ("ATAN(%s)", M.atan), ("(%s)^(-1)", lambda u: 1 / u),
]


def integrand(r, cls):
    if cls == "polynomial":
        return polynomial(r, r.randint(0, 6))
    if cls == "linear denominator":
        p, pf = polynomial(r, r.randint(0, 3))
        s, sf = linear(r)
        k = r.randint(1, 3)
        return "(%s)/%s^%d" % (p, s, k), (lambda x: pf(x) / sf(x) ** k)
    if cls == "quadratic denominator":
        if r.random() < 0.3:
            # two linear factors, which the simplifier multiplies out
            p, pf = polynomial(r, r.randint(0, 1))
            s, sf = linear(r)
            t, tf = linear(r)
            return "(%s)/(%s*%s)" % (p, s, t), (lambda x: pf(x) / (sf(x) * tf(x)))
        p, pf = polynomial(r, r.randint(0, 1) if r.random() < 0.7 else r.randint(2, 3))
        s, sf = quadratic(r)
        k = r.choice([1, 1, 2])
        return "(%s)/%s^%d" % (p, s, k), (lambda x: pf(x) / sf(x) ** k)
    if cls == "f'(x)*g(f(x))":
        u, du, uf, duf = r.choice(INNER)
        g, gf = r.choice(OUTER)
        n, d = rat(r, zero=False)
        return ("%s*%s*%s" % (num_text(n, d), du, g % u),
                lambda x: num_value(n, d) * duf(x) * gf(uf(x)))
    if cls == "x^n*function":
        n = r.randint(0, 3)
        k = r.choice([1, 2, 3, -1, -2])
        b = r.choice([0, 0, 1, -1, 2])
        arg = "%d*X + %d" % (k, b)
        af = lambda x: k * x + b  # noqa: E731
        f, ff = r.choice([("SIN(%s)", M.sin), ("COS(%s)", M.cos), ("#E^(%s)", M.exp),
                          ("LN(%s)", M.log), ("ATAN(%s)", M.atan)])
        if f.startswith("LN"):
            # a positive argument at the points
            arg, af = "%d*X + %d" % (abs(k), abs(b) + 1), (lambda x: abs(k) * x + abs(b) + 1)
        return "X^%d*%s" % (n, f % arg), (lambda x: x ** n * ff(af(x)))
    if cls == "exponential*trigonometric":
        a = r.choice([1, 2, -1, -3, 3])
        b = r.choice([1, 2, 3, -2])
        c = r.choice([0, 0, 1])
        f, ff = r.choice([("SIN", M.sin), ("COS", M.cos)])
        return ("#E^(%d*X)*%s(%d*X + %d)" % (a, f, b, c),
                lambda x: M.exp(a * x) * ff(b * x + c))
    if cls == "trigonometric power":
        k = r.choice([1, 2, 3])
        m = r.randint(0, 4)
        n = r.randint(0, 4)
        if m + n == 0:
            m = 2
        return ("SIN(%d*X)^%d*COS(%d*X)^%d" % (k, m, k, n),
                lambda x: M.sin(k * x) ** m * M.cos(k * x) ** n)
    raise ValueError(cls)


# -- the comparison --------------------------------------------------------------

def wrong(answer, f, points, tries=6):
    """None when the numerical derivative of the answer agrees with the
    integrand f at the points, else a description of the difference."""
    def d(x):
        return M.diff(lambda t: value(answer, {"X": C(t)}), x)
    for _ in range(tries):
        x = M.mpf(points.uniform(0.2, 1.3))
        try:
            want = C(f(x))
            if abs(want) > 1e12:
                continue
            got = d(x)
        except (ZeroDivisionError, OverflowError, ValueError):
            continue
        if agree(want, got, M.mpf(10) ** -18):
            continue
        with M.workdps(150):
            try:
                if agree(C(f(M.mpf(x))), d(M.mpf(x)), M.mpf(10) ** -40):
                    continue
            except (ZeroDivisionError, OverflowError, ValueError):
                continue
        return "its derivative is %s at X=%.6f, the integrand %s" % (M.nstr(got, 12), x, M.nstr(want, 12))
    return None


def integrate(program, stmt, f, points, remaining):
    """Runs the statement stmt (an INT of the integrand f) in PROGRAM and
    checks its answer: (outcome, failures, answer), the outcome "exhausted"
    (memory ran out; nothing else is said), "left" (INT is left in the
    answer) or "checked". Raises subprocess.TimeoutExpired past remaining
    seconds."""
    answer, errors = run_one(program, stmt, remaining)
    if errors == ["memory exhausted"]:
        return "exhausted", [], answer
    outcome = "checked"
    fails = ["output: %s" % e for e in errors]
    if answer is None:
        fails.append("no answer")
    elif BREAK_MARK in answer:
        fails.append("broke: %s" % answer)
    else:
        try:
            a = parse(answer)
            if "INT" in answer.replace("(", " ").split():
                outcome = "left"
            else:
                fault = wrong(a, f, points)
                if fault:
                    fails.append("gives %s\n  %s" % (answer, fault))
        except Bad as e:
            fails.append("%s: %s" % (answer, e))
    return outcome, fails, answer


def controls():
    """SIN(X^2) is an integral of 2*X*COS(X^2), not of X*COS(X^2), and
    SIN(X^2) + X is none."""
    points = random.Random(11)
    f = lambda x: 2 * x * M.cos(x ** 2)  # noqa: E731
    g = lambda x: x * M.cos(x ** 2)  # noqa: E731
    a = ("SIN", ("^", "X", 2))
    if wrong(a, f, points) is not None:
        return "a right integral failed the comparison"
    if wrong(a, g, points) is None or wrong(("+", "X", a), f, points) is None:
        return "a wrong integral passed the comparison"
    return None


def main():
    args = run_arguments(__doc__, 140, 7).parse_args()
    count, timeout = run_size(args, 140, 7)
    if not os.access(args.program, os.X_OK):
        print("intcheck: %s is missing" % args.program)
        return SKIP
    if M is None:
        print("intcheck: the python3 module mpmath is missing (apt-get install python3-mpmath)")
        return SKIP
    fault = controls()
    if fault:
        print("intcheck: " + fault)
        return 1

    r = random.Random(args.seed)
    points = random.Random(args.seed * 6151 + 5)
    started = time.monotonic()
    failed = 0
    left = {c: 0 for c in CLASSES}
    tried = {c: 0 for c in CLASSES}
    exhausted = 0
    for n in range(1, count + 1):
        cls = CLASSES[(n - 1) % len(CLASSES)]
        s, f = integrand(r, cls)
        stmt = "INT(%s, X)&" % s
        remaining = timeout - (time.monotonic() - started)
        if remaining <= 0:
            print("intcheck: seed %d: no end after %gs" % (args.seed, timeout))
            return 1
        try:
            outcome, fails, answer = integrate(args.program, stmt, f, points, remaining)
        except subprocess.TimeoutExpired:
            print("intcheck: seed %d: no end after %gs (%s)" % (args.seed, timeout, stmt))
            return 1
        tried[cls] += 1
        if outcome == "exhausted":
            exhausted += 1
            left[cls] += 1
            print("seed %d, case %d (%s): memory exhausted: %s" % (args.seed, n, cls, stmt))
            continue
        if outcome == "left":
            left[cls] += 1
            if args.verbose:
                print("seed %d, case %d (%s): INT left: %s\n  %s" % (args.seed, n, cls, stmt, answer))
        if args.verbose:
            print("case %d (%s): %s\n  %s" % (n, cls, stmt, answer))
        if fails:
            failed += 1
            print("seed %d, case %d (%s): %s" % (args.seed, n, cls, stmt))
            for x in fails:
                print("  " + x)
    total_left = sum(left.values())
    for c in CLASSES:
        if tried[c]:
            print("intcheck: %-26s %3d integrands, %d left with INT" % (c, tried[c], left[c]))
    too_many = count >= 50 and total_left > MAX_LEFT * count
    if too_many:
        print("intcheck: %d of %d integrands left with INT, more than one in ten" % (total_left, count))
    print("intcheck: seed %d, %d integrands, %d left with INT, %d exhausted memory: %s"
          % (args.seed, count, total_left, exhausted, "all agree" if not failed else "%d wrong" % failed))
    return 1 if failed or too_many else 0


if __name__ == "__main__":
    sys.exit(main())
