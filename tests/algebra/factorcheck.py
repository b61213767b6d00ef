#!/usr/bin/env python3
"""Randomized check of FACTORS against SymPy's factor_list.

Random irreducible polynomials in one to four variables (X, Y, Z, W; small
integer coefficients, irreducibility confirmed by SymPy) are multiplied
together with multiplicities and a rational content; a quarter of the
cases are quotients of two such products. One case in ten is a bigger
product: in two variables two or three factors of degree four to eight, in
three variables two factors of degree four to six, each leading with a power
of X (its leading coefficient in X a number), with multiplicities. One case
in ten is a product in which no variable leads with a number: in three
variables two or three factors of degree two to five, in four variables
(a quarter of these) two of degree two or three, with multiplicities. A few
more are X^n + 1 or X^n - 1 with a content, some squared.
Each is typed expanded into the
algebra workspace and FACTORS of it comes back in list notation. The answer
must be a product of powers whose numeric factor is a number and whose
other bases are polynomials with integer coefficients, each irreducible
according to SymPy; the bases with their exponents must be the factors of
SymPy's factor_list of numerator (positive exponents) and denominator
(negative ones), up to sign and order; and the product must expand back
to the input. As negative controls, three wrong answers made from each
right one (a multiplicity raised, two factors multiplied into one, the
content doubled) must each fail the same check.

Usage: factorcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all check,
1 a failure, 77 PROGRAM or sympy missing (ctest counts it as a failure;
scripts/test installs python3-sympy first).
"""
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, Bad, parse, read_output, run_arguments, run_size  # noqa: E402

try:
    import sympy
except ImportError:
    sympy = None

SKIP = 77
NAMES = ("X", "Y", "Z", "W")
# Three or more variables none of which has a numeric leading coefficient
# go through a one-variable image whose length is the product of the
# degrees plus one; beyond a few hundred coefficients that image takes
# seconds to minutes, or more memory than the workspace has. With the
# lifting loaded (lib/algebra/mlift.lsp) 400 is in reach: KAI_FACTOR_IMAGE.
MAX_IMAGE = int(os.environ.get("KAI_FACTOR_IMAGE", "150"))


def irreducible(r, syms, big=False, deg=None):
    """A random irreducible non-constant polynomial with content 1; a big
    one has degree 4 to 8 (6 in three variables, where it leads with X^deg),
    one of the given degree three to five terms."""
    while True:
        nv = len(syms)
        terms = r.randint(3, 5) if deg else r.randint(3, 6) if big else r.randint(2, 4)
        deg = deg or (r.randint(4, 8 if nv < 3 else 6) if big else r.randint(1, 3 if nv > 1 else 6))
        p = syms[0] ** deg if big and nv > 2 else 0
        for _ in range(terms):
            mono = 1
            for _ in range(r.randint(0, deg - 1 if big and nv > 2 else deg)):
                mono *= r.choice(syms)
            p += r.randint(-9, 9) * mono
        p = sympy.expand(p)
        if p.is_number or not p.free_symbols:
            continue
        c, fl = sympy.factor_list(p, *syms)
        if abs(c) == 1 and len(fl) == 1 and fl[0][1] == 1:
            return fl[0][0]


def product(r, syms, nfac, big=False):
    p = 1
    for _ in range(nfac):
        p *= irreducible(r, syms, big) ** r.choice([1, 1, 2] if big else [1, 1, 1, 2, 3])
    return p


def image_size(p, syms):
    """The length of the one-variable image FACTORS works on: the product
    of the degrees plus one."""
    n = 1
    for d in sympy.Poly(p, *syms).degree_list():
        n *= d + 1
    return n


def numeric_lead(p, syms):
    """Has p a numeric leading coefficient in one of its variables?"""
    return any(sympy.Poly(p, v).LC().is_number for v in syms if sympy.degree(p, v) > 0)


def feasible(p, syms):
    return len(syms) < 3 or p == 1 or numeric_lead(p, syms) or image_size(p, syms) <= MAX_IMAGE


def case(r):
    nv = r.choice([1, 1, 2, 2, 3])
    syms = sympy.symbols(NAMES[:nv])
    while True:
        num = sympy.expand(product(r, syms, r.randint(1, 3 if nv > 1 else 4)) * r.choice([1, -1, 2, -6, 12]))
        den = sympy.expand(product(r, syms, r.randint(1, 2)) * r.choice([1, 3, 4])) if r.random() < 0.25 else 1
        if feasible(num, syms) and feasible(den, syms):
            return nv, num / den


def big_case(r):
    nv = r.choice([2, 3])
    syms = sympy.symbols(NAMES[:nv])
    return nv, sympy.expand(product(r, syms, r.randint(2, 3) if nv < 3 else 2, True) * r.choice([1, -1, 2, -6]))


def binomial_case(r):
    """c*(X^n + 1)^m or c*(X^n - 1)^m: the products of cyclotomic polynomials."""
    x = sympy.Symbol("X")
    return 1, sympy.expand(r.choice([1, -1, 2, -6]) * (x ** r.randint(2, 40) + r.choice([1, -1])) ** r.choice([1, 1, 2]))


def unled_case(r):
    nv = 4 if r.random() < 0.25 else 3
    syms = sympy.symbols(NAMES[:nv])
    while True:
        p = 1
        for _ in range(r.randint(2, 3) if nv == 3 else 2):
            p *= irreducible(r, syms, deg=r.randint(2, 5 if nv == 3 else 3)) ** r.choice([1, 1, 2])
        p = sympy.expand(p)
        if not numeric_lead(p, syms) and image_size(p, syms) <= MAX_IMAGE:
            return nv, p * r.choice([1, -1, 2, -6])


def text(e):
    """SymPy expression as surface text."""
    return str(e).replace("**", "^")


def typed(e):
    """Statements that set E to e; a long polynomial goes in parts, each
    line within the reader's."""
    terms = sympy.Add.make_args(e) if e.is_polynomial() else (e,)
    parts = [[]]
    for t in terms:
        if sum(len(text(u)) + 3 for u in parts[-1]) > 1000:
            parts.append([])
        parts[-1].append(t)
    return ["E: %s%s$" % ("E + " if k else "", text(sympy.Add(*ts))) for k, ts in enumerate(parts)]


def to_sympy(a):
    if isinstance(a, int):
        return sympy.Integer(a)
    if isinstance(a, str):
        if a in NAMES:
            return sympy.Symbol(a)
        raise Bad("unexpected symbol %s" % a)
    if not a or a[0] not in ("+", "*", "^") or (a[0] == "^" and len(a) != 3):
        raise Bad("not an expression form: %s" % (a,))
    args = [to_sympy(x) for x in a[1:]]
    if a[0] == "+":
        return sympy.Add(*args)
    if a[0] == "*":
        return sympy.Mul(*args)
    return sympy.Pow(args[0], args[1])


def answer_factors(a):
    """(content, [(base, exponent)]) of a FACTORS answer in list notation."""
    items = list(a[1:]) if isinstance(a, tuple) and a[:1] == ("*",) else [a]
    content = sympy.Integer(1)
    out = []
    for f in items:
        if isinstance(f, tuple) and f[:1] == ("^",) and len(f) == 3 and isinstance(f[2], int) and not isinstance(f[1], int):
            b, e = to_sympy(f[1]), f[2]
        else:
            b, e = to_sympy(f), 1
        if b.is_number:
            content *= b ** e
        else:
            out.append((b, e))
    return content, out


def check(inp, content, facs, syms):
    """The faults of a factor list (content, [(base, exponent)]) for inp."""
    fails = []
    num, den = sympy.fraction(sympy.cancel(sympy.together(inp)))
    want = {}
    wc = sympy.Integer(1)
    for part, sign in ((num, 1), (den, -1)):
        c, fl = sympy.factor_list(part, *syms)
        wc *= c ** sign
        for b, m in fl:
            key = sympy.expand(b)
            want[key] = want.get(key, 0) + sign * m
    got = {}
    for b, e in facs:
        poly = sympy.Poly(b, *syms)
        if any(not c.is_integer for c in poly.coeffs()):
            fails.append("factor %s has coefficients that are not integers" % b)
            continue
        c, fl = sympy.factor_list(b, *syms)
        if not (abs(c) == 1 and len(fl) == 1 and fl[0][1] == 1):
            fails.append("factor %s is not irreducible" % b)
        key = sympy.expand(b)
        if key not in want and sympy.expand(-b) in want:
            key = sympy.expand(-b)
        got[key] = got.get(key, 0) + e
    if got != want:
        fails.append("factors %s, SymPy's %s" % (sorted(map(str, got.items())), sorted(map(str, want.items()))))
    back = content
    for b, e in facs:
        back *= b ** e
    if sympy.simplify(sympy.together(back - inp)) != 0:
        fails.append("the product is not the input")
    if abs(content) != abs(wc):
        fails.append("content %s, SymPy's %s" % (content, wc))
    return fails


def controls(inp, content, facs, syms):
    """Wrong factor lists made from a right one; each must fail."""
    out = [("content doubled", content * 2, facs)]
    if facs:
        b, e = facs[0]
        out.append(("multiplicity raised", content, [(b, e + (1 if e > 0 else -1))] + facs[1:]))
    same = [i for i in range(len(facs)) for j in range(i + 1, len(facs)) if facs[i][1] == facs[j][1]]
    for i in same[:1]:
        j = next(j for j in range(i + 1, len(facs)) if facs[j][1] == facs[i][1])
        merged = (sympy.expand(facs[i][0] * facs[j][0]), facs[i][1])
        out.append(("two factors merged", content, [merged] + [f for k, f in enumerate(facs) if k not in (i, j)]))
    return [(name, c) for name, c, f in out if not check(inp, c, f, syms)]


def main():
    ap = run_arguments(__doc__, 60, 6)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.set_defaults(program=os.path.join(root, "build", "kai-workspace"))
    args = ap.parse_args()
    count, timeout = run_size(args, 60, 6)
    if not os.access(args.program, os.X_OK):
        print("factorcheck: %s is missing" % args.program)
        return SKIP
    if sympy is None:
        print("factorcheck: the python3 module sympy is missing (apt-get install python3-sympy)")
        return SKIP
    r = random.Random(args.seed)
    cases = [big_case(r) if n % 10 == 9 else unled_case(r) if n % 10 == 4 else case(r) for n in range(count)]
    cases += [binomial_case(r) for _ in range(max(1, count // 20))]
    started = time.monotonic()
    failed = 0
    controlled = 0
    kinds = {}
    for n, (nv, e) in enumerate(cases, 1):
        left = timeout - (time.monotonic() - started)
        if left <= 0:
            print("factorcheck: seed %d: no end after %gs" % (args.seed, timeout))
            return 1
        syms = sympy.symbols(NAMES[:nv])
        s = text(e)
        stmts = (["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF, "'(CASE %d)&" % n] + typed(e)
                 + ["FACTORS(E)&", "SYSTEM();"])
        try:
            with tempfile.TemporaryDirectory() as scratch:
                proc = subprocess.run([os.path.abspath(args.program)], input="\n".join(stmts) + "\n",
                                      capture_output=True, text=True, timeout=left, cwd=scratch)
        except subprocess.TimeoutExpired:
            print("factorcheck: seed %d: no end after %gs (case %d, FACTORS(%s))" % (args.seed, timeout, n, s))
            return 1
        out = proc.stdout + proc.stderr
        got = read_output(out).get(n, {"answers": [], "errors": []})
        fails = ["output: %s" % line for _, line in got["errors"]]
        if "Memory Space Exhausted" in out:
            fails.append("memory exhausted")
        if len(got["answers"]) != 1:
            fails.append("%d answers for 1 statement" % len(got["answers"]))
        else:
            try:
                content, facs = answer_factors(parse(got["answers"][0][1]))
                fails += check(e, content, facs, syms)
                if not fails:
                    blind = controls(e, content, facs, syms)
                    fails += ["the wrong answer with %s passes: the check is blind" % name for name, _ in blind]
                    controlled += 1
            except (Bad, sympy.PolynomialError) as x:
                fails.append("answer unreadable: %s" % x)
        kind = "%d variable%s" % (nv, "" if nv == 1 else "s")
        kinds.setdefault(kind, 0)
        kinds[kind] += 1
        if fails:
            failed += 1
            print("seed %d, case %d: FACTORS(%s)" % (args.seed, n, s))
            for line in fails:
                print("  " + line)
            for _, a in got["answers"]:
                print("    " + a)
        elif args.verbose:
            print("case %d: FACTORS(%s)\n    %s" % (n, s, got["answers"][0][1]))
    summary = ", ".join("%s %d" % (k, v) for k, v in sorted(kinds.items()))
    print("factorcheck: seed %d, %d cases (%s), %d with their negative controls: %s"
          % (args.seed, len(cases), summary, controlled, "all factor" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
