#!/usr/bin/env python3
"""Randomized check of PGCD against SymPy.

Random polynomials in one to three variables (X, Y, Z; small integer
coefficients) are made as g*u and g*v with a known common factor g (a
product of one or two random polynomials, a power sometimes; in one case in
eight g is 1), each side scaled by a rational number now and then, and one
case in ten with a zero argument. A few are bigger: g of total degree four
in two or three variables, cofactors of degree up to five. All cases are typed expanded into one session and
PGCD(A, B, X) comes back in list notation. The answer G must have integer
coefficients with no common content, a positive leading coefficient (lex
order X, Y, Z), divide both inputs (checked by SymPy's division), leave
cofactors whose gcd is a number, and agree with SymPy's gcd up to a
constant factor. As negative controls, the answer with its content doubled,
times one more factor, and (when it has a factor) with one factor taken out
must each fail the same check.

Usage: pgcdcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all check,
1 a failure, 77 PROGRAM or sympy missing (ctest counts it as a failure;
scripts/test installs python3-sympy first).
"""
import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, Bad, parse, read_output, run_arguments, run_size  # noqa: E402
from factorcheck import text, to_sympy, typed  # noqa: E402

try:
    import sympy
except ImportError:
    sympy = None

SKIP = 77
NAMES = ("X", "Y", "Z")


def poly(r, syms, deg, terms):
    """A random non-constant polynomial of total degree at most deg."""
    while True:
        p = 0
        for _ in range(terms):
            mono = 1
            for _ in range(r.randint(0, deg)):
                mono *= r.choice(syms)
            p += r.randint(-9, 9) * mono
        p = sympy.expand(p)
        if p.free_symbols:
            return p


def case(r, n):
    nv = r.choice([1, 2, 2, 3])
    syms = sympy.symbols(NAMES[:nv])
    big = n % 10 == 7 and nv > 1
    if n % 8 == 3:
        g = 1
    elif big:
        g = poly(r, syms, 4, 5)
    else:
        g = 1
        for _ in range(r.randint(1, 2)):
            g *= poly(r, syms, r.randint(1, 3), r.randint(2, 4)) ** r.choice([1, 1, 2])
    u = poly(r, syms, 5 if big else r.randint(1, 3), 5 if big else r.randint(2, 4))
    v = poly(r, syms, 5 if big else r.randint(1, 3), 5 if big else r.randint(2, 4))
    scale = [1, 1, 1, -1, 2, sympy.Rational(1, 2), sympy.Rational(-3, 4)]
    a = sympy.expand(g * u * r.choice(scale))
    b = sympy.expand(g * v * r.choice(scale))
    if n % 10 == 5:
        a, b = (0, b) if r.random() < 0.5 else (a, 0)
    return nv, a, b


def check(a, b, G, syms):
    """The faults of the answer G for PGCD(a, b)."""
    fails = []
    gens = syms
    if a == 0 and b == 0:
        return [] if G == 0 else ["PGCD(0, 0) is %s, not 0" % G]
    P = sympy.Poly(G, *gens, domain="QQ")
    coeffs = P.coeffs()
    if any(not c.is_integer for c in coeffs):
        return ["coefficients that are not integers"]
    if math.gcd(*[int(c) for c in coeffs]) != 1:
        fails.append("not primitive")
    if P.LC() < 0:
        fails.append("leading coefficient negative")
    cof = []
    for name, f in (("A", a), ("B", b)):
        if f == 0:
            cof.append(0)
            continue
        q, rem = sympy.div(sympy.Poly(f, *gens, domain="QQ"), P)
        if not rem.is_zero:
            fails.append("does not divide %s" % name)
        cof.append(q.as_expr())
    if not fails and sympy.gcd(cof[0], cof[1]).free_symbols:
        fails.append("the cofactors have a common factor %s" % sympy.factor(sympy.gcd(cof[0], cof[1])))
    want = sympy.gcd(a, b)
    if sympy.simplify(G / want).free_symbols:
        fails.append("SymPy's gcd is %s" % want)
    return fails


def controls(a, b, G, syms):
    """Wrong answers made from a right one; the names of those that pass."""
    wrong = [("content doubled", 2 * G), ("one more factor", sympy.expand(G * (syms[0] + 3)))]
    _, fl = sympy.factor_list(G)
    if fl:
        f, m = fl[0]
        wrong.append(("one factor taken out", sympy.expand(sympy.cancel(G / f))))
    return [name for name, w in wrong if not check(a, b, w, syms)]


def named(name, e):
    """Statements that set the variable name to e."""
    return [name + ": " + (name + " + " + t[7:] if t.startswith("E: E + ") else t[3:])
            for t in typed(sympy.sympify(e))]


def main():
    ap = run_arguments(__doc__, 40, 6)
    args = ap.parse_args()
    count, timeout = run_size(args, 40, 6)
    if not os.access(args.program, os.X_OK):
        print("pgcdcheck: %s is missing" % args.program)
        return SKIP
    if sympy is None:
        print("pgcdcheck: the python3 module sympy is missing (apt-get install python3-sympy)")
        return SKIP
    r = random.Random(args.seed)
    cases = [case(r, n) for n in range(1, count + 1)]
    stmts = ["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF]
    for n, (nv, a, b) in enumerate(cases, 1):
        stmts.append("'(CASE %d)&" % n)
        stmts += named("A", a) + named("B", b)
        stmts.append("PGCD(A, B, X)&")
    stmts.append("SYSTEM();")
    try:
        with tempfile.TemporaryDirectory() as scratch:
            proc = subprocess.run([os.path.abspath(args.program)], input="\n".join(stmts) + "\n",
                                  capture_output=True, text=True, timeout=timeout, cwd=scratch)
    except subprocess.TimeoutExpired:
        print("pgcdcheck: seed %d: no end after %gs" % (args.seed, timeout))
        return 1
    out = proc.stdout + proc.stderr
    got = read_output(out)
    failed = 0
    for n, (nv, a, b) in enumerate(cases, 1):
        syms = sympy.symbols(NAMES[:nv])
        res = got.get(n, {"answers": [], "errors": []})
        fails = ["output: %s" % line for _, line in res["errors"]]
        if len(res["answers"]) != 1:
            fails.append("%d answers for 1 statement" % len(res["answers"]))
        else:
            try:
                G = to_sympy(parse(res["answers"][0][1]))
                fails += check(a, b, G, syms)
                if not fails and not (a == 0 and b == 0):
                    fails += ["the wrong answer with %s passes: the check is blind" % w
                              for w in controls(a, b, G, syms)]
            except (Bad, sympy.PolynomialError) as x:
                fails.append("answer unreadable: %s" % x)
        if fails:
            failed += 1
            print("seed %d, case %d: PGCD(%s, %s, X)" % (args.seed, n, text(a), text(b)))
            for line in fails:
                print("  " + line)
            for _, ans in res["answers"]:
                print("    " + ans)
        elif args.verbose:
            print("case %d: PGCD(%s, %s, X)\n    %s" % (n, text(a), text(b), res["answers"][0][1]))
    if "Memory Space Exhausted" in out:
        print("pgcdcheck: memory exhausted")
        failed += 1
    print("pgcdcheck: seed %d, %d cases with their negative controls: %s"
          % (args.seed, len(cases), "all check" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
