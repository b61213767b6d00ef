#!/usr/bin/env python3
"""Randomized check of NUMERIC: every digit of every value right.

Random numeric expressions (integers, fractions, #PI, #E, sums, products,
quotients, integer and rational powers, SQRT, EXP, LN, LOG, SIN, COS, TAN,
ASIN, ACOS, ATAN, and complex values A + B*#I) are typed into the algebra
workspace and NUMERIC gives each to 50 and to 200 significant digits. The
answer, read back in list notation, must be exactly the value mpmath gives
at more digits, rounded to as many significant digits with halves away from
0 (worked out again with 60 more digits when the two oracles disagree). The
expressions stay inside the real domains of their functions and away from
poles. #PI, #E and LN(2) are checked to 1000 digits (300 in collector stress mode), and values a
tiny multiple of #PI away from a rounding boundary (a decimal of as many
digits, or a half, plus a sum of arc tangents that is 0) to 50 and 200
(five of each, one in stress mode). As a negative control every expected value, moved by one unit in its
last digit, must fail the same comparison.

Usage: numericcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 every digit
right, 1 a failure, 77 PROGRAM or mpmath missing.
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from decimal import Decimal, ROUND_HALF_UP, getcontext
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, read_output, run_arguments, run_size, stress_mode  # noqa: E402

try:
    import mpmath as M
except ImportError:
    M = None

SKIP = 77
DIGITS = (50, 200)
BATCH = 10


# -- expressions: (surface text, mpmath function of nothing, kind) ----------
# kind says what the simplifier may do with a node used as an argument:
# a power or a product could be split by the logarithm and root rules, so
# logarithms and roots take only "plain" arguments (atoms, functions, sums).

def leaf(r):
    k = r.random()
    if k < 0.35:
        n = r.randint(1, 30)
        return str(n), lambda n=n: M.mpf(n), "plain"
    if k < 0.6:
        p, q = r.randint(1, 40), r.randint(2, 13)
        return "(%d/%d)" % (p, q), lambda p=p, q=q: M.mpf(p) / q, "prod"
    if k < 0.8:
        return "#PI", lambda: +M.pi, "plain"
    return "#E", lambda: +M.e, "plain"


def expr(r, depth):
    if depth == 0 or r.random() < 0.2:
        return leaf(r)
    M.mp.dps = 30
    for _ in range(20):
        k = r.randrange(15)
        a = expr(r, depth - 1)
        va = a[1]()
        if k <= 2:
            b = expr(r, depth - 1)
            op = "+-*"[k]
            f = {"+": lambda x, y: x + y, "-": lambda x, y: x - y, "*": lambda x, y: x * y}[op]
            got = ("(%s %s %s)" % (a[0], op, b[0]), lambda a=a, b=b, f=f: f(a[1](), b[1]()),
                   "plain" if op != "*" else "prod")
        elif k == 3:
            b = expr(r, depth - 1)
            if abs(b[1]()) < 0.05:
                continue
            got = ("(%s/%s)" % (a[0], b[0]), lambda a=a, b=b: a[1]() / b[1](), "prod")
        elif k == 4:
            e = r.choice([2, 3, -1, -2])
            if not 0.05 < abs(va) < 30:
                continue
            got = ("(%s)^%d" % (a[0], e), lambda a=a, e=e: a[1]() ** e, "prod")
        elif k == 5:
            if va <= 0.01 or a[2] != "plain":
                continue
            p, q = r.choice([(1, 3), (2, 3), (1, 5), (-1, 2), (3, 4)])
            got = ("(%s)^(%d/%d)" % (a[0], p, q), lambda a=a, p=p, q=q: a[1]() ** (M.mpf(p) / q), "prod")
        elif k == 6:
            if va <= 0.01 or a[2] != "plain":
                continue
            got = ("SQRT(%s)" % a[0], lambda a=a: M.sqrt(a[1]()), "prod")
        elif k == 7:
            if va <= 0.01 or a[2] != "plain":
                continue
            got = ("LN(%s)" % a[0], lambda a=a: M.log(a[1]()), "plain")
        elif k == 8:
            b = leaf(r)
            if va <= 0.01 or a[2] != "plain" or b[2] != "plain" or abs(M.log(b[1]())) < 0.1:
                continue
            got = ("LOG(%s, %s)" % (a[0], b[0]), lambda a=a, b=b: M.log(a[1]()) / M.log(b[1]()), "plain")
        elif k == 9:
            if abs(va) > 40:
                continue
            got = ("EXP(%s)" % a[0], lambda a=a: M.exp(a[1]()), "prod")
        elif k in (10, 11):
            fn = "SIN" if k == 10 else "COS"
            got = ("%s(%s)" % (fn, a[0]), lambda a=a, f=getattr(M, fn.lower()): f(a[1]()), "plain")
        elif k == 12:
            if abs(M.cos(va)) < 0.05:
                continue
            got = ("TAN(%s)" % a[0], lambda a=a: M.tan(a[1]()), "plain")
        elif k == 13:
            got = ("ATAN(%s)" % a[0], lambda a=a: M.atan(a[1]()), "plain")
        else:
            if abs(va) > 0.95:
                continue
            fn = r.choice(["ASIN", "ACOS"])
            got = ("%s(%s)" % (fn, a[0]), lambda a=a, f=getattr(M, fn.lower()): f(a[1]()), "plain")
        v = got[1]()
        if 1e-6 < abs(v) < 1e12:
            return got
    return leaf(r)


def near(r, n):
    """A value just off a rounding boundary at n digits: an n-digit decimal
    (or one with a 5 after its n-th digit, a half) moved by a multiple of
    #PI far below its last digit, so that the first working precision
    cannot decide the last digit, and written with a sum that is 0."""
    m = r.randint(10 ** (n - 1), 10 ** n - 1)
    num, k = (2 * m + 1, n) if r.random() < 0.5 else (m, n - 1)
    den = 10 ** k if num == m else 2 * 10 ** k
    g = r.randint(5, 40)
    sign = r.choice(["+", "-"])
    # ATAN(1/2) + ATAN(1/3) - #PI/4 is 0, but not to the simplifier: its
    # parts carry rounding errors of either sign
    text = "%d/%d + ATAN(1/2) + ATAN(1/3) - #PI/4 %s #PI/10^%d" % (num, den, sign, k + g)
    f = (lambda num=num, den=den, sign=sign, e=k + g:
         M.mpf(num) / den + (1 if sign == "+" else -1) * M.pi / M.mpf(10) ** e)
    return text, (f, None), False


def case(r):
    """(text, mpmath value function, complex?)."""
    a = expr(r, r.randint(1, 4))
    if r.random() < 0.15:
        b = expr(r, r.randint(1, 3))
        return "%s + %s*#I" % (a[0], b[0]), (a[1], b[1]), True
    return a[0], (a[1], None), False


# -- the oracle ---------------------------------------------------------------

def rounded(f, n, extra):
    """f() to n significant digits, halves away from 0, as a Fraction."""
    M.mp.dps = n + extra
    v = f()
    if v == 0:
        return Fraction(0)
    getcontext().prec = n + extra + 10
    d = Decimal(M.nstr(v, n + extra - 5, strip_zeros=False, min_fixed=1, max_fixed=0))
    e = d.adjusted() - n + 1
    return Fraction(d.quantize(Decimal(1).scaleb(e), rounding=ROUND_HALF_UP))


def expected(f, n):
    one, two = rounded(f, n, 30), rounded(f, n, 60)
    return one if one == two else rounded(f, n, 120)


def last_unit(q, n):
    """One unit in the n-th significant digit of q."""
    q = abs(q)
    k = len(str(q.numerator)) - len(str(q.denominator))
    while Fraction(10) ** k > q:
        k -= 1
    while Fraction(10) ** (k + 1) <= q:
        k += 1
    return Fraction(10) ** (k - n + 1)


# -- the answer, in list notation ---------------------------------------------

TOKEN = re.compile(r"\(|\)|[^\s()]+")


def parse(text):
    toks = TOKEN.findall(text)
    pos = 0

    def item():
        nonlocal pos
        t = toks[pos]
        pos += 1
        if t != "(":
            return t
        out = []
        while toks[pos] != ")":
            out.append(item())
        pos += 1
        return out
    x = item()
    if pos != len(toks):
        raise ValueError("trailing text")
    return x


def value(x):
    """(real, imaginary) Fractions of a sum of rational and #I terms."""
    if isinstance(x, str):
        if x == "#I":
            return Fraction(0), Fraction(1)
        return Fraction(int(x)), Fraction(0)
    if x[0] == "+":
        re_, im = Fraction(0), Fraction(0)
        for t in x[1:]:
            a, b = value(t)
            re_, im = re_ + a, im + b
        return re_, im
    if x[0] == "*":
        acc = (Fraction(1), Fraction(0))
        for t in x[1:]:
            a, b = value(t)
            acc = (acc[0] * a - acc[1] * b, acc[0] * b + acc[1] * a)
        return acc
    if x[0] == "^" and len(x) == 3 and x[2] == "-1":
        return Fraction(1, int(x[1])), Fraction(0)
    raise ValueError("not a number: %s" % (x,))


def judge(answer, fs, n):
    """The faults of the answer text against the oracle, with the control."""
    try:
        got = value(parse(answer))
    except (ValueError, IndexError) as e:
        return ["answer is not a decimal value (%s): %s" % (e, answer)], False
    want = tuple(expected(f, n) if f else Fraction(0) for f in fs)
    faults = []
    for part, g, w in zip(("value", "imaginary part"), got, want):
        if g != w:
            faults.append("%s at %d digits: got %s, want %s" % (part, n, float(g), float(w)))
    # the control: the expected value off by one unit in its last digit
    moved = (want[0] + last_unit(want[0], n), want[1]) if want[0] else (want[0], want[1] + last_unit(want[1], n))
    blind = not faults and moved == got
    return faults, blind


def main():
    args = run_arguments(__doc__, 150, 8).parse_args()
    count, timeout = run_size(args, 150, 8)
    if not os.access(args.program, os.X_OK):
        print("numericcheck: %s is missing" % args.program)
        return SKIP
    if M is None:
        print("numericcheck: the python3 module mpmath is missing (apt-get install python3-mpmath)")
        return SKIP
    r = random.Random(args.seed)
    # the constants to 1000 digits (300 in collector stress mode, where every
    # allocation collects), then the random expressions
    long = 300 if stress_mode() else 1000
    cases = [(t, (f, None), False, (long,)) for t, f in
             (("#PI", lambda: +M.pi), ("#E", lambda: +M.e), ("LN(2)", lambda: M.log(2)))]
    cases += [case(r) + (DIGITS,) for _ in range(count)]
    nears = 1 if long < 1000 else 5
    cases += [near(r, d) + ((d,),) for d in DIGITS for _ in range(nears)]
    count = len(cases)
    started = time.monotonic()
    failed = checked = complexes = 0
    for first in range(0, count, BATCH):
        batch = list(enumerate(cases[first:first + BATCH], first + 1))
        lines = ["BELL: FALSE$", "LINELENGTH: FALSE$", "TRGEXPD: 0$", BREAK_DEF]
        for n, (s, _, _, digits) in batch:
            lines += ["'(CASE %d)&" % n, "E: %s$" % s] + ["NUMERIC(E, %d)&" % d for d in digits]
        text = "\n".join(lines + ["SYSTEM();"]) + "\n"
        left = timeout - (time.monotonic() - started)
        try:
            with tempfile.TemporaryDirectory() as scratch:
                proc = subprocess.run([os.path.abspath(args.program)], input=text, capture_output=True,
                                      text=True, timeout=max(left, 1), cwd=scratch)
        except subprocess.TimeoutExpired:
            print("numericcheck: seed %d: no end after %gs (cases %d to %d)"
                  % (args.seed, timeout, first + 1, first + len(batch)))
            return 1
        out = proc.stdout + proc.stderr
        got = read_output(out)
        for n, (s, fs, cplx, digits) in batch:
            c = got.get(n, {"answers": [], "errors": []})
            faults = ["output: %s" % line for _, line in c["errors"]]
            if "Memory Space Exhausted" in out:
                faults.append("memory exhausted")
            if len(c["answers"]) != len(digits):
                faults.append("%d answers for %d statements" % (len(c["answers"]), len(digits)))
            else:
                for (_, answer), d in zip(c["answers"], digits):
                    f, blind = judge(answer, fs, d)
                    faults += f
                    if blind:
                        faults.append("a value off in its last digit passes: the check is blind")
                    checked += 1
            complexes += cplx
            if faults:
                failed += 1
                print("seed %d, case %d: NUMERIC(%s)" % (args.seed, n, s))
                for line in faults:
                    print("  " + line)
            elif args.verbose:
                print("case %d: %s\n    %s" % (n, s, c["answers"][0][1]))
    print("numericcheck: seed %d, %d expressions (%d complex), %d values at %s digits (#PI, #E and "
          "LN(2) at %d, %d values just off a rounding boundary) with their negative controls: %s"
          % (args.seed, count - 3 - 2 * nears, complexes, checked, " and ".join(map(str, DIGITS)), long, 2 * nears,
                                     "every digit right" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
