#!/usr/bin/env python3
"""DOSOLV alone on larger systems, checked from outside as solvcheck does.

Each system is typed in, DOKAI forms its determining equations and one
DOSOLV (no steering) solves them; the answers are read back and judged by
solvcheck's checks (every constant's field is a symmetry by SymPy's own
prolongation, the rank of the fields equals the dimension, the known
generators lie in their span, the part with arbitrary functions is a
symmetry on the equations left, and the negative controls fail). A second
session goes on with DOCHECK, DOVEC and DONZC, and presentcheck
judges what it prints (Check OK, every generator a symmetry, the
dimension, every bracket computed from the fields equal to the printed
table, and its controls: a table with a sign changed, an entry left out
or moved fails). The
dimensions of the finite parts are those of the classical algebras:
  - heat equation u_t = u_x1x1 + ... + u_xnxn: n(n-1)/2 + 2n + 4
    (translations, rotations, Galilean boosts, the scaling, the projective
    transformation, u d/du);
  - wave equation u_tt = u_x1x1 + ... + u_xnxn in n+1 dimensions:
    (n+2)(n+3)/2 + 1 (the conformal algebra of Minkowski space and u d/du);
  - Laplace's equation in n variables: (n+1)(n+2)/2 + 1 (the conformal
    algebra of Euclidean space and u d/du);
  - y^(n) = 0: 8 for n = 2, n + 4 for n >= 3;
  - Liouville's u_xy = e^u: f(x) d/dx + g(y) d/dy - (f' + g') d/du, an
    infinite family (checked as a family, with its known members);
  - the Klein-Gordon equation u_tt = u_xx - u: 4 (the Poincare algebra of
    the line and u d/du);
  - shallow water: the hodograph family (checked as a family);
  - Maxwell's equations in vacuum: 17 (the conformal algebra of Minkowski
    space, 15, the scaling of the fields and the duality rotation; also
    W. I. Fushchich and A. G. Nikitin, Symmetries of Maxwell's Equations,
    Reidel 1987).
The source for all of them: P. J. Olver, Applications of Lie Groups to
Differential Equations (2nd ed., Springer 1993), chapter 2, and
N. H. Ibragimov (ed.), CRC Handbook of Lie Group Analysis of Differential
Equations, vol. 1 (CRC Press 1994), the chapters on the heat, wave and
Laplace equations.

Usage: bigcheck.py [PROGRAM] [--system S] [-v]; --list names the systems.
Exit status 0 when every case holds, 1 otherwise, 77 when PROGRAM is missing.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import solvcheck as sc  # noqa: E402
import presentcheck as pc  # noqa: E402


def field(p, q, coef):
    """A generator as solvcheck's text: coefficients of D#(U1), then X1 ... Xp."""
    return ",".join(coef.get(k, "0") for k in ["u1"] + ["x%d" % (j + 1) for j in range(p)])


def heat(n):
    p = n + 1
    t = "x%d" % p
    de = "U(1,%d) - " % p + " - ".join("U(1,%d,%d)" % (j, j) for j in range(1, n + 1))
    xs = ["x%d" % j for j in range(1, n + 1)]
    known = [field(p, 1, {x: "1"}) for x in xs] + [field(p, 1, {t: "1"}), field(p, 1, {"u1": "u1"})]
    known += [field(p, 1, dict({x: x for x in xs}, **{t: "2*%s" % t}))]
    known += [field(p, 1, {x: "2*%s" % t, "u1": "-%s*u1" % x}) for x in xs]
    if n > 1:
        known += [field(p, 1, {"x1": "x2", "x2": "-x1"})]
    proj = dict({x: "4*%s*%s" % (t, x) for x in xs}, **{t: "4*%s**2" % t})
    proj["u1"] = "-(%s + %d*%s)*u1" % (" + ".join("%s**2" % x for x in xs), 2 * n, t)
    known += [field(p, 1, proj)]
    non = [field(p, 1, {"x1": "2*%s" % t, "u1": "x1*u1"}), field(p, 1, {"u1": "u1**2"})]
    return (p, 1, [de], ["U(1,%d)" % p], n * (n - 1) // 2 + 2 * n + 4, known, non, 1)


def wave(n):
    p = n + 1
    t = "x%d" % p
    de = "U(1,%d,%d) - " % (p, p) + " - ".join("U(1,%d,%d)" % (j, j) for j in range(1, n + 1))
    xs = ["x%d" % j for j in range(1, p + 1)]
    known = [field(p, 1, {x: "1"}) for x in xs] + [field(p, 1, {"u1": "u1"})]
    known += [field(p, 1, {x: x for x in xs}), field(p, 1, {"x1": t, t: "x1"}),
              field(p, 1, {"x1": "x2", "x2": "-x1"})]
    non = [field(p, 1, {"x1": t, t: "-x1"}), field(p, 1, {"u1": "u1**2"})]
    return (p, 1, [de], ["U(1,%d,%d)" % (p, p)], (n + 2) * (n + 3) // 2 + 1, known, non, 1)


def laplace(n):
    de = " + ".join("U(1,%d,%d)" % (j, j) for j in range(1, n + 1))
    xs = ["x%d" % j for j in range(1, n + 1)]
    known = [field(n, 1, {x: "1"}) for x in xs] + [field(n, 1, {"u1": "u1"})]
    known += [field(n, 1, {x: x for x in xs}), field(n, 1, {"x1": "x2", "x2": "-x1"})]
    non = [field(n, 1, {"x1": "x2", "x2": "x1"}), field(n, 1, {"u1": "u1**2"})]
    return (n, 1, [de], ["U(1,1,1)"], (n + 1) * (n + 2) // 2 + 1, known, non, 1)


def ode(n):
    d = "U(1%s)" % (",1" * n)
    known = ["0,1", "1,0", "u1,0", "0,x1", "x1,0"]
    non = ["u1**2,0", "0,x1**2*u1"]
    return (1, 1, [d], [d], 8 if n == 2 else n + 4, known, non, 0)


SYSTEMS = {}
# Up to nine variables; the test registers the sizes that check quickly.
for k in range(1, 9):
    SYSTEMS["heat%dd" % k] = heat(k)
for k in range(2, 9):
    SYSTEMS["wave%d+1" % k] = wave(k)
for k in range(3, 10):
    SYSTEMS["laplace%d" % k] = laplace(k)
for k in range(2, 13):
    SYSTEMS["ode%d" % k] = ode(k)
# u_tt = u_xx - u (X2 is t): the Poincare algebra of the line and u d/du,
# with the superposition of solutions.
SYSTEMS["kleingordon"] = (2, 1, ["U(1,2,2) - U(1,1,1) + U(1)"], ["U(1,2,2)"], 4,
                          ["0,1,0", "0,0,1", "u1,0,0", "0,x2,x1"], ["0,x1,x2", "0,x1,0"], 1)
# Shallow water h_t + u h_x + h u_x = 0, u_t + u u_x + h_x = 0 (U1 = u,
# U2 = h, X1 = x, X2 = t): the hodograph family with translations, the
# Galilean boost and two scalings among its members.
SYSTEMS["shallow"] = (2, 2, ["U(2,2) + U(1)*U(2,1) + U(2)*U(1,1)", "U(1,2) + U(1)*U(1,1) + U(2,1)"],
                      ["U(2,2)", "U(1,2)"], None,
                      ["0,0,1,0", "0,0,0,1", "1,0,x2,0", "0,0,x1,x2", "u1,2*u2,x1,0"],
                      ["u1,u2,x1,0", "0,0,x2,0"], None)
# Maxwell's equations in vacuum (E = U1..U3, B = U4..U6, t = X4, c = 1):
# the conformal algebra of Minkowski space, the scaling of the fields and
# the duality rotation, 17, with the superposition of solutions.
SYSTEMS["maxwell"] = (4, 6, ["U(1,1) + U(2,2) + U(3,3)", "U(4,1) + U(5,2) + U(6,3)",
                             "U(1,4) - U(6,2) + U(5,3)", "U(2,4) - U(4,3) + U(6,1)",
                             "U(3,4) - U(5,1) + U(4,2)", "U(4,4) + U(3,2) - U(2,3)",
                             "U(5,4) + U(1,3) - U(3,1)", "U(6,4) + U(2,1) - U(1,2)"],
                      ["U(3,3)", "U(6,3)", "U(1,4)", "U(2,4)", "U(3,4)", "U(4,4)", "U(5,4)", "U(6,4)"],
                      17, ["0,0,0,0,0,0,1,0,0,0", "0,0,0,0,0,0,0,0,0,1",
                           "u1,u2,u3,u4,u5,u6,0,0,0,0", "u4,u5,u6,-u1,-u2,-u3,0,0,0,0",
                           "-u1,-u2,-u3,-u4,-u5,-u6,x1,x2,x3,x4"],
                      ["u4,u5,u6,u1,u2,u3,0,0,0,0", "0,0,0,0,0,0,x2,0,0,0"], None)
SYSTEMS["liouville"] = (2, 1, ["U(1,1,2) - #E^U(1)"], ["U(1,1,2)"], None,
                        ["0,1,0", "0,0,1", "-1,x1,0", "-1,0,x2", "-2*x1,x1**2,0"],
                        ["-2,x1,0", "0,x2,0"], 0)


def session(name):
    """A whole session on the system, DOKAI to DONZC."""
    p, q, de, dv = SYSTEMS[name][:4]
    return ("NIND#: %d$ NDEP#: %d$\nDE#: {%s}$\nDV#: {%s}$\nDOKAI();\nDOSOLV()$\n"
            "DOCHECK();\nDOVEC();\nDONZC();\n" % (p, q, ", ".join(de), ", ".join(dv)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/kai-workspace")
    ap.add_argument("--system", action="append")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    if a.list:
        print(" ".join(SYSTEMS))
        return 0
    if not os.path.exists(a.program):
        return sc.SKIP
    sc.SYSTEMS.update(SYSTEMS)
    failed = 0
    for n in a.system or list(SYSTEMS):
        for b in sc.controls(n):
            print("FAIL control %s: %s" % (n, b))
            failed += 1
        problems, out = sc.check_case(a.program, n, "dokai", "DOSOLV", True)
        pc.SYSTEM_OF[n] = n
        pc.run_session = lambda program, name: sc.run_kai(program, session(name), 1200)
        more, out2 = pc.check_example(a.program, n, True)
        # The results file is not written here (presentcheck reloads it
        # for the examples).
        problems += [m for m in more if not m.startswith("the results file")]
        for pr in problems:
            print("FAIL %s: %s" % (n, pr))
        if problems:
            failed += 1
            if a.v:
                print(out[-2000:])
        else:
            print("ok %s" % n)
    print("bigcheck: %d failures" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
