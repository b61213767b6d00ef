#!/usr/bin/env python3
"""Outside check of the determining equations DOKAI forms.

For each classical system below, the shipped workspace runs DOKAI and
prints A# in list notation; this script reads it into SymPy and checks:

1. every known generator satisfies every determining equation once each
   answer function F#(n, args) is replaced by the generator's coefficient
   of its variable (which may depend on args only), and TESTVEC agrees;
2. every listed non-symmetry, and every known generator perturbed by
   U1^2*D#(U1) or by a quadratic term in D#(X1), fails, and TESTVEC agrees
   (in collector stress mode TESTVEC is asked about the listed vectors only);
3. the determining system has as many solutions with polynomial
   coefficients of degree at most 3 as the known symmetry algebra has
   (so that no equation is missing or wrongly pruned), while the same
   system with UUU#1 forced to 0 has fewer (the count can fail).

Usage: kaicheck.py [PROGRAM] [-v]. PROGRAM defaults to
build/kai-workspace. Exit status 0 when every check holds, 1 otherwise.
A missing SymPy is a failure, never a skip.
"""
import argparse
import concurrent.futures
import itertools
import os
import re
import subprocess
import sys
import tempfile

try:
    import sympy as sp
except ImportError:  # scripts/test installs python3-sympy
    print("kaicheck: python3 module sympy missing")
    sys.exit(1)

U1, X1, X2 = sp.symbols("U1 X1 X2")

# name: (NIND#, NDEP#, DE#, DV#, generators, non-symmetries, polynomial
# solutions of degree <= 3). A generator is surface text in D#(v).
SYSTEMS = {
    "heat": (2, 1, "U(1,2) - U(1,1,1)", "U(1,2)", [
        "D#(X1)", "D#(X2)", "U1*D#(U1)", "X1*D#(X1) + 2*X2*D#(X2)",
        "2*X2*D#(X1) - X1*U1*D#(U1)",
        "4*X1*X2*D#(X1) + 4*X2^2*D#(X2) - (X1^2 + 2*X2)*U1*D#(U1)",
        "(X1^3 + 6*X1*X2)*D#(U1)"],
        ["2*X2*D#(X1) + X1*U1*D#(U1)", "U1^2*D#(U1)", "U1*D#(X1)", "X2*D#(U1)"], 10),
    "burgers": (2, 1, "U(1,2) + U(1)*U(1,1) - U(1,1,1)", "U(1,2)", [
        "D#(X1)", "D#(X2)", "X2*D#(X1) + D#(U1)", "X1*D#(X1) + 2*X2*D#(X2) - U1*D#(U1)",
        "X1*X2*D#(X1) + X2^2*D#(X2) + (X1 - X2*U1)*D#(U1)"],
        ["U1*D#(U1)", "X1*X2*D#(X1) + X2^2*D#(X2) + (X1 + X2*U1)*D#(U1)"], 5),
    "kdv": (2, 1, "U(1,2) + U(1)*U(1,1) + U(1,1,1,1)", "U(1,2)", [
        "D#(X1)", "D#(X2)", "X2*D#(X1) + D#(U1)", "X1*D#(X1) + 3*X2*D#(X2) - 2*U1*D#(U1)"],
        ["X1*D#(X1) + 3*X2*D#(X2) - U1*D#(U1)"], 4),
    "wave": (2, 1, "U(1,2,2) - U(1,1,1)", "U(1,2,2)", [
        "D#(X1)", "D#(X2)", "X2*D#(X1) + X1*D#(X2)", "X1*D#(X1) + X2*D#(X2)", "U1*D#(U1)",
        "(X1 + X2)^3*D#(X1) + (X1 + X2)^3*D#(X2)", "(X1 - X2)^2*D#(X1) - (X1 - X2)^2*D#(X2)",
        "X1*X2*D#(U1)"],
        ["X1*D#(X1) - X2*D#(X2)", "X2^2*D#(X1)"], 16),
    "particle": (1, 1, "U(1,1,1)", "U(1,1,1)", [
        "D#(X1)", "D#(U1)", "X1*D#(X1)", "U1*D#(X1)", "X1*D#(U1)", "U1*D#(U1)",
        "X1^2*D#(X1) + X1*U1*D#(U1)", "X1*U1*D#(X1) + U1^2*D#(U1)"],
        ["X1^2*D#(X1) - X1*U1*D#(U1)", "X1*U1*D#(X1) - U1^2*D#(U1)"], 8),
}
PERTURBATIONS = ["U1^2*D#(U1)", "X1^2*D#(X1)"]


class Bad(Exception):
    pass


# -- list notation to SymPy ---------------------------------------------------

def parse(text):
    toks = re.findall(r"\(|\)|[^\s()]+", text)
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
        raise Bad("trailing text after A#")
    return v


def to_sympy(x):
    if isinstance(x, str):
        if re.fullmatch(r"-?\d+", x):
            return sp.Integer(int(x))
        if re.fullmatch(r"[UX]\d", x):
            return sp.Symbol(x)
        raise Bad("unexpected atom %s" % x)
    head, args = x[0], x[1:]
    if head == "+":
        return sp.Add(*[to_sympy(a) for a in args])
    if head == "*":
        return sp.Mul(*[to_sympy(a) for a in args])
    if head == "^":
        return sp.Pow(to_sympy(args[0]), to_sympy(args[1]))
    if head == "F#":
        return sp.Function("F%s" % args[0])(*[to_sympy(a) for a in args[1:]])
    if head == "DIF":
        f = to_sympy(args[0])
        orders = []
        rest = args[1:]
        i = 0
        while i < len(rest):
            v = to_sympy(rest[i])
            n = 1
            if i + 1 < len(rest) and re.fullmatch(r"\d+", rest[i + 1]):
                n = int(rest[i + 1])
                i += 1
            orders.append((v, n))
            i += 1
        return sp.Derivative(f, *orders)
    raise Bad("unexpected form %s" % head)


def system_of(tree):
    """(determining equations, [(variable, rhs)]) from A# in list notation."""
    if not isinstance(tree, list) or tree[0] != "{":
        raise Bad("A# is not a column")
    eqs, answers = [], []
    for e in tree[1:]:
        if isinstance(e, list) and e[0] == "==":
            name = e[1]
            m = re.fullmatch(r"(UUU|XXX)#(\d)", name)
            if not m:
                raise Bad("unexpected answer %s" % name)
            var = sp.Symbol(("U" if m.group(1) == "UUU" else "X") + m.group(2))
            answers.append((var, to_sympy(e[2])))
        else:
            eqs.append(to_sympy(e))
    return eqs, answers


def generator(text, variables):
    """{variable: coefficient} of a generator typed in D#(v) notation."""
    d = {v: sp.Symbol("D_" + str(v)) for v in variables}
    expr = sp.sympify(re.sub(r"D#\((\w+)\)", r"D_\1", text).replace("^", "**"),
                      locals={str(k): k for k in list(variables) + list(d.values())})
    expr = sp.expand(expr)
    out = {}
    for v in variables:
        c = expr.coeff(d[v])
        out[v] = sp.expand(c)
    return out


def satisfies(eqs, answers, coeffs):
    """Whether the coefficients solve the system; the answer functions may only
    depend on their arguments."""
    subs = {}
    uxvars = [v for v, _ in answers]
    for v, rhs in answers:
        c = coeffs.get(v, 0)
        if rhs.is_number:
            if sp.simplify(c - rhs) != 0:
                return False
            continue
        args = set(rhs.args)
        if any(w in c.free_symbols for w in uxvars if w not in args):
            return False
        subs[rhs] = c
    for e in eqs:
        r = e
        for f, c in subs.items():
            r = r.subs(f, c)
        if sp.expand(r.doit()) != 0:
            return False
    return True


def polynomial_dimension(eqs, answers, degree=3):
    """The dimension of the solutions with polynomial answers of degree <= degree."""
    unknowns, subs = [], {}
    for v, rhs in answers:
        if rhs.is_number:
            continue
        args = list(rhs.args)
        poly = 0
        for powers in itertools.product(range(degree + 1), repeat=len(args)):
            if sum(powers) <= degree:
                c = sp.Symbol("c%d" % len(unknowns))
                unknowns.append(c)
                poly += c * sp.Mul(*[a ** k for a, k in zip(args, powers)])
        subs[rhs] = poly
    rows = []
    for e in eqs:
        r = e
        for f, p in subs.items():
            r = r.subs(f, p)
        r = sp.expand(r.doit())
        if r == 0:
            continue
        for coeff in sp.Poly(r, *[v for v, _ in answers]).coeffs():
            rows.append([coeff.coeff(c) for c in unknowns])
    rank = sp.Matrix(rows).rank() if rows else 0
    return len(unknowns) - rank


# -- running the workspace ----------------------------------------------------

# Collector stress mode, at every allocation (1) or sampled (N:PHASE).
STRESS = re.match(r"0*[1-9]", os.environ.get("KAI_GC_STRESS", "")) is not None


def run(program, name, p, q, de, dv, vectors):
    text = ["NIND#: %d$ NDEP#: %d$ DE#: {%s}$ DV#: {%s}$" % (p, q, de, dv), "DOKAI();", "A#&"]
    text += ["TESTVEC(%s);" % v for v in vectors]
    text.append("SYSTEM();")
    with tempfile.TemporaryDirectory() as scratch:
        out = subprocess.run([program], input="\n".join(text) + "\n", capture_output=True,
                             text=True, cwd=scratch, timeout=1500 if STRESS else 300).stdout
    out = out.replace("\r", "").replace("\a", "")
    if "Error" in out or "Abort, Break" in out:
        raise Bad("%s: DOKAI broke:\n%s" % (name, out))
    m = re.search(r"\? A#&\n@: (.*?)\n\n\? ", out, re.S)
    if not m:
        raise Bad("%s: no A# in the output" % name)
    answers = re.findall(r"\? TESTVEC\(.*?\);\n@: (TRUE|FALSE)", out)
    if len(answers) != len(vectors):
        raise Bad("%s: %d TESTVEC answers for %d vectors" % (name, len(answers), len(vectors)))
    return parse(m.group(1)), [a == "TRUE" for a in answers]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("program", nargs="?", default=os.path.join(root, "build", "kai-workspace"))
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()
    args.program = os.path.abspath(args.program)
    # The workspace runs go side by side (each DOKAI takes seconds in
    # collector stress mode); the checks follow in order.
    runs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(SYSTEMS)) as pool:
        for name, (p, q, de, dv, gens, nons, dim) in SYSTEMS.items():
            vectors = gens + nons + ["%s + %s" % (g, d) for g in gens for d in PERTURBATIONS]
            # in collector stress mode TESTVEC sees the listed vectors only; SymPy
            # still checks the perturbed ones against the equations
            asked = gens + nons if STRESS else vectors
            runs[name] = (vectors, pool.submit(run, args.program, name, p, q, de, dv, asked))
    failures = 0
    for name, (p, q, de, dv, gens, nons, dim) in SYSTEMS.items():
        variables = [U1, X1, X2][:q + p]
        vectors, future = runs[name]
        try:
            tree, testvec = future.result()
            eqs, answers = system_of(tree)
            if [v for v, _ in answers] != variables:
                raise Bad("%s: answers for %s" % (name, [v for v, _ in answers]))
            for i, vec in enumerate(vectors):
                want = i < len(gens)
                got = satisfies(eqs, answers, generator(vec, variables))
                if got != want:
                    raise Bad("%s: %s %s the determining equations" % (
                        name, vec, "fails" if want else "satisfies"))
                if i < len(testvec) and testvec[i] != want:
                    raise Bad("%s: TESTVEC(%s) is %s" % (name, vec, testvec[i]))
            found = polynomial_dimension(eqs, answers)
            if found != dim:
                raise Bad("%s: %d polynomial solutions of degree <= 3, expected %d" % (name, found, dim))
            eta = [rhs for v, rhs in answers if v == U1][0]
            control = polynomial_dimension(eqs + [eta], answers)
            if control >= dim:
                raise Bad("%s: forcing UUU#1 to 0 leaves %d solutions" % (name, control))
            if args.verbose:
                print("%s: %d equations, %d vectors checked, %d polynomial solutions (%d with UUU#1 = 0)"
                      % (name, len(eqs), len(vectors), found, control))
        except (Bad, OSError, subprocess.TimeoutExpired, IndexError) as e:
            failures += 1
            print("FAIL %s" % e)
    print("kaicheck: %d systems, %d failed" % (len(SYSTEMS), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
