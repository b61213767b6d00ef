#!/usr/bin/env python3
"""Outside check of the symmetry solver with SymPy.

For each system below the workspace forms the determining equations and
solves them; the answers (A# in list notation) are read back and checked
here, without any of the workspace's own mathematics:
  - every determining equation left in A# involves only arbitrary
    functions (no arbitrary constant is left unsolved), and their number
    is the one the system's infinite family needs;
  - for each arbitrary constant, its coefficient field (the answers with
    that constant 1, the other constants and all arbitrary functions 0)
    is a symmetry of the original equations: the prolonged field applied
    to each equation vanishes on the solutions (jet-space prolongation
    and substitution of the solved derivatives, all in SymPy);
  - the number of constants and the rank of their fields (exact, at
    random rational points) equal the known dimension, and the known
    generators lie in their span;
  - the part left with the arbitrary functions is a symmetry on the
    solutions of the equations left in A#;
  - negative controls: the known non-symmetries, and a deliberately
    damaged field, fail the same test; a count off by one fails.

Routes: "dokai" types DE# and DV# and runs DOKAI; "fed" hands the
solver the determining equations that SymPy itself derives (so the
solver also meets a system that the run's own pruning never saw). Each
route then runs one of the solvers: DOSOLV, BIGSOLV, or DOINTCON first.

Usage: solvcheck.py [PROGRAM] [--route R] [--system S] [--solver V] [-v]
PROGRAM defaults to build/kai-workspace. Exit status 0 when every case
holds, 1 otherwise, 77 when PROGRAM is missing.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

import sympy as sp

SKIP = 77
BREAK_MARK = "*BREAK*"
BREAK_DEF = ("PUTD('BREAK, '(FUNCTION (OBJ MSG) (NEWLINE) (PRINT (' \"%s\")) "
             "(SPACES 1) (PRINT OBJ) (SPACES 1) (PRINT MSG) (NEWLINE) "
             "(THROW FALSE OBJ)))$" % BREAK_MARK)
RESULT_MARK = "RESULT#MARK"

# name: (p, q, DE#, DV#, dimension, known generators, non-symmetries,
#        number of equations left for the infinite family)
# Generators are written over u1..uq, x1..xp as (coefficients of D#(U1)...,
# D#(X1)...).
SYSTEMS = {
    "heat": (2, 1, ["U(1,2) - U(1,1,1)"], ["U(1,2)"], 6,
             ["0,1,0", "0,0,1", "u1,0,0", "0,x1,2*x2", "-x1*u1,2*x2,0",
              "-(x1**2+2*x2)*u1,4*x1*x2,4*x2**2"],
             ["x1*u1,2*x2,0", "u1**2,0,0"], 1),
    "burgers": (2, 1, ["U(1,2) + U(1)*U(1,1) - U(1,1,1)"], ["U(1,2)"], 5,
                ["0,1,0", "0,0,1", "1,x2,0", "-u1,x1,2*x2", "x1-x2*u1,x1*x2,x2**2"],
                ["u1,0,0", "x1+x2*u1,x1*x2,x2**2"], 0),
    "kdv": (2, 1, ["U(1,2) + U(1)*U(1,1) + U(1,1,1,1)"], ["U(1,2)"], 4,
            ["0,1,0", "0,0,1", "1,x2,0", "-2*u1,x1,3*x2"],
            ["-u1,x1,3*x2"], 0),
    "wave": (2, 1, ["U(1,2,2) - U(1,1,1)"], ["U(1,2,2)"], None,
             ["0,1,0", "0,0,1", "0,x2,x1", "0,x1,x2", "u1,0,0"],
             ["0,x1,-x2", "0,x2**2,0"], None),
    "particle": (1, 1, ["U(1,1,1)"], ["U(1,1,1)"], 8,
                 ["0,1", "1,0", "0,x1", "0,u1", "x1,0", "u1,0",
                  "x1*u1,x1**2", "u1**2,x1*u1"],
                 ["-x1*u1,x1**2", "-u1**2,x1*u1"], 0),
    # Harder systems: a nonlinear diffusion u_t = (u^2 u_x)_x, the free
    # particle in the plane (two equations), the heat equation in two space
    # variables, and the third-order y''' = 0.
    "nldiff": (2, 1, ["U(1,2) - U(1)^2*U(1,1,1) - 2*U(1)*U(1,1)^2"], ["U(1,2)"], 4,
               ["0,1,0", "0,0,1", "0,x1,2*x2", "u1,x1,0"],
               ["u1,0,x2", "u1,2*x1,0"], 0),
    "particle2": (1, 2, ["U(1,1,1)", "U(2,1,1)"], ["U(1,1,1)", "U(2,1,1)"], 15,
                  ["0,0,1", "1,0,0", "0,1,0", "u1,u2,x1",
                   "x1*u1,x1*u2,x1**2", "u1**2,u1*u2,x1*u1", "u1*u2,u2**2,x1*u2"],
                  ["x1*u1,-x1*u2,x1**2", "u1**2,0,x1*u1"], 0),
    "heat2": (3, 1, ["U(1,3) - U(1,1,1) - U(1,2,2)"], ["U(1,3)"], 9,
              ["0,1,0,0", "0,0,1,0", "0,0,0,1", "u1,0,0,0", "0,x2,-x1,0", "0,x1,x2,2*x3",
               "-x1*u1,2*x3,0,0", "-x2*u1,0,2*x3,0",
               "-(x1**2+x2**2+4*x3)*u1,4*x1*x3,4*x2*x3,4*x3**2"],
              ["x1*u1,2*x3,0,0", "0,x2,x1,0"], 1),
    # The Fokker-Planck equation u_t = u_xx + x u_x + u, whose generators
    # carry exponentials of X2 (a quotient of two once printed unjoined).
    "fokker": (2, 1, ["U(1,2) - U(1,1,1) - X1*U(1,1) - U(1)"], ["U(1,2)"], 6,
               ["0,0,1", "u1,0,0", "0,exp(-x2),0", "-exp(x2)*x1*u1,exp(x2),0",
                "-exp(2*x2)*x1**2*u1,exp(2*x2)*x1,exp(2*x2)",
                "-exp(-2*x2)*u1,exp(-2*x2)*x1,-exp(-2*x2)"],
               ["0,exp(x2),0", "u1**2,0,0"], 1),
    "third": (1, 1, ["U(1,1,1,1)"], ["U(1,1,1,1)"], 7,
              ["0,1", "1,0", "u1,0", "0,x1", "x1,0", "x1**2,0", "2*x1*u1,x1**2"],
              ["x1*u1,x1**2", "u1**2,0"], 0),
}
# The wave equation's finite part lies inside its family of arbitrary
# functions (F(X1+X2), G(X1-X2)), so its dimension is not a count of
# constants (None): each known generator must instead be a member of the
# family the answers and the equations left describe.


# -- list notation -----------------------------------------------------------
def tokenize(text):
    return re.findall(r'\(|\)|"[^"]*"|[^\s()]+', text)


def parse(tokens):
    stack = [[]]
    for t in tokens:
        if t == "(":
            stack.append([])
        elif t == ")":
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(t.strip('"'))
    return stack[0][0]


class Ctx:
    def __init__(self, p, q):
        self.p, self.q = p, q
        self.x = [sp.Symbol("x%d" % (j + 1)) for j in range(p)]
        self.u = [sp.Symbol("u%d" % (i + 1)) for i in range(q)]
        self.names = {}
        for j in range(p):
            self.names["X%d" % (j + 1)] = self.x[j]
        for i in range(q):
            self.names["U%d" % (i + 1)] = self.u[i]
        self.names.update({"#E": sp.E, "#I": sp.I, "#PI": sp.pi})
        self.consts = {}
        self.funcs = {}

    def to_sympy(self, e):
        if isinstance(e, str):
            if re.fullmatch(r"-?\d+", e):
                return sp.Integer(int(e))
            if e in self.names:
                return self.names[e]
            raise ValueError("unknown symbol %s" % e)
        head, args = e[0], e[1:]
        if head == "+":
            return sp.Add(*[self.to_sympy(a) for a in args])
        if head == "*":
            return sp.Mul(*[self.to_sympy(a) for a in args])
        if head == "^":
            return sp.Pow(self.to_sympy(args[0]), self.to_sympy(args[1]))
        if head in ("SIN", "COS", "TAN"):
            return getattr(sp, head.lower())(self.to_sympy(args[0]))
        if head == "LOG":
            b = self.to_sympy(args[1]) if len(args) > 1 else sp.E
            return sp.log(self.to_sympy(args[0]), b)
        if head == "F#":
            n = int(args[0])
            if len(args) == 1:
                return self.consts.setdefault(n, sp.Symbol("c%d" % n))
            f = self.funcs.setdefault(n, sp.Function("F%d" % n))
            return f(*[self.to_sympy(a) for a in args[1:]])
        if head == "DIF":
            f = self.to_sympy(args[0])
            counts, rest = [], list(args[1:])
            while rest:
                v = self.to_sympy(rest.pop(0))
                k = 1
                if rest and re.fullmatch(r"-?\d+", rest[0]):
                    k = int(rest.pop(0))
                counts.append((v, k))
            return sp.Derivative(f, *counts)
        raise ValueError("unknown form %s" % head)


# -- jet space ---------------------------------------------------------------
class Jet:
    """Dependent variables and their derivatives as symbols u{i}_{J}."""

    def __init__(self, ctx):
        self.ctx = ctx
        self.info = {}
        for i in range(ctx.q):
            self.info[ctx.u[i]] = (i, ())

    def sym(self, i, J):
        J = tuple(sorted(J))
        if not J:
            return self.ctx.u[i]
        s = sp.Symbol("u%d_%s" % (i + 1, "".join(str(j + 1) for j in J)))
        self.info[s] = (i, J)
        return s

    def total(self, f, j):
        """The total derivative of f by x_j."""
        r = sp.diff(f, self.ctx.x[j])
        for s in list(f.free_symbols):
            if s in self.info:
                i, J = self.info[s]
                r += self.sym(i, J + (j,)) * sp.diff(f, s)
        return r

    def from_kai(self, text):
        """U(i, j...) of the workspace's notation as a jet symbol."""
        def rep(m):
            idx = [int(k) for k in m.group(1).split(",")]
            return "J(%d,%s)" % (idx[0] - 1, tuple(k - 1 for k in idx[1:]))
        src = re.sub(r"U\(([\d,\s]+)\)", rep, text).replace("^", "**")
        env = {"J": lambda i, J: self.sym(i, J)}
        env.update({str(v).upper(): v for v in self.ctx.x})
        src = src.replace("#E", "E")
        env["E"] = sp.E
        return sp.sympify(eval(src, env))


def order(jet, e):
    return max([len(jet.info[s][1]) for s in e.free_symbols if s in jet.info] + [0])


class System:
    def __init__(self, name):
        (self.p, self.q, self.de, self.dv, self.dim, self.known, self.non,
         self.left) = SYSTEMS[name]
        self.name = name
        self.ctx = Ctx(self.p, self.q)
        self.jet = Jet(self.ctx)
        self.eqs = [self.jet.from_kai(e) for e in self.de]
        self.lead = [self.jet.from_kai(d) for d in self.dv]
        self.rhs = [sp.solve(e, d)[0] for e, d in zip(self.eqs, self.lead)]

    def on_solutions(self, e):
        """e with every derivative of a solved-for derivative replaced."""
        for _ in range(60):
            hit = {}
            for s in e.free_symbols:
                if s not in self.jet.info:
                    continue
                i, J = self.jet.info[s]
                for d, r in zip(self.lead, self.rhs):
                    di, dJ = self.jet.info[d]
                    rest = list(J)
                    if di != i or not all(rest.count(k) >= list(dJ).count(k) for k in set(dJ)):
                        continue
                    for k in dJ:
                        rest.remove(k)
                    v = r
                    for k in rest:
                        v = self.jet.total(v, k)
                    hit[s] = v
                    break
            if not hit:
                return e
            e = sp.expand(e.subs(hit))
        raise RuntimeError("substitution does not end")

    def prolonged(self, field, eq):
        """The prolongation of field = (eta_1..eta_q, xi_1..xi_p) applied to eq."""
        ctx, jet = self.ctx, self.jet
        eta, xi = field[:self.q], field[self.q:]
        r = sum(xi[j] * sp.diff(eq, ctx.x[j]) for j in range(self.p))
        r += sum(eta[i] * sp.diff(eq, ctx.u[i]) for i in range(self.q))
        for s in list(eq.free_symbols):
            if s not in jet.info or not jet.info[s][1]:
                continue
            i, J = jet.info[s]
            Q = eta[i] - sum(xi[j] * jet.sym(i, (j,)) for j in range(self.p))
            for k in J:
                Q = jet.total(Q, k)
            phi = Q + sum(xi[j] * jet.sym(i, J + (j,)) for j in range(self.p))
            r += phi * sp.diff(eq, s)
        return r

    def residual(self, field, reduce_funcs=None):
        out = []
        for eq in self.eqs:
            r = self.on_solutions(sp.expand(self.prolonged(field, eq)))
            if reduce_funcs:
                r = reduce_funcs(r)
            r = sp.simplify(sp.expand(r))
            out.append(r)
        return out

    def is_symmetry(self, field, reduce_funcs=None):
        return all(r == 0 for r in self.residual(field, reduce_funcs))

    def parse_field(self, text):
        env = {str(s): s for s in self.ctx.u + self.ctx.x}
        return [sp.sympify(t, locals=env) for t in text.split(",")]


# -- reading the answers -------------------------------------------------------
def run_kai(program, text, timeout):
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.abspath(program)], input=text, capture_output=True, text=True,
                           cwd=d, timeout=timeout)
    return p.stdout


def session(system, route, solver):
    p, q = system.p, system.q
    lines = [BREAK_DEF, "TRYINT#: FALSE$"]
    lines.append("NIND#: %d$ NDEP#: %d$" % (p, q))
    lines.append("DE#: {%s}$ DV#: {%s}$" % (", ".join(system.de), ", ".join(system.dv)))
    if route == "dokai":
        lines.append("DOKAI()$ TRYINT#: FALSE$")
    else:
        lines.extend(fed_session(system))
    if solver == "DOSOLV":
        lines.append("DOSOLV()$")
    elif solver == "BIGSOLV":
        lines.append("BIGSOLV()$")
    elif solver == "DOINTCON":
        lines.append("DOINTCON()$ DOSOLV()$")
    lines.append("LINELENGTH: FALSE$ NEWLINE()$ PRINT('%s)$ PRINT(A#)$ NEWLINE()$" % RESULT_MARK)
    lines.append("SYSTEM();")
    return "\n".join(lines) + "\n"


def kai_form(e, ctx, fnames):
    """A SymPy expression in the workspace's surface syntax."""
    if isinstance(e, sp.Derivative):
        f = kai_form(e.expr, ctx, fnames)
        parts = []
        for v, k in e.variable_count:
            parts.append(str(v).upper() + ("" if k == 1 else ", %d" % k))
        return "DIF(%s, %s)" % (f, ", ".join(parts))
    if isinstance(e, sp.core.function.AppliedUndef):
        return "F#(%d, %s)" % (fnames[e.func], ", ".join(str(a).upper() for a in e.args))
    if e.is_Add:
        return "(" + " + ".join(kai_form(a, ctx, fnames) for a in e.args) + ")"
    if e.is_Mul:
        return "(" + "*".join(kai_form(a, ctx, fnames) for a in e.args) + ")"
    if e.is_Pow:
        return "(%s)^(%s)" % (kai_form(e.base, ctx, fnames), kai_form(e.exp, ctx, fnames))
    if e.is_Integer:
        return str(e)
    if e.is_Rational:
        return "(%d/%d)" % (e.p, e.q)
    if e.is_Symbol:
        return str(e).upper()
    raise ValueError("cannot write %s" % e)


def determining(system):
    """The determining equations by SymPy: the prolonged generator with
    unknown infinitesimals, on solutions, split by the free derivatives."""
    ctx, jet = system.ctx, system.jet
    args = ctx.u + ctx.x
    infs = [sp.Function("F%d" % (k + 1))(*args) for k in range(system.q + system.p)]
    eqs = []
    for eq, d in zip(system.eqs, system.lead):
        r = system.on_solutions(sp.expand(system.prolonged(infs, eq)))
        jets = sorted([s for s in r.free_symbols if s in jet.info and jet.info[s][1]], key=str)
        poly = sp.Poly(r, *jets) if jets else None
        coeffs = poly.coeffs() if poly else [r]
        for c in coeffs:
            c = sp.expand(c)
            if c != 0 and c not in eqs and -c not in eqs:
                eqs.append(c)
    return infs, eqs


def fed_session(system):
    infs, eqs = determining(system)
    fnames = {f.func: k + 1 for k, f in enumerate(infs)}
    ctx = system.ctx
    ans = []
    names = ["UUU#%d" % (i + 1) for i in range(system.q)] + ["XXX#%d" % (j + 1) for j in range(system.p)]
    for nm, f in zip(names, infs):
        ans.append("%s == %s" % (nm, kai_form(f, ctx, fnames)))
    uxl = ", ".join(str(s).upper() for s in ctx.u + ctx.x)
    body = ", ".join([kai_form(e, ctx, fnames) for e in eqs] + ans)
    return ["UXLIST#: LIST(%s)$ NF#: %d$" % (uxl, len(infs)),
            "A#: {%s}$" % body,
            "SUBLIST1#: #ANSWERS(A#)$ WDISK(A#, 'SAVEA#, 'KAI)$ DOSORT()$"]


def answers(system, out):
    m = re.search(re.escape(RESULT_MARK) + r"[\s?\x07]*(\(.*)", out)
    if not m:
        return None
    tree = parse(tokenize(m.group(1)))
    ctx = system.ctx
    left, field = [], {}
    for e in tree[1:]:
        if isinstance(e, list) and e[0] == "==":
            field[e[1]] = ctx.to_sympy(e[2])
        else:
            left.append(ctx.to_sympy(e))
    names = ["UUU#%d" % (i + 1) for i in range(system.q)] + ["XXX#%d" % (j + 1) for j in range(system.p)]
    if any(n not in field for n in names):
        return None
    return [field[n] for n in names], left


# -- the checks ----------------------------------------------------------------
def rank(fields, ctx, seed=1):
    rnd = random.Random(seed)
    rows = []
    pts = []
    for _ in range(max(6, len(fields))):  # enough points for every field
        pts.append({s: sp.Rational(rnd.randint(-40, 40), rnd.randint(1, 9)) for s in ctx.u + ctx.x})
    for f in fields:
        rows.append([c.subs(pt) for pt in pts for c in f])
    if all(v.is_Rational for r in rows for v in r):
        return rational_rank(rows)
    return sp.Matrix(rows).rank(simplify=True)


def rational_rank(rows):
    """The exact rank of a matrix of rationals, by elimination over Fraction."""
    from fractions import Fraction
    m = [[Fraction(int(v.p), int(v.q)) for v in r] for r in rows]
    rank, col, ncols = 0, 0, len(m[0]) if m else 0
    while rank < len(m) and col < ncols:
        piv = next((i for i in range(rank, len(m)) if m[i][col] != 0), None)
        if piv is None:
            col += 1
            continue
        m[rank], m[piv] = m[piv], m[rank]
        for i in range(rank + 1, len(m)):
            if m[i][col] != 0:
                f = m[i][col] / m[rank][col]
                m[i] = [a - f * b for a, b in zip(m[i], m[rank])]
        rank += 1
        col += 1
    return rank


def funcs_reducer(left):
    """Reduction modulo the equations left in A#: each is solved for its
    highest derivative (total order, then the later variables), and every
    derivative of that is replaced, until none is left."""
    rules = []
    for e in left:
        ds = [d for d in e.atoms(sp.Derivative)]
        fs = [f for f in e.atoms(sp.core.function.AppliedUndef)]
        cands = ds or fs
        if not cands:
            continue

        def key(d):
            if isinstance(d, sp.Derivative):
                return (sum(k for _, k in d.variable_count), [str(v) for v, _ in d.variable_count])
            return (0, [])
        lead = max(sorted(cands, key=str, reverse=True), key=key)
        sol = sp.solve(e, lead)
        if sol:
            rules.append((lead, sol[0]))

    def counts(d):
        if isinstance(d, sp.Derivative):
            return d.expr, dict(d.variable_count)
        return d, {}

    def reduce(r):
        for _ in range(80):
            changed = False
            for d in sorted(r.atoms(sp.Derivative), key=lambda d: -sum(k for _, k in d.variable_count)):
                f, c = counts(d)
                for lead, rhs in rules:
                    lf, lc = counts(lead)
                    if lf != f or any(c.get(v, 0) < k for v, k in lc.items()):
                        continue
                    extra = [(v, c.get(v, 0) - lc.get(v, 0)) for v in set(c) | set(lc)]
                    v = rhs
                    for var, k in extra:
                        if k:
                            v = sp.diff(v, var, k)
                    r = sp.expand(r.subs(d, v))
                    changed = True
                    break
                if changed:
                    break
            if not changed:
                return r
        return r
    return reduce


def check_case(program, name, route, solver, verbose):
    system = System(name)
    text = session(system, route, solver)
    out = run_kai(program, text, 600)
    problems = []
    m = re.search(r"(?m)^" + re.escape(BREAK_MARK) + " ", out)
    if m:
        problems.append("a break: " + out[m.start():][:200])
    got = answers(system, out)
    if got is None:
        problems.append("no answers read back")
        return problems, out
    field, left = got
    problems += check_answers(system, field, left)
    if verbose:
        print("  %s/%s/%s: %s" % (name, route, solver, summary(system, field, left)))
    return problems, out


def constants(field):
    return sorted({s for f in field for s in f.free_symbols if re.fullmatch(r"c\d+", str(s))},
                  key=lambda s: int(str(s)[1:]))


def summary(system, field, left):
    return "%d constants, %d equations left" % (len(constants(field)), len(left))


def check_answers(system, field, left):
    """The problems of the answers field (eta..., xi...) with the
    determining equations left; an empty list when they hold."""
    problems = []
    ctx = system.ctx
    consts = constants(field)
    # Every equation left involves arbitrary functions only.
    for e in left:
        if any(re.fullmatch(r"c\d+", str(s)) for s in e.free_symbols):
            problems.append("an equation left with a constant: %s" % e)
    if system.left is not None and len(left) != system.left:
        problems.append("%d equations left, expected %d" % (len(left), system.left))
    zero_funcs = {f: 0 for f in set().union(*[g.atoms(sp.core.function.AppliedUndef) for g in field])}

    def const_field(c):
        sub = {k: (1 if k == c else 0) for k in consts}
        return [sp.expand(sp.sympify(g).subs(zero_funcs).doit().subs(sub)) for g in field]
    fields = [const_field(c) for c in consts]
    for c, f in zip(consts, fields):
        if not system.is_symmetry(f):
            problems.append("%s: %s is not a symmetry" % (c, f))
    r = rank(fields, ctx)
    known = [system.parse_field(k) for k in system.known]
    if system.dim is not None:
        if len(consts) != system.dim:
            problems.append("%d constants, dimension %d" % (len(consts), system.dim))
        if r != system.dim:
            problems.append("rank %d, dimension %d" % (r, system.dim))
        if rank(fields + known, ctx) != r:
            problems.append("a known generator is not in the span")
    else:
        if r != len(consts):
            problems.append("rank %d of %d constants" % (r, len(consts)))
        for k in known:
            if not member(k, field, left, consts, ctx):
                problems.append("%s is not in the family of the answers" % k)
    # The part with the arbitrary functions, on the equations left.
    rest = [sp.expand(sp.sympify(g).subs({c: 0 for c in consts})) for g in field]
    if any(g != 0 for g in rest):
        red = funcs_reducer(left)
        if not system.is_symmetry(rest, red):
            problems.append("the part with arbitrary functions is not a symmetry: %s" % rest)
    return problems


def member(k, field, left, consts, ctx, degree=2):
    """Is the field k the answers for some constants and some functions
    that satisfy the equations left? Each function is tried as a
    polynomial of the given degree in its arguments, with unknown
    coefficients; the conditions are linear in them."""
    funcs = set()
    for g in list(field) + list(left):
        funcs |= g.atoms(sp.core.function.AppliedUndef)
    unknowns = list(consts)
    sub = {}
    for f in sorted(funcs, key=str):
        terms = [sp.Integer(1)]
        for _ in range(degree):
            terms = sorted({sp.expand(t * a) for t in terms for a in f.args} | set(terms), key=str)
        cs = [sp.Symbol("k_%s_%d" % (f.func, i)) for i in range(len(terms))]
        unknowns += cs
        sub[f] = sum(c * t for c, t in zip(cs, terms))
    conds = []
    for g, kg in zip(field, k):
        conds.append(sp.expand((g.subs(sub).doit()) - kg))
    for e in left:
        conds.append(sp.expand(e.subs(sub).doit()))
    lin = []
    for c in conds:
        if c == 0:
            continue
        lin += sp.Poly(c, *(ctx.u + ctx.x)).coeffs()
    return bool(sp.solve(lin, unknowns, dict=True)) or not lin


def controls(name):
    """The test must be able to fail: known non-symmetries, a damaged known
    generator, and a wrong count."""
    system = System(name)
    bad = []
    for t in system.non:
        if system.is_symmetry(system.parse_field(t)):
            bad.append("non-symmetry %s passed" % t)
    k = system.parse_field(system.known[-1])
    k[0] = k[0] + system.ctx.u[0] ** 2
    if system.is_symmetry(k):
        bad.append("damaged generator passed")
    for t in system.known:
        if not system.is_symmetry(system.parse_field(t)):
            bad.append("known generator %s failed" % t)
    # Answers made from the known generators pass; with one constant
    # dropped, or one generator replaced by a non-symmetry, they fail.
    if system.dim is not None:
        cs = [sp.Symbol("c%d" % (k + 1)) for k in range(len(system.known))]
        gens = [system.parse_field(t) for t in system.known]
        left = []
        extra = [0] * (system.q + system.p)
        if name.startswith("heat"):
            xs = system.ctx.x
            B = sp.Function("F99")(*xs)
            extra[0] = B
            left = [sp.diff(B, xs[-1]) - sum(sp.diff(B, v, 2) for v in xs[:-1])]
        if name == "fokker":
            xs = system.ctx.x
            B = sp.Function("F99")(*xs)
            extra[0] = B
            left = [sp.diff(B, xs[1]) - sp.diff(B, xs[0], 2) - xs[0] * sp.diff(B, xs[0]) - B]
        elif name == "kleingordon":
            xs = system.ctx.x
            B = sp.Function("F99")(*xs)
            extra[0] = B
            left = [sp.diff(B, xs[1], 2) - sp.diff(B, xs[0], 2) + B]

        def combine(gs, ks):
            return [sp.expand(sum(k * g[i] for k, g in zip(ks, gs)) + extra[i])
                    for i in range(system.q + system.p)]
        if len(gens) == system.dim:
            if check_answers(system, combine(gens, cs), left):
                bad.append("the known algebra as answers failed: %s"
                           % check_answers(system, combine(gens, cs), left))
            if not check_answers(system, combine(gens[:-1], cs), left):
                bad.append("answers short of a generator passed")
            if not check_answers(system, combine(gens[:-1] + [system.parse_field(system.non[0])], cs), left):
                bad.append("answers with a non-symmetry passed")
    # A family that misses a generator is noticed: the heat answers
    # without the scaling constant.
    if name == "heat":
        x1, x2 = system.ctx.x
        u1 = system.ctx.u[0]
        c = sp.symbols("c1:6")
        field = [c[0] * u1 - c[1] * x1 * u1, c[2] + 2 * c[1] * x2, c[3]]
        if member(system.parse_field(system.known[3]), field, [], c, system.ctx):
            bad.append("a missing generator was found a member")
        if not member(system.parse_field(system.known[4]), field, [], c, system.ctx):
            bad.append("a generator of the family was not found a member")
    return bad


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/kai-workspace")
    ap.add_argument("--route", action="append")
    ap.add_argument("--system", action="append")
    ap.add_argument("--solver", action="append")
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    if not os.path.exists(a.program):
        print("missing %s" % a.program)
        return SKIP
    names = a.system or list(SYSTEMS)
    routes = a.route or ["dokai", "fed"]
    solvers = a.solver or ["DOSOLV", "BIGSOLV", "DOINTCON"]
    failed = 0
    for n in names:
        for b in controls(n):
            print("FAIL control %s: %s" % (n, b))
            failed += 1
        for route in routes:
            for solver in solvers:
                problems, out = check_case(a.program, n, route, solver, a.v)
                for pr in problems:
                    print("FAIL %s/%s/%s: %s" % (n, route, solver, pr))
                if problems:
                    failed += 1
                    if a.v:
                        print(out[-3000:])
    print("solvcheck: %d failures" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
