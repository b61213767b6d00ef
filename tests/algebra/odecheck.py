#!/usr/bin/env python3
"""Outside check of SOLDE on a set of textbook differential equations.

Each equation of the set below is solved for Y(X) by the shipped workspace
(SOLVE hands it to SOLDE) and every solution returned is checked with SymPy
and mpmath at random points, to 30 digits:
  - explicit, Y == v: v is substituted for Y and its derivatives for the
    derivatives of Y, and the equation must vanish;
  - implicit, G == H: with H - G = 0 the derivatives of Y come from
    implicit differentiation; at a random X and Y one arbitrary constant is
    found numerically so that the point lies on the curve, and the equation
    must vanish there.
A solution that does not check fails the run; so does a solution that
still checks after it is changed a little (the negative control, which
shows that the check can fail). An equation counts as solved when SOLDE
returns at least one solution and every solution checks; one left as
(== e 0) or carrying an undone integral (DEFINT) counts as not solved. The
count solved per method is reported, and fewer than --min-solved (27) in
all fails the run.

Usage: odecheck.py [PROGRAM] [--seed N] [--min-solved K] [--only NAME] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all solutions check
and enough are solved, 1 otherwise, 77 PROGRAM, SymPy or mpmath missing.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, BREAK_MARK, Bad, parse, read_output, stress_mode  # noqa: E402

SKIP = 77
try:
    import mpmath as M
    import sympy as S
except ImportError:
    S = None

# (name, method it is meant for, equation in Y(X) as typed)
ODES = [
    ("sep1", "SEP", "DIF(Y, X) - X*Y"),
    ("sep2", "SEP", "DIF(Y, X) - (1 + Y^2)"),
    ("sep3", "SEP", "Y*DIF(Y, X) - X^2"),
    ("sep4", "SEP", "DIF(Y, X) - Y*COS(X)"),
    ("lin1", "LIN1", "DIF(Y, X) + Y - X"),
    ("lin2", "LIN1", "DIF(Y, X) - 2*Y/X - X^2"),
    ("lin3", "LIN1", "X*DIF(Y, X) + Y - X^3"),
    ("bern1", "BERN", "DIF(Y, X) - Y/X - X*Y^2"),
    ("bern2", "BERN", "DIF(Y, X) + Y - X*Y^3"),
    ("hom1", "HOM1", "DIF(Y, X) - (X + 2*Y)/(2*X + Y)"),
    ("hom2", "HOM1", "DIF(Y, X) - Y/X - #E^(Y/X)"),
    ("hom3", "HOM1", "DIF(Y, X) - (Y - X)/(Y + X)"),
    ("exact1", "EXACT", "2*X*Y + 1 + (X^2 + 2*Y)*DIF(Y, X)"),
    ("exact2", "EXACT", "3*X^2 + Y + (X + 3*Y^2)*DIF(Y, X)"),
    ("ifac1", "EXACT+factor", "Y + (2*X - Y*#E^Y)*DIF(Y, X)"),
    ("ifac2", "EXACT+factor", "X^2*Y^3 + Y + (X^3*Y^2 - X)*DIF(Y, X)"),
    ("ric1", "RICCATI", "DIF(Y, X) - Y^2 + (2*X + 1)*Y - X^2 - X - 1"),
    ("ric2", "RICCATI", "DIF(Y, X) + Y^2 - X^2 - 1"),
    ("genhom1", "GENHOM", "DIF(Y, X) - 2*Y/X - X*#E^(-Y/X^2)"),
    ("genhom2", "GENHOM", "DIF(Y, X) + Y/X - 1/(X^2*COS(X*Y))"),
    ("lincc1", "LINCCARG", "DIF(Y, X) - (X + Y)^2"),
    ("lincc2", "LINCCARG", "DIF(Y, X) - 1/(X + Y)"),
    ("linfrac1", "GENLINFRAC", "DIF(Y, X) - (X + Y - 3)/(X - Y - 1)"),
    ("clairaut1", "ELIMDEP", "Y - X*DIF(Y, X) - DIF(Y, X)^2"),
    ("clairaut2", "ELIMDEP", "Y - X*DIF(Y, X) + #E^DIF(Y, X)"),
    ("lagrange1", "ELIMDEP", "Y - (X + 1)*DIF(Y, X)^2"),
    ("nodep1", "NODEP", "DIF(Y, X, 2) - X"),
    ("nodep2", "NODEP", "X*DIF(Y, X, 2) - DIF(Y, X)"),
    ("nodep3", "NODEP", "DIF(Y, X, 3) - 6"),
    ("liouv1", "LIOUVILLE", "Y*DIF(Y, X, 2) + DIF(Y, X)^2"),
    ("liouv2", "LIOUVILLE", "DIF(Y, X, 2) - DIF(Y, X)^2/Y + DIF(Y, X)/X"),
    ("exactn1", "EXACTN", "DIF(Y, X, 2) + DIF(Y, X)/X - Y/X^2"),
    ("exactn2", "EXACTN", "DIF(Y, X, 2) + 2*Y*DIF(Y, X)"),
    ("lin2c1", "LIN2", "DIF(Y, X, 2) + Y"),
    ("lin2c2", "LIN2", "DIF(Y, X, 2) - 3*DIF(Y, X) + 2*Y"),
    ("lin2c3", "LIN2", "DIF(Y, X, 2) - 2*DIF(Y, X) + Y"),
    ("lin2v1", "LIN2", "DIF(Y, X, 2) + Y - X"),
    ("lin2v2", "LIN2", "DIF(Y, X, 2) - 3*DIF(Y, X) + 2*Y - #E^(3*X)"),
    ("lin2v3", "LIN2", "X^2*DIF(Y, X, 2) - 2*Y - X^3"),
    # variation of constants leaves c*COS^2 + c*SIN^2, which comes back as c
    ("lin2v4", "LIN2", "DIF(Y, X, 2) + 4*Y - X"),
    ("lin2v5", "LIN2", "DIF(Y, X, 2) + 9*Y - #E^X"),
    ("noindep1", "NOINDEP", "Y*DIF(Y, X, 2) - DIF(Y, X)^2 - DIF(Y, X)"),
    ("homninf1", "HOMNINF", "Y*DIF(Y, X, 2) - DIF(Y, X)^2 - X*Y^2"),
    ("homninf2", "HOMNINF", "Y*DIF(Y, X, 2) - DIF(Y, X)^2 - Y^2"),
]


# The equations checked in collector stress mode.
STRESS = ("sep1", "lin1", "nodep1", "liouv1", "exactn1", "lin2c1", "homninf1")


# -- list notation to SymPy ----------------------------------------------------

x, y = (S.Symbol("x"), S.Symbol("y")) if S else (None, None)
D = [S.Symbol("d%d" % k) for k in range(4)] if S else []
FUNS = {"SIN": "sin", "COS": "cos", "TAN": "tan", "COT": "cot", "SEC": "sec", "CSC": "csc",
        "ASIN": "asin", "ACOS": "acos", "ATAN": "atan", "ACOT": "acot", "ERF": "erf",
        "ABS": "Abs", "EI": "Ei"}


class Undone(Exception):
    pass


def sym(a, consts):
    """a SymPy expression for a list-notation form; Y is y and (DIF Y X k) is d_k."""
    if isinstance(a, int):
        return S.Integer(a)
    if isinstance(a, str):
        names = {"X": x, "Y": y, "#E": S.E, "#PI": S.pi, "#I": S.I}
        if a in names:
            return names[a]
        raise Bad("unexpected symbol %s" % a)
    head, args = a[0], a[1:]
    if head == "+":
        return S.Add(*[sym(t, consts) for t in args])
    if head == "*":
        return S.Mul(*[sym(t, consts) for t in args])
    if head == "^":
        return S.Pow(sym(args[0], consts), sym(args[1], consts))
    if head == "LOG":
        return S.log(sym(args[0], consts)) / S.log(sym(args[1], consts))
    if head == "ARB":
        return consts.setdefault(args[0], S.Symbol("c%d" % args[0]))
    if head == "DIF" and args[0] == "Y" and args[1] == "X":
        return D[args[2] if len(args) > 2 else 1]
    if head in ("DEFINT", "INT"):
        raise Undone()
    if head in FUNS and len(args) == 1:
        return getattr(S, FUNS[head])(sym(args[0], consts))
    raise Bad("not an expression form: %s" % (a,))


def terms(e):
    return e.args if isinstance(e, S.Add) else (e,)


def ode_residual(ode, vals):
    """|F| over the size of its terms at the values vals of x, y, d1, d2, d3."""
    tv = [M.mpc(S.N(t.subs(vals), 40)) for t in terms(ode)]
    return abs(sum(tv)) / max([M.mpf(1)] + [abs(t) for t in tv])


def explicit_residual(ode, order, v, point):
    vals = {x: point[x]}
    vals.update({c: point[c] for c in v.free_symbols if c != x})
    vals[y] = v.subs(vals)
    d = v
    for k in range(1, order + 1):
        d = S.diff(d, x)
        vals[D[k]] = d.subs(vals)
    return ode_residual(ode, vals)


def implicit_residual(ode, order, h, point, rng):
    """h(x, y, constants) = 0 defines y; derivatives by implicit differentiation."""
    consts = sorted((c for c in h.free_symbols if c not in (x, y)), key=str)
    if order > 2:
        raise Bad("implicit solution of order %d" % order)
    hx, hy = S.diff(h, x), S.diff(h, y)
    d1 = -hx / hy
    d2 = -(S.diff(h, x, 2) + 2 * S.diff(h, x, y) * d1 + S.diff(h, y, 2) * d1 ** 2) / hy
    for _ in range(6):
        vals = {x: point[x], y: M.mpf(rng.uniform(0.4, 1.3))}
        free = {c: point[c] for c in consts}
        if consts:
            last = consts[-1]
            del free[last]
            g = S.lambdify(last, h.subs(vals).subs(free), "mpmath")
            try:
                c = M.findroot(g, M.mpc(rng.uniform(0.2, 1.5), 0.1))
            except (ValueError, ZeroDivisionError, TypeError):
                continue
            free[last] = c
        vals.update(free)
        if abs(M.mpc(S.N(h.subs(vals), 40))) > 1e-20:
            continue
        vals[D[1]] = d1.subs(vals)
        if order == 2:
            vals[D[2]] = d2.subs(vals)
        return ode_residual(ode, vals)
    return None


def check_solution(ode, order, sol, rng, perturb=False):
    """None when it checks, else a message; Undone for an undone integral."""
    consts = {}
    lhs, rhs = sym(sol[1], consts), sym(sol[2], consts)
    explicit = lhs == y and y not in rhs.free_symbols
    bump = S.sin(x ** 2 + 1) / 1000
    tries = 0
    for _ in range(4):
        point = {x: M.mpf(rng.uniform(0.6, 1.4))}
        point.update({c: M.mpf(rng.uniform(0.3, 1.1)) for c in consts.values()})
        try:
            with M.workdps(40):
                if explicit:
                    r = explicit_residual(ode, order, rhs + (bump if perturb else 0), point)
                else:
                    r = implicit_residual(ode, order, rhs - lhs + (bump if perturb else 0), point, rng)
        except (ZeroDivisionError, OverflowError, ValueError, TypeError):
            continue
        if r is None:
            continue
        tries += 1
        if not perturb and r > M.mpf(10) ** -20:
            return "residual %s at x = %s" % (M.nstr(r, 5), M.nstr(point[x], 8))
        if perturb and r > M.mpf(10) ** -20:
            return None
    if tries == 0:
        return "no point to check it at"
    return "the changed solution still checks: the check is blind" if perturb else None


# Wrong solutions in list notation that the check must reject: the residual
# test and the implicit-differentiation test can fail.
WRONG = [
    ("(+ (DIF Y X 2) Y)", "(== Y (* (ARB 1) (COS (* 2 X))))"),
    ("(+ (DIF Y X) (* -1 X Y))", "(== (+ (LOG Y #E) (* -1 (^ X 3))) (ARB 1))"),
    ("(+ (DIF Y X) (* -1 Y))", "(== Y (+ (^ #E X) (ARB 1)))"),
    ("(+ (* Y (DIF Y X 2)) (^ (DIF Y X) 2))", "(== (^ Y 2) (+ (* X (ARB 1)) (* X X (ARB 2))))"),
]


def self_test(rng):
    bad = []
    for ode, sol in WRONG:
        f = sym(parse(ode), {})
        order = max(k for k in range(4) if D[k] in f.free_symbols)
        if check_solution(f, order, parse(sol), rng) is None:
            bad.append("the wrong solution %s of %s passes the check" % (sol, ode))
    return bad


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("program", nargs="?", default=os.path.join(root, "build", "kai-workspace"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--min-solved", type=int, default=27)
    ap.add_argument("--only", default=None)
    ap.add_argument("--timeout", type=float, default=300)
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()
    if not os.access(args.program, os.X_OK):
        print("odecheck: %s is missing" % args.program)
        return SKIP
    if S is None:
        print("odecheck: the python3 modules sympy and mpmath are needed (apt-get install python3-sympy)")
        return SKIP
    rng = random.Random(args.seed)
    blind = self_test(rng)
    for b in blind:
        print("odecheck: " + b)
    if blind:
        return 1
    odes = [o for o in ODES if not args.only or o[0] in args.only.split(",")]
    stress = stress_mode()
    if stress and not args.only:
        # collecting at every allocation, a few seconds each: one equation of
        # each of the cheaper methods
        odes = [o for o in odes if o[0] in STRESS]
        args.timeout = max(args.timeout, 1500)
    lines = ["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF, "DEPENDS(Y(X))$"]
    for n, (_, _, text) in enumerate(odes, 1):
        lines += ["'(CASE %d)&" % n, "E: %s$" % text, "#SOLVEDBY: FALSE$", "E&", "SOLVE(E, Y)&",
                  "#SOLVEDBY&"]
    lines.append("SYSTEM();")
    with tempfile.TemporaryDirectory() as scratch:
        proc = subprocess.run([os.path.abspath(args.program)], input="\n".join(lines) + "\n",
                              capture_output=True, text=True, timeout=args.timeout, cwd=scratch)
    got = read_output(proc.stdout + proc.stderr)
    wrong = 0
    solved = {}
    total = {}
    methods = {}
    for n, (name, method, text) in enumerate(odes, 1):
        total[method] = total.get(method, 0) + 1
        case = got.get(n, {"answers": [], "errors": []})
        fails = ["output: %s" % line for _, line in case["errors"]]
        status = "not solved"
        by = "?"
        if len(case["answers"]) != 3:
            fails.append("%d answers for 3 statements" % len(case["answers"]))
        else:
            try:
                ode_form = parse(case["answers"][0][1])
                sols = parse(case["answers"][1][1])
                ode = sym(ode_form, {})
            except Bad as e:
                fails.append(str(e))
                sols = None
            # the methods that succeeded, the outermost first
            by = case["answers"][2][1].strip("()").split(" ")
            by = "/".join(by) if by != ["FALSE"] else "-"
            if BREAK_MARK in case["answers"][1][1]:
                fails.append("broke")
            elif sols is not None:
                order = max(k for k in range(4) if D[k] in ode.free_symbols)
                checked = 0
                undone = 0
                for sol in sols[1:]:
                    if sol[1:] and sol[-1] == 0 and isinstance(sol[1], tuple) and "DIF" in str(sol[1]):
                        continue
                    try:
                        msg = check_solution(ode, order, sol, rng)
                        if msg is None:
                            checked += 1
                            blind = check_solution(ode, order, sol, rng, perturb=True)
                            if blind:
                                fails.append("%s: %s" % (show(sol), blind))
                        else:
                            fails.append("%s does not solve it: %s" % (show(sol), msg))
                    except Undone:
                        undone += 1
                    except Bad as e:
                        fails.append("%s: %s" % (show(sol), e))
                if checked and not undone and not fails:
                    status = "solved"
                    solved[method] = solved.get(method, 0) + 1
                    byname = [b for b in by.split("/") if b not in ("ODE1DEG1", "ODENDEG1")][:1]
                    byname = byname[0] if byname else by
                    methods[byname] = methods.get(byname, 0) + 1
                elif undone:
                    status = "undone integral"
        if fails:
            wrong += 1
            status = "WRONG"
        if fails or args.verbose:
            print("%-10s %-13s %-16s %-22s %s" % (name, method, status, by, text))
            for f in fails:
                print("    " + f)
            for _, a in case["answers"][1:2]:
                print("    " + a)
    count = sum(solved.values())
    print("odecheck: solved by method (the first that succeeded): "
          + ", ".join("%s %d" % kv for kv in sorted(methods.items())))
    print("odecheck: " + ", ".join("%s %d/%d" % (m, solved.get(m, 0), t) for m, t in total.items()))
    print("odecheck: %d of %d equations solved, %d with a solution that does not check"
          % (count, len(odes), wrong))
    enough = args.only or stress or count >= args.min_solved
    return 1 if wrong or not enough else 0


def show(sol):
    return "%s == %s" % (sol[1], sol[2])


if __name__ == "__main__":
    sys.exit(main())
