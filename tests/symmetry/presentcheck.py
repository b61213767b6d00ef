#!/usr/bin/env python3
"""Outside check of the example sessions: what KAI prints for the
generators and their commutators, read back from the screen and judged
with SymPy, without any of the workspace's own mathematics.

Each examples/NAME.ses is typed into the workspace through a pipe. From
what it prints:
  - DOCHECK reported "Check OK, proceed to DOVEC", and the results file
    reloaded to the same A#, V# and NZC# ([TRUE, TRUE, TRUE]);
  - every generator VEC#(k) DOVEC prints is a point symmetry of the
    original equations (jet-space prolongation, on solutions); one with
    arbitrary functions is one on the solutions of the equations DOVEC
    printed as unsolved;
  - the generators free of arbitrary functions are as many as the known
    algebra's dimension, independent, and span the known generators; for
    the wave equation, whose finite part lies in its infinite family,
    each known generator is a member of the printed family;
  - the commutator of every pair of printed generators, computed here
    from the vector fields, equals the NZCOM(i, j) == ... that KAI
    printed (VEC#(k) standing for the k-th generator), and the pairs KAI
    left out commute;
  - negative controls: the same comparison fails for a table with one
    entry's sign changed, with one entry left out, and with one entry
    moved to another pair; a known non-symmetry and a damaged generator
    fail the symmetry test.

Usage: presentcheck.py [PROGRAM] [--example NAME] [-v]
PROGRAM defaults to build/kai-workspace. Exit status 0 when every case
holds, 1 otherwise, 77 when PROGRAM is missing.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

import sympy as sp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import solvcheck as sc  # noqa: E402

SKIP = 77
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
EXAMPLES = os.path.join(ROOT, "examples")
# example name: the system of solvcheck it is
SYSTEM_OF = {"heat": "heat", "burgers": "burgers", "kdv": "kdv", "wave": "wave",
             "particle": "particle", "nldiff": "nldiff", "plane": "particle2",
             "heat2": "heat2", "third": "third"}


# -- what the session printed -----------------------------------------------
def run_session(program, name, timeout=600):
    with open(os.path.join(EXAMPLES, name + ".ses")) as f:
        text = f.read()
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([os.path.abspath(program)], input=text, capture_output=True,
                           text=True, cwd=d, timeout=timeout)
    return p.stdout


def block(out, header):
    """The lines after a header line up to the next @: line."""
    lines = out.splitlines()
    i = lines.index(header)
    rest = []
    for ln in lines[i + 1:]:
        if ln.startswith("@:"):
            break
        rest.append(ln)
    return rest


def records(lines, head):
    """Printed records that start with head, continuation lines joined
    (the printer breaks a long line without dropping a character)."""
    recs = []
    for ln in lines:
        if ln.startswith(head):
            recs.append(ln)
        elif recs and ln.strip():
            recs[-1] += ln
    return recs


def unsolved(out):
    """The equations DOVEC printed as unsolved (each e == 0)."""
    lines = out.splitlines()
    starts = [n for n, ln in enumerate(lines) if ln.endswith("DOVEC();")]
    eqs, i = [], starts[0] if starts else 0
    while i < len(lines) and lines[i] != "Vectors":
        if lines[i] == "Unsolved Equation":
            text, i = "", i + 1
            while not text.endswith("== 0"):
                text += lines[i]
                i += 1
            eqs.append(text[:-len("== 0")])
            continue
        i += 1
    return eqs


class Reader:
    """Printed infix text as SymPy; D#(v) becomes the symbol D_v."""

    def __init__(self, ctx):
        self.ctx = ctx
        self.vecs = {}

    def dsym(self, v):
        return sp.Symbol("D_" + str(v))

    def expr(self, text):
        t = text.replace("^", "**")
        t = re.sub(r"(DIF|F#|D#|VEC#|NZCOM) \(", lambda m: m.group(1).replace("#", "_") + "(", t)
        t = t.replace("#E", "E").replace("#I", "I").replace("#PI", "pi")
        # exact numbers: 3/2 is a rational, not a float
        t = re.sub(r"(?<![\w.])(\d+)", r"Integer(\1)", t)
        ctx = self.ctx
        env = {"Integer": sp.Integer, "E": sp.E, "I": sp.I, "pi": sp.pi, "SIN": sp.sin, "COS": sp.cos,
               "LOG": sp.log}
        env.update({str(s).upper(): s for s in ctx.u + ctx.x})

        def F_(n, *args):
            n = int(n)
            if not args:
                return ctx.consts.setdefault(n, sp.Symbol("c%d" % n))
            return ctx.funcs.setdefault(n, sp.Function("F%d" % n))(*args)

        def DIF(f, *rest):
            rest, out = list(rest), []
            while rest:
                v = rest.pop(0)
                k = int(rest.pop(0)) if rest and isinstance(rest[0], sp.Integer) else 1
                out.append((v, k))
            return sp.Derivative(f, *out)
        env.update({"F_": F_, "DIF": DIF, "D_": self.dsym,
                    "VEC_": lambda k: self.vecs[int(k)]})
        return sp.sympify(eval(t, {"__builtins__": {}}, env))

    def equation(self, text, left_head):
        """(left, right) of a printed record left == right."""
        lhs, rhs = text.split("==", 1)
        return lhs.strip(), self.expr(rhs)


def field_of(g, ctx, reader):
    """The components (u1.., x1..) of a generator sum c D_v."""
    g = sp.expand(g)
    return [g.coeff(reader.dsym(v)) for v in ctx.u + ctx.x]


def vector(f, ctx, reader):
    return sum(c * reader.dsym(v) for c, v in zip(f, ctx.u + ctx.x))


def bracket(f, g, ctx):
    vs = ctx.u + ctx.x
    return [sp.expand(sum(f[i] * sp.diff(g[k], vs[i]) - g[i] * sp.diff(f[k], vs[i])
                          for i in range(len(vs))))
            for k in range(len(vs))]


def has_funcs(f):
    return any(c.atoms(sp.core.function.AppliedUndef) for c in f)


# -- the checks --------------------------------------------------------------
def table_problems(fields, table, ctx, reader):
    """Differences between the brackets of the fields and a printed table
    {(i, j): expression}; an empty list when they agree."""
    problems = []
    m = len(fields)
    for i in range(1, m + 1):
        for j in range(i + 1, m + 1):
            want = vector(bracket(fields[i - 1], fields[j - 1], ctx), ctx, reader)
            got = table.get((i, j), 0)
            if sp.expand(sp.expand(want - got).doit()) != 0:
                problems.append("[%d, %d] is %s, KAI printed %s" % (i, j, want, got))
    return problems


def check_example(program, name, verbose):
    system = sc.System(SYSTEM_OF[name])
    ctx = system.ctx
    reader = Reader(ctx)
    out = run_session(program, name)
    problems = []
    if "@: Check OK, proceed to DOVEC" not in out:
        problems.append("DOCHECK did not report Check OK")
    if "@: [TRUE, TRUE, TRUE]" not in out:
        problems.append("the results file did not reload to the same A#, V# and NZC#")
    try:
        vecs = records(block(out, "Vectors"), "VEC# (")
        nzc = records(block(out, "Non Zero Commutators"), "NZCOM (")
    except ValueError:
        return problems + ["no Vectors or Non Zero Commutators printed"], out
    fields = []
    for k, text in enumerate(vecs, 1):
        lhs, g = reader.equation(text, "VEC#")
        if lhs != "VEC# (%d)" % k:
            problems.append("generator %d printed as %s" % (k, lhs))
        reader.vecs[k] = g
        fields.append(field_of(g, ctx, reader))
    table = {}
    for text in nzc:
        lhs, c = reader.equation(text, "NZCOM")
        i, j = [int(n) for n in re.findall(r"\d+", lhs)]
        table[(i, j)] = c
    left = [reader.expr(e) for e in unsolved(out)]
    if system.left is not None and len(left) != system.left:
        problems.append("%d unsolved equations, expected %d" % (len(left), system.left))
    # Each generator is a symmetry.
    red = sc.funcs_reducer(left)
    for k, f in enumerate(fields, 1):
        if not system.is_symmetry(f, red if has_funcs(f) else None):
            problems.append("VEC#(%d) = %s is not a symmetry" % (k, f))
    # The algebra.
    finite = [f for f in fields if not has_funcs(f)]
    known = [system.parse_field(t) for t in system.known]
    r = sc.rank(finite, ctx)
    if system.dim is not None:
        if len(finite) != system.dim or r != system.dim:
            problems.append("%d generators of rank %d, dimension %d" % (len(finite), r, system.dim))
        if sc.rank(finite + known, ctx) != r:
            problems.append("a known generator is not in the span")
    else:
        cs = [sp.Symbol("k%d" % n) for n in range(len(fields))]
        family = [sp.expand(sum(c * f[i] if not has_funcs(f) else f[i] for c, f in zip(cs, fields)))
                  for i in range(len(ctx.u + ctx.x))]
        consts = [c for c, f in zip(cs, fields) if not has_funcs(f)]
        for k in known:
            if not sc.member(k, family, left, consts, ctx):
                problems.append("%s is not in the printed family" % k)
    # The commutator table.
    problems += table_problems(fields, table, ctx, reader)
    # Controls: the comparison and the symmetry test can fail.
    if table:
        first = sorted(table)[0]
        flipped = dict(table)
        flipped[first] = -table[first]
        dropped = dict(table)
        del dropped[first]
        moved = dict(dropped)
        others = [(i, j) for i in range(1, len(fields) + 1) for j in range(i + 1, len(fields) + 1)
                  if (i, j) not in table]
        if others:
            moved[others[0]] = table[first]
        for label, t in (("a sign changed", flipped), ("an entry left out", dropped),
                         ("an entry moved", moved)):
            if t is moved and not others:
                continue
            if not table_problems(fields, t, ctx, reader):
                problems.append("control: a table with %s passed" % label)
    elif len(fields) > 1:
        # Nothing printed: a made-up entry must be noticed.
        if not table_problems(fields, {(1, 2): reader.vecs[1]}, ctx, reader):
            problems.append("control: a made-up commutator passed")
    if system.is_symmetry(system.parse_field(system.non[0])):
        problems.append("control: the non-symmetry %s passed" % system.non[0])
    if finite:
        damaged = list(finite[-1])
        damaged[0] = damaged[0] + ctx.u[0] ** 2
        if system.is_symmetry(damaged):
            problems.append("control: a damaged generator passed")
    if verbose:
        print("  %s: %d generators (%d finite), %d commutators, %d unsolved"
              % (name, len(fields), len(finite), len(table), len(left)))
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
    names = a.example or list(SYSTEM_OF)
    failed = 0
    for n in names:
        problems, out = check_example(a.program, n, a.v)
        for pr in problems:
            print("FAIL %s: %s" % (n, pr))
        if problems:
            failed += 1
            if a.v:
                print(out[-3000:])
    print("presentcheck: %d failures" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
