#!/usr/bin/env python3
"""Outside check of the structure of the symmetry algebras: DOALG's table
and facts on every catalogue example, recomputed here with SymPy and exact
rationals, without any of the workspace's own mathematics.

Each examples/NAME.ses is typed in, followed by DOALG, RESULTS and RDS of
what RESULTS wrote. From what it prints:
  - the basis is the generators VEC#(k) free of arbitrary functions, and
    every commutator of two of them that DONZC printed is written in
    VEC#s only (no D# left);
  - each structure constant C# (i, j, k) equals the coordinate of the
    bracket of the vector fields (computed here) in the basis, and the
    constants not printed are 0;
  - the constants satisfy the Jacobi identity;
  - the dimensions of the derived and lower central series, the centre
    (its dimension, and each printed vector commutes with the basis),
    abelian, nilpotent, solvable, and the radical and Levi dimensions are
    those computed here. The radical is checked without the Killing-form
    rule DOALG uses: the subspace R with DOALG's dimension found here as
    the orthogonal complement of [g, g] is shown to be a solvable ideal
    with g/R semisimple (nondegenerate Killing form of the quotient), which
    makes it the radical; and the dimension, radical and Levi factor agree
    with the known algebras (sl(2) and the Heisenberg algebra for heat,
    sl(3) for the free particle, sl(4) for the plane, ...);
  - ALG# reloads from the results file as it was;
  - negative controls: a table with one constant changed, or with one
    left out, fails the bracket comparison, and on heat a changed
    constant breaks the Jacobi identity.

Usage: algcheck.py [PROGRAM] [--example NAME] [-v]
PROGRAM defaults to build/kai-workspace. Exit status 0 when every case
holds, 1 otherwise, 77 when PROGRAM is missing.
"""
import argparse
import itertools
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

import sympy as sp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import presentcheck as pc  # noqa: E402
import solvcheck as sc  # noqa: E402

SKIP = 77
# example: (dimension, radical, Levi factor) of the algebra of the generators
# free of arbitrary functions, from the known algebras (Olver, Applications
# of Lie Groups to Differential Equations, ch. 2; Ibragimov, CRC Handbook
# vol. 1): heat sl(2) semidirect the Heisenberg algebra of dimension 3
# (radical: the Heisenberg part); Burgers sl(2) semidirect R^2; KdV solvable;
# wave: only u d/du lies outside the infinite family; y'' = 0 sl(3); the
# plane sl(4); heat in 2+1 sl(2) + so(2) with the Heisenberg algebra of
# dimension 5 (radical 6); y''' = 0 sl(2) semidirect R^4.
KNOWN = {"heat": (6, 3, 3), "burgers": (5, 2, 3), "kdv": (4, 4, 0), "wave": (1, 1, 0),
         "particle": (8, 0, 8), "plane": (15, 0, 15), "heat2": (9, 6, 3), "third": (7, 4, 3)}
TAIL = """DOALG();
RESULTS(ALGCHK, OUT)$
AL0: ALG#$ ALG#: FALSE$
RDS(ALGCHK, OUT)$
ALG# = AL0;
"""


def run(program, name):
    with open(os.path.join(pc.EXAMPLES, name + ".ses")) as f:
        text = f.read() + TAIL
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.abspath(program)], input=text, capture_output=True,
                           text=True, cwd=d, timeout=600)
    return p.stdout


def joined(lines):
    """The printer's lines with the continuation lines of each record
    joined (a record starts at a line that starts with a letter)."""
    out = []
    for ln in lines:
        if out and ln[:1] and not ln[:1].isalpha():
            out[-1] += ln
        elif out and out[-1].count("[") > out[-1].count("]"):
            out[-1] += ln
        else:
            out.append(ln)
    return out


def report(out):
    """What DOALG printed: {field: text}, and the constants {(i, j, k): r}."""
    lines = out.splitlines()
    i = next(n for n, ln in enumerate(lines) if ln.endswith("DOALG();"))
    body = []
    for ln in lines[i + 1:]:
        if ln.startswith("@:"):
            break
        body.append(ln)
    facts, consts = {}, {}
    for ln in joined(body):
        m = re.fullmatch(r"C# \((\d+), (\d+), (\d+)\) == (-?\d+(?:/\d+)?)", ln)
        if m:
            consts[tuple(int(m.group(n)) for n in (1, 2, 3))] = Fraction(m.group(4))
            continue
        for key in ("Algebra of ", "Dimension ", "Derived series ", "Lower central series ",
                    "Centre ", "Abelian ", "Radical of dimension "):
            if ln.startswith(key):
                facts[key.strip()] = ln[len(key):]
    return facts, consts


# -- exact linear algebra over the rationals ----------------------------------
def rref(rows):
    """Reduced echelon rows (Fractions) of a list of rows."""
    rows = [list(r) for r in rows]
    out, col = [], 0
    ncols = len(rows[0]) if rows else 0
    for col in range(ncols):
        piv = next((r for r in rows if r[col] != 0), None)
        if piv is None:
            continue
        rows.remove(piv)
        piv = [v / piv[col] for v in piv]
        rows = [[a - r[col] * b for a, b in zip(r, piv)] for r in rows]
        out = [[a - o[col] * b for a, b in zip(o, piv)] for o in out]
        out.append(piv)
    return out


def dim(vectors):
    return len(rref(vectors)) if vectors else 0


def nullspace(rows, n):
    if not rows:
        return [[Fraction(int(i == j)) for i in range(n)] for j in range(n)]
    e = rref(rows)
    pivots = [next(i for i, v in enumerate(r) if v != 0) for r in e]
    out = []
    for f in range(n):
        if f in pivots:
            continue
        x = [Fraction(0)] * n
        x[f] = Fraction(1)
        for r, p in zip(e, pivots):
            x[p] = -r[f]
        out.append(x)
    return out


class Algebra:
    def __init__(self, m, c):
        self.m, self.c = m, c  # c[i][j]: coordinates of [e_i, e_j]

    def br(self, x, y):
        z = [Fraction(0)] * self.m
        for i, a in enumerate(x):
            if a:
                for j, b in enumerate(y):
                    if b:
                        for k, v in enumerate(self.c[i][j]):
                            z[k] += a * b * v
        return z

    def brspace(self, a, b):
        return rref([self.br(x, y) for x in a for y in b]) if a and b else []

    def basis(self):
        return [[Fraction(int(i == j)) for i in range(self.m)] for j in range(self.m)]

    def series(self, lower):
        g = self.basis()
        cur, dims = g, [self.m]
        while dims[-1]:
            cur = self.brspace(g if lower else cur, cur)
            dims.append(len(cur))
            if dims[-1] == dims[-2]:
                break
        return dims

    def centre(self):
        rows = [[self.c[i][j][k] for i in range(self.m)] for j in range(self.m) for k in range(self.m)]
        return nullspace(rows, self.m)

    def ad(self, x):
        """Matrix of ad x: column l is [x, e_l]."""
        cols = [self.br(x, e) for e in self.basis()]
        return [[cols[l][k] for l in range(self.m)] for k in range(self.m)]

    def killing(self):
        ads = [self.ad(e) for e in self.basis()]
        return [[sum(A[k][l] * B[l][k] for k in range(self.m) for l in range(self.m)) for B in ads]
                for A in ads]

    def radical_candidate(self):
        K = self.killing()
        d = self.brspace(self.basis(), self.basis())
        rows = [[sum(K[i][b] * y[b] for b in range(self.m)) for i in range(self.m)] for y in d]
        return nullspace(rows, self.m)

    def is_radical(self, r):
        """r spans a solvable ideal with a semisimple quotient."""
        m, g = self.m, self.basis()
        if r and dim(r + [self.br(x, y) for x in g for y in r]) != dim(r):
            return False  # not an ideal
        cur = rref(r) if r else []
        while cur:
            nxt = self.brspace(cur, cur)
            if len(nxt) == len(cur):
                return False  # not solvable
            cur = nxt
        # complement q of r; coordinates modulo r through the basis q + r
        q = [e for e in g]
        comp = []
        for e in q:
            if dim(r + comp + [e]) > dim(r + comp):
                comp.append(e)
        if not comp:
            return True
        T = sp.Matrix([[sp.Rational(v.numerator, v.denominator) for v in row] for row in comp + r])
        Ti = T.inv()

        def proj(v):
            c = sp.Matrix([[sp.Rational(a.numerator, a.denominator) for a in v]]) * Ti
            return [c[0, n] for n in range(len(comp))]
        ads = []
        for a in comp:
            cols = [proj(self.br(a, b)) for b in comp]
            ads.append(sp.Matrix(len(comp), len(comp), lambda k, l: cols[l][k]))
        K = sp.Matrix(len(comp), len(comp), lambda i, j: (ads[i] * ads[j]).trace())
        return K.det() != 0


def jacobi_ok(alg):
    g = alg.basis()
    for a, b, c in itertools.combinations(range(alg.m), 3):
        x, y, z = g[a], g[b], g[c]
        s = [p + q + r for p, q, r in zip(alg.br(x, alg.br(y, z)), alg.br(y, alg.br(z, x)),
                                          alg.br(z, alg.br(x, y)))]
        if any(s):
            return False
    return True


def table_of(consts, basis, m):
    """c[i][j] from printed constants keyed by VEC# numbers."""
    place = {k: n for n, k in enumerate(basis)}
    c = [[[Fraction(0)] * m for _ in range(m)] for _ in range(m)]
    for (i, j, k), r in consts.items():
        c[place[i]][place[j]][place[k]] += r
        c[place[j]][place[i]][place[k]] -= r
    return c


def coords(target, fields, ctx):
    """The rational coordinates of a field in the span of fields, or None."""
    a = sp.symbols("a0:%d" % len(fields))
    eqs = []
    vs = ctx.u + ctx.x
    for n in range(len(target)):
        e = sp.expand(target[n] - sum(ai * f[n] for ai, f in zip(a, fields)))
        if e != 0:
            eqs += sp.Poly(e, *vs).coeffs()
    if not eqs:
        return [Fraction(0)] * len(fields)
    sol = sp.linsolve(eqs, a)
    if not sol:
        return None
    (s,) = sol
    out = []
    for v in s:
        v = sp.nsimplify(v)
        if v.free_symbols:
            return None
        out.append(Fraction(int(sp.numer(v)), int(sp.denom(v))))
    return out


def compare(fields, basis, consts, ctx):
    """Differences between the brackets of the fields and the constants."""
    m = len(basis)
    problems = []
    fb = [fields[k - 1] for k in basis]
    for i, j in itertools.combinations(range(m), 2):
        want = coords(pc.bracket(fb[i], fb[j], ctx), fb, ctx)
        got = [consts.get((basis[i], basis[j], basis[k]), Fraction(0)) for k in range(m)]
        if want is None:
            problems.append("[VEC#(%d), VEC#(%d)] is not in the span" % (basis[i], basis[j]))
        elif want != got:
            problems.append("[VEC#(%d), VEC#(%d)] is %s, DOALG has %s"
                            % (basis[i], basis[j], want, got))
    return problems


def flags(text):
    m = re.fullmatch(r"(TRUE|FALSE), nilpotent (TRUE|FALSE), solvable (TRUE|FALSE)", text)
    return [v == "TRUE" for v in m.groups()] if m else None


def check_example(program, name, verbose):
    system = sc.System(pc.SYSTEM_OF[name])
    ctx = system.ctx
    reader = pc.Reader(ctx)
    out = run(program, name)
    problems = []
    vecs = pc.records(pc.block(out, "Vectors"), "VEC# (")
    nzc = pc.records(pc.block(out, "Non Zero Commutators"), "NZCOM (")
    fields = []
    for k, text in enumerate(vecs, 1):
        _, g = reader.equation(text, "VEC#")
        reader.vecs[k] = g
        fields.append(pc.field_of(g, ctx, reader))
    basis = [k for k, f in enumerate(fields, 1) if not pc.has_funcs(f)]
    m = len(basis)
    facts, consts = report(out)
    printed = [int(n) for n in re.findall(r"VEC# \((\d+)\)", facts.get("Algebra of", ""))]
    if printed != basis:
        problems.append("basis %s, expected %s" % (printed, basis))
    if facts.get("Dimension") != str(m):
        problems.append("dimension %s, expected %d" % (facts.get("Dimension"), m))
    for text in nzc:
        i, j = [int(n) for n in re.findall(r"\d+", text.split("==")[0])]
        if i in basis and j in basis and "D#" in text:
            problems.append("%s is not written in the basis" % text)
    problems += compare(fields, basis, consts, ctx)
    alg = Algebra(m, table_of(consts, basis, m))
    if not jacobi_ok(alg):
        problems.append("the constants fail the Jacobi identity")
    derived, lower = alg.series(False), alg.series(True)
    centre = alg.centre()
    rad = alg.radical_candidate()
    want = {"Derived series": str(derived), "Lower central series": str(lower),
            "Radical of dimension": "%d, Levi factor of dimension %d" % (len(rad), m - len(rad))}
    for key, w in want.items():
        if re.sub(r"\s", "", facts.get(key, "")) != re.sub(r"\s", "", w):
            problems.append("%s: %s, expected %s" % (key, facts.get(key), w))
    fl = flags(facts.get("Abelian", ""))
    expect = [derived[1:2] == [0], lower[-1] == 0, derived[-1] == 0]
    if fl != expect:
        problems.append("abelian, nilpotent, solvable: %s, expected %s" % (fl, expect))
    ctext = facts.get("Centre", "")
    cvecs = [reader.expr(t) for t in re.split(r",\s*(?![^()]*\))", ctext.strip()[1:-1]) if t.strip()]
    if len(cvecs) != len(centre):
        problems.append("centre of dimension %d, expected %d" % (len(cvecs), len(centre)))
    if cvecs and sc.rank([pc.field_of(z, ctx, reader) for z in cvecs], ctx) != len(cvecs):
        problems.append("the centre's vectors are not independent")
    for z in cvecs:
        zf = pc.field_of(z, ctx, reader)
        for k in basis:
            if any(sp.expand(c) != 0 for c in pc.bracket(zf, fields[k - 1], ctx)):
                problems.append("centre vector %s does not commute with VEC#(%d)" % (z, k))
    if not alg.is_radical(rad):
        problems.append("the orthogonal complement of [g, g] is not the radical")
    if (m, len(rad), m - len(rad)) != KNOWN[name]:
        problems.append("dimension, radical, Levi %s, known %s" % ((m, len(rad), m - len(rad)), KNOWN[name]))
    if "ALG# = AL0;\n@: TRUE" not in out:
        problems.append("ALG# did not reload from the results file")
    # Controls.
    if consts:
        first = sorted(consts)[0]
        changed = dict(consts)
        changed[first] += 1
        dropped = dict(consts)
        del dropped[first]
        for label, t in (("a constant changed", changed), ("a constant left out", dropped)):
            if not compare(fields, basis, t, ctx):
                problems.append("control: a table with %s passed" % label)
        if name == "heat" and jacobi_ok(Algebra(m, table_of(changed, basis, m))):
            problems.append("control: a changed constant kept the Jacobi identity")
    if verbose:
        print("  %s: dimension %d, %d constants, derived %s, lower %s, centre %d, radical %d"
              % (name, m, len(consts), derived, lower, len(centre), len(rad)))
    return problems, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/kai-workspace")
    ap.add_argument("--example", action="append")
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    if not os.path.exists(a.program):
        print("missing %s" % a.program)
        return SKIP
    failed = 0
    for n in a.example or list(KNOWN):
        try:
            problems, out = check_example(a.program, n, a.v)
        except (ValueError, StopIteration, KeyError) as e:
            problems, out = ["could not read the session: %r" % e], ""
        for pr in problems:
            print("FAIL %s: %s" % (n, pr))
        if problems:
            failed += 1
            if a.v:
                print(out[-3000:])
    print("algcheck: %d failures" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
