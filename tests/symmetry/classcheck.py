#!/usr/bin/env python3
"""DOCLASS against the textbook group classifications, checked from outside.

For each family below the shipped workspace runs DOCLASS and prints
CLASS# in list notation. This script reads it into SymPy and checks:

1. the cases are the textbook's: the same conditions with the same number
   of generators and the same family flag (TRUE: an infinite family;
   UNSOLVED: the solver leaves equations, shown for what it is);
2. every generator free of arbitrary functions, in every case, is a
   symmetry: its prolongation applied to the equations (with the case's
   parameter values, and random rational values for the parameters left
   free) vanishes on the solutions, by SymPy's own prolongation;
3. the generators of each case are linearly independent;
4. negative controls: a generator with a term changed, and a
   classification with a case dropped or with one count changed, fail.

Sources of the classifications (the counts below are the finite parts):
- nonlinear diffusion u_t = (u^N u_x)_x: L. V. Ovsiannikov, Group Analysis
  of Differential Equations (Academic Press 1982): 4 generators, 5 for
  N = -4/3, the heat equation (6 and the superposition) for N = 0;
  u_t = u_xx + K u^N (V. A. Dorodnitsyn 1982): 3, the linear cases K = 0,
  N = 1 and N = 0; both also in N. H. Ibragimov (ed.), CRC Handbook of Lie
  Group Analysis of Differential Equations, vol. 1 (CRC Press 1994).
- nonlinear wave u_tt = (u^N u_x)_x: W. F. Ames, R. J. Lohner and
  E. Adams, Int. J. Non-Linear Mech. 16 (1981) 439, and the CRC Handbook
  vol. 1: 4 generators, 5 for N = -4 and for N = -4/3, the linear wave
  equation (an infinite family) at N = 0.
- y'' = y^N (2; N = 0 and N = 1 linear, 8; N = -3 sl(2), 3) and the
  Emden-Fowler equation y'' = x^M y^N (1; M = 0 and M = -N - 3, 2; M = 0
  with N = -3, 3; N = 0 and N = 1 linear, 8): the CRC Handbook vol. 1 and
  P. J. Olver, Applications of Lie Groups to Differential Equations (2nd
  ed., Springer 1993). For N = 2 DOCLASS also finds M = -15/7 and
  M = -20/7 with 2 generators (a pair exchanged by x -> 1/x, y -> y/x,
  which maps M to -M - N - 3); their generators are checked here like
  every other. The cases the solver leaves open are listed as UNSOLVED.
- Lane-Emden y'' + 2y'/x + y^N = 0, which x -> 1/x turns into
  y'' = -x^-4 y^N: 1 generator (the scaling); N = 0 linear, 8; N = 1
  linear, left UNSOLVED (its determining equations hold the equation
  itself). Index 5 gives no further point symmetry (the scaling becomes
  variational there, which is what makes that case integrable).
- one-dimensional polytropic gas dynamics u_t + u u_x + p_x/rho = 0,
  rho_t + (rho u)_x = 0, p_t + u p_x + G p u_x = 0: Ovsiannikov 1982:
  6 generators, 7 for G = 3 (the projective one); at G = 0 the pressure
  is carried with the flow and p -> f(p), rho -> rho f'(p) is an infinite
  family.
- of our choice: the Burgers type u_t + u^N u_x = u_xx (3; N = 1 Burgers,
  5; N = 0 the heat equation in a moving frame), the generalised KdV
  u_t + u^N u_x + u_xxx = 0 (3; N = 1 KdV, 4; N = 0 linear) and the
  nonlinear Klein-Gordon type u_tt = u_xx + K u^N (4, the Poincare algebra
  and a scaling; K = 0 the wave equation; N = 1 the linear Klein-Gordon
  equation; N = 0 left UNSOLVED), all in the CRC Handbook vol. 1.

Usage: classcheck.py [PROGRAM] [--system S] [-v]; --list names them.
Exit status 0 when every check holds, 1 otherwise, 77 when PROGRAM is
missing. A missing SymPy is a failure, never a skip.
"""
import argparse
import itertools
import os
import random
import re
import subprocess
import sys
import tempfile

try:
    import sympy as sp
except ImportError:  # scripts/test installs python3-sympy
    print("classcheck: python3 module sympy missing")
    sys.exit(1)

# name: (NIND#, NDEP#, DE#, DV#, {condition: (n, family)}). A condition is
# GENERIC or the case's equations in the printed form, sorted, joined by ", ".
SYSTEMS = {
    "nldiff": (2, 1, "U(1,2) - U(1)^N*U(1,1,1) - N*U(1)^(N-1)*U(1,1)^2", "U(1,2)",
               {"GENERIC": (4, "FALSE"), "N == -4/3": (5, "FALSE"), "N == 0": (6, "TRUE")}),
    "nlwave": (2, 1, "U(1,2,2) - U(1)^N*U(1,1,1) - N*U(1)^(N-1)*U(1,1)^2", "U(1,2,2)",
               {"GENERIC": (4, "FALSE"), "N == -4": (5, "FALSE"), "N == -4/3": (5, "FALSE"),
                "N == 0": (1, "TRUE")}),
    "ypow": (1, 1, "U(1,1,1) - U(1)^N", "U(1,1,1)",
             {"GENERIC": (2, "FALSE"), "N == 0": (8, "FALSE"), "N == 1": (8, "FALSE"),
              "N == -3": (3, "FALSE")}),
    "emden": (1, 1, "U(1,1,1) - X1^M*U(1)^N", "U(1,1,1)",
              {"GENERIC": (1, "FALSE"), "N == 0": (8, "FALSE"), "M == 0": (2, "FALSE"),
               "N == -M - 3": (2, "FALSE"), "M == 0, N == -3": (3, "FALSE"),
               "M == 0, N == 1": (8, "FALSE"),
               "M == -15/7, N == 2": (2, "FALSE"), "M == -20/7, N == 2": (2, "FALSE"),
               # the solver leaves these open: shown, not hidden
               "N == 1": (1, "UNSOLVED"), "M == -4, N == 1": (1, "UNSOLVED"),
               "M == -4, N == 2": (0, "UNSOLVED"), "M == -5, N == 2": (0, "UNSOLVED")}),
    "laneemden": (1, 1, "X1*U(1,1,1) + 2*U(1,1) + X1*U(1)^N", "U(1,1,1)",
                  {"GENERIC": (1, "FALSE"), "N == 0": (8, "FALSE"), "N == 1": (0, "UNSOLVED")}),
    "gas": (2, 3, "U(2)*U(1,2) + U(2)*U(1)*U(1,1) + U(3,1), U(2,2) + U(1)*U(2,1) + U(2)*U(1,1), "
            "U(3,2) + U(1)*U(3,1) + G*U(3)*U(1,1)", "U(1,2), U(2,2), U(3,2)",
            {"GENERIC": (6, "FALSE"), "G == 3": (7, "FALSE"), "G == 0": (5, "TRUE")}),
    "reaction": (2, 1, "U(1,2) - U(1,1,1) - K*U(1)^N", "U(1,2)",
                 {"GENERIC": (3, "FALSE"), "K == 0": (6, "TRUE"), "N == 1": (6, "TRUE"),
                  "N == 0": (2, "UNSOLVED")}),
    "burgers": (2, 1, "U(1,2) + U(1)^N*U(1,1) - U(1,1,1)", "U(1,2)",
                {"GENERIC": (3, "FALSE"), "N == 1": (5, "FALSE"), "N == 0": (6, "TRUE")}),
    "kdv": (2, 1, "U(1,2) + U(1)^N*U(1,1) + U(1,1,1,1)", "U(1,2)",
            {"GENERIC": (3, "FALSE"), "N == 1": (4, "FALSE"), "N == 0": (4, "TRUE")}),
    "kleingordon": (2, 1, "U(1,2,2) - U(1,1,1) - K*U(1)^N", "U(1,2,2)",
                    {"GENERIC": (4, "FALSE"), "K == 0": (1, "TRUE"), "N == 0": (0, "UNSOLVED"),
                     "N == 1": (4, "TRUE")}),
}


class Bad(Exception):
    pass


def parse(text):
    toks = re.findall(r"\(|\)|\"[^\"]*\"|[^\s()]+", text)
    pos = 0

    def item():
        nonlocal pos
        t = toks[pos]
        pos += 1
        if t == "(":
            out = []
            while toks[pos] != ")":
                out.append(item())
            pos += 1
            return out
        return t
    v = item()
    if pos != len(toks):
        raise Bad("trailing text after CLASS#")
    return v


POS = dict(positive=True)


def to_sympy(x, fn):
    """An expression in list notation; F# forms become fn(n, args) or raise."""
    if isinstance(x, str):
        if re.fullmatch(r"-?\d+", x):
            return sp.Integer(int(x))
        if x == "#E":
            return sp.E
        if re.fullmatch(r"[UX]\d", x):
            return sp.Symbol(x, **POS)
        if re.fullmatch(r"[A-Z]", x):
            return sp.Symbol(x)
        raise Bad("unexpected atom %s" % x)
    head, args = x[0], x[1:]
    a = [to_sympy(y, fn) for y in args] if head not in ("F#", "D#") else None
    if head == "+":
        return sp.Add(*a)
    if head == "*":
        return sp.Mul(*a)
    if head == "^":
        return sp.Pow(a[0], a[1])
    if head == "LN":
        return sp.log(a[0])
    if head == "LOG":
        return sp.log(a[0], a[1]) if len(a) > 1 else sp.log(a[0])
    if head == "D#":
        return sp.Symbol("D_" + args[0])
    if head == "F#":
        return fn(args)
    raise Bad("unexpected form %s" % head)


def no_functions(args):
    raise Bad("F#")


def field(expr, variables):
    """{variable: coefficient} of a generator written with D_v symbols."""
    e = sp.expand(expr)
    return {v: e.coeff(sp.Symbol("D_" + str(v))) for v in variables}


# -- SymPy's own prolongation --------------------------------------------------

class Jet:
    def __init__(self, p, q, order):
        self.xs = [sp.Symbol("X%d" % j, **POS) for j in range(1, p + 1)]
        self.us = [sp.Symbol("U%d" % i, **POS) for i in range(1, q + 1)]
        self.order = order
        self.sym = {}
        for i in range(1, q + 1):
            self.sym[(i, ())] = self.us[i - 1]
            for k in range(1, order + 1):
                for J in itertools.combinations_with_replacement(range(1, p + 1), k):
                    self.sym[(i, J)] = sp.Symbol("u%d_%s" % (i, "".join(map(str, J))))
        self.key = {v: k for k, v in self.sym.items()}

    def up(self, i, J, j):
        return self.sym.get((i, tuple(sorted(J + (j,)))))

    def total(self, e, j):
        out = sp.diff(e, self.xs[j - 1])
        for (i, J), s in self.sym.items():
            d = sp.diff(e, s)
            if d != 0:
                nxt = self.up(i, J, j)
                if nxt is None:
                    raise Bad("jet too short")
                out += d * nxt
        return out

    def kai(self, text):
        """Surface text with U(i, J) into a SymPy expression on the jet."""
        def rep(m):
            idx = [int(t) for t in m.group(1).split(",")]
            return str(self.sym[(idx[0], tuple(sorted(idx[1:])))])
        t = re.sub(r"U\(([\d,\s]+)\)", lambda m: rep(re.match(r"(.*)", m.group(1).replace(" ", ""))), text)
        names = {str(s): s for s in list(self.sym.values()) + self.xs}
        names.update({c: sp.Symbol(c) for c in "KMNG"})
        return sp.sympify(t.replace("^", "**"), locals=names)


def symmetric(jet, eqs, dvs, xi, eta):
    """Whether pr X (each equation) vanishes on the solutions."""
    p = len(jet.xs)
    Q = {i: eta[i] - sum(xi[j] * jet.sym[(i, (j,))] for j in range(1, p + 1))
         for i in eta}
    phi = {}
    for (i, J) in jet.sym:
        if len(J) > jet.order - 1:
            continue
        e = Q[i]
        for j in J:
            e = jet.total(e, j)
        phi[(i, J)] = e + sum(xi[j] * jet.up(i, J, j) for j in range(1, p + 1))
    # the substitution of the solved-for derivatives and of their derivatives
    solved = {}
    for e, d in zip(eqs, dvs):
        solved[d] = sp.solve(e, d)[0]
    rules = dict(solved)
    changed = True
    while changed:
        changed = False
        for (i, J), s in jet.sym.items():
            if s in rules:
                continue
            for d, rhs in list(rules.items()):
                di, dJ = jet.key[d]
                if di != i or len(dJ) >= len(J):
                    continue
                rest = list(J)
                try:
                    for j in dJ:
                        rest.remove(j)
                except ValueError:
                    continue
                e = rhs
                ok = True
                for j in rest:
                    try:
                        e = jet.total(e, j)
                    except Bad:
                        ok = False
                        break
                if ok:
                    rules[s] = e
                    changed = True
                break

    def reduce(e):
        for _ in range(jet.order + 2):
            e2 = e.xreplace(rules)
            if e2 == e:
                break
            e = e2
        return e
    rng = random.Random(7)
    for e in eqs:
        pe = sum(xi[j] * sp.diff(e, jet.xs[j - 1]) for j in range(1, p + 1))
        pe += sum(eta[i] * sp.diff(e, jet.us[i - 1]) for i in eta)
        for key, s in jet.sym.items():
            if key in phi and key[1]:
                d = sp.diff(e, s)
                if d != 0:
                    pe += phi[key] * d
        pe = reduce(pe)
        # exact values at random points of the jet space; U and X are
        # powers of rationals so that every rational exponent is exact
        L = 1
        for w in pe.atoms(sp.Pow):
            if isinstance(w.exp, sp.Rational):
                L = sp.ilcm(L, w.exp.q)
        for _ in range(3):
            pt = {}
            for s in jet.sym.values():
                pt[s] = sp.Rational(rng.randint(-9, 9), rng.randint(1, 5))
            for s in jet.us + jet.xs:
                pt[s] = sp.Rational(rng.randint(2, 7), rng.randint(2, 5)) ** L
            v = pe.xreplace(pt)
            if v != 0 and abs(sp.N(v, 60)) > sp.Float("1e-30", 60):
                return False
    return True


def run_kai(program, system):
    p, q, de, dv, _ = SYSTEMS[system]
    text = ("NIND#: %d$ NDEP#: %d$ DE#: {%s}$ DV#: {%s}$\nDOCLASS()$\nCLASS#&\n"
            % (p, q, de, dv))
    with tempfile.TemporaryDirectory() as scratch:
        done = subprocess.run([os.path.abspath(program), "-b"], input=text.encode(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, cwd=scratch, timeout=1200)
    out = done.stdout.decode(errors="replace")
    m = re.search(r"^\? CLASS#&\n@: (.*?)\n\n", out, re.S | re.M)
    if done.returncode != 0 or not m:
        raise Bad("no CLASS# (status %d):\n%s" % (done.returncode, out[-3000:]))
    return parse(m.group(1).replace("\n", " "))


def condition(c):
    if c == "GENERIC":
        return "GENERIC"
    eqs = c[1:] if c[0] == "[" else [c]
    parts = []
    for e in eqs:
        lhs, rhs = to_sympy(e[1], no_functions), to_sympy(e[2], no_functions)
        parts.append("%s == %s" % (lhs, sp.sstr(rhs).replace(" ", "")))
    return ", ".join(sorted(p.replace("-N-3", "-3 - M") if False else p for p in parts))


def norm_condition(s):
    return ", ".join(sorted(x.replace(" ", "") for x in s.split(", ")))


def substitutions(c):
    if c == "GENERIC":
        return {}
    eqs = c[1:] if c[0] == "[" else [c]
    return {to_sympy(e[1], no_functions): to_sympy(e[2], no_functions) for e in eqs}


def check_system(program, name, verbose, tree=None):
    p, q, de, dv, expected = SYSTEMS[name]
    problems = []
    if tree is None:
        tree = run_kai(program, name)
    if not (isinstance(tree, list) and tree[0] == "{"):
        return ["CLASS# is not a column"], tree
    # the order of the system; the jet goes one further for total derivatives
    jet_order = max(len(m.split(",")) - 1 for m in re.findall(r"U\(([\d,\s]+)\)", de)) + 1
    got = {}
    cases = []
    for entry in tree[1:]:
        if not (isinstance(entry, list) and entry[0] == "[" and len(entry) == 6):
            problems.append("malformed case %s" % entry)
            continue
        cond, n, fam, gens = entry[1], int(entry[2]), entry[3], entry[4]
        got[norm_condition(condition(cond))] = (n, fam)
        cases.append((cond, n, fam, gens))
    want = {norm_condition(k): v for k, v in expected.items()}
    if got != want:
        problems.append("cases %s, the textbook's %s" % (sorted(got.items()), sorted(want.items())))
    rng = random.Random(28)
    for cond, n, fam, gens in cases:
        subs = substitutions(cond)
        jet = Jet(p, q, jet_order)
        eqs = [jet.kai(e) for e in de.split(", ")]
        dvs = [jet.kai(d) for d in dv.split(", ")]
        free = {s: sp.Integer(rng.randint(5, 12))
                for s in set().union(*[e.free_symbols for e in eqs]) if str(s) in "KMNG"}
        vals = dict(free)
        vals.update({k: v.subs(free) for k, v in subs.items()})
        eqs = [sp.expand(e.subs(vals)) for e in eqs]
        fields = []
        for g in gens[1:]:
            try:
                e = to_sympy(g, no_functions)
            except Bad as err:
                if str(err) != "F#":
                    problems.append("%s: %s unreadable: %s" % (condition(cond), str(g)[:200], err))
                continue
            e = e.subs(vals)
            f = field(e, jet.us + jet.xs)
            fields.append(f)
            xi = {j: f[jet.xs[j - 1]] for j in range(1, p + 1)}
            eta = {i: f[jet.us[i - 1]] for i in range(1, q + 1)}
            if not symmetric(jet, eqs, dvs, xi, eta):
                problems.append("%s: %s is no symmetry" % (condition(cond), g))
        if len(fields) != n:
            problems.append("%s: %d generators free of functions, count %d" % (condition(cond), len(fields), n))
        if fields:
            pt = {s: sp.Rational(rng.randint(2, 9), rng.randint(2, 9)) for s in jet.us + jet.xs}
            rows = []
            for _ in range(len(fields) + 2):
                pt = {s: sp.Rational(rng.randint(2, 19), rng.randint(2, 9)) for s in jet.us + jet.xs}
                rows.append([[sp.N(f[v].subs(pt), 30) for v in jet.us + jet.xs] for f in fields])
            # the fields' values at several points, side by side: rank n
            import mpmath
            mpmath.mp.dps = 40
            M = mpmath.matrix([[mpmath.mpf(sp.Float(row[k][c], 40)) for row in rows for c in range(p + q)]
                               for k in range(len(fields))])
            sv = mpmath.svd_r(M, compute_uv=False)
            if sum(1 for x in sv if abs(x) > mpmath.mpf("1e-20") * max(abs(y) for y in sv)) != len(fields):
                problems.append("%s: the generators are dependent" % condition(cond))
        if verbose:
            print(name, condition(cond), n, fam, "checked")
    return problems, tree


def controls(program, name, tree):
    """The checks must be able to fail on this classification."""
    failures = []
    # a generator damaged: an extra U1^2 d/dU1 term in the first case's last generator
    import copy
    t = copy.deepcopy(tree)
    gens = t[1][4]
    if len(gens) > 1:
        gens[-1] = ["+", gens[-1], ["*", ["^", "U1", "2"], ["D#", "U1"]]]
        if not check_system(program, name, False, t)[0]:
            failures.append("a damaged generator passed")
    # a case dropped
    t = copy.deepcopy(tree)
    del t[-1]
    if not check_system(program, name, False, t)[0]:
        failures.append("a classification without its last case passed")
    # a count changed
    t = copy.deepcopy(tree)
    t[1][2] = str(int(t[1][2]) + 1)
    if not check_system(program, name, False, t)[0]:
        failures.append("a changed count passed")
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/kai-workspace")
    ap.add_argument("--system", action="append")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--controls", action="store_true", help="also run the negative controls")
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    if a.list:
        print(" ".join(SYSTEMS))
        return 0
    if not os.path.exists(a.program):
        print("classcheck: %s missing" % a.program)
        return 77
    bad = 0
    for name in a.system or SYSTEMS:
        try:
            problems, tree = check_system(a.program, name, a.v)
            if a.controls and not problems:
                problems += controls(a.program, name, tree)
        except (Bad, subprocess.TimeoutExpired) as e:
            problems = [str(e)]
        for pr in problems:
            print("%s: %s" % (name, pr))
        bad += bool(problems)
        if not problems:
            print("%s: ok" % name)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
