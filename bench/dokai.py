#!/usr/bin/env python3
"""The determining equations of the classical systems in SymPy, for scale
beside DOKAI: the prolonged generator applied to the equation, the solved
derivative replaced, the result split into the coefficients of the
monomials in the remaining derivatives (no pruning, no normalization).
Prints "name CPU-seconds-per-run equations" for each system.
   dokai.py [SECONDS] [SYSTEM...]"""
import itertools
import sys
import time

import sympy as sp


def jet(u, xs, order):
    """{multi-index (sorted tuple of variable positions): jet symbol}"""
    out = {(): u}
    for k in range(1, order + 1):
        for idx in itertools.combinations_with_replacement(range(len(xs)), k):
            out[idx] = sp.Symbol("u_" + "".join(str(i + 1) for i in idx))
    return out


def determining(xs, order, lhs, solved):
    u = sp.Symbol("u")
    J = jet(u, xs, order + 1)
    args = list(xs) + [u]
    xi = [sp.Function("xi%d" % (i + 1))(*args) for i in range(len(xs))]
    eta = sp.Function("eta")(*args)

    def total(f, i):
        r = sp.diff(f, xs[i])
        for idx, s in J.items():
            if len(idx) <= order:
                r += J[tuple(sorted(idx + (i,)))] * sp.diff(f, s)
        return r
    zeta = {(): eta}
    for k in range(1, order + 1):
        for idx in itertools.combinations_with_replacement(range(len(xs)), k):
            prev = zeta[idx[:-1]]
            i = idx[-1]
            zeta[idx] = total(prev, i) - sum(J[tuple(sorted(idx[:-1] + (j,)))] * total(xi[j], i)
                                             for j in range(len(xs)))
    e = lhs(J)
    pr = sum(sp.diff(e, xs[i]) * xi[i] for i in range(len(xs))) + \
        sum(sp.diff(e, J[idx]) * zeta[idx] for idx in zeta)
    s = J[solved]
    rhs = sp.solve(e, s)[0]
    pr = sp.expand(pr.subs(s, rhs))
    free = [J[idx] for idx in J if idx and idx != solved]
    return [c for c in sp.Poly(pr, *free).coeffs() if c != 0]


X1, X2 = sp.symbols("X1 X2")
SYSTEMS = [
    ("heat", [X1, X2], 2, lambda J: J[(1,)] - J[(0, 0)], (1,)),
    ("burgers", [X1, X2], 2, lambda J: J[(1,)] + J[()] * J[(0,)] - J[(0, 0)], (1,)),
    ("kdv", [X1, X2], 3, lambda J: J[(1,)] + J[()] * J[(0,)] + J[(0, 0, 0)], (1,)),
    ("wave", [X1, X2], 2, lambda J: J[(1, 1)] - J[(0, 0)], (1, 1)),
    ("particle", [X1], 2, lambda J: J[(0, 0)], (0, 0)),
]

least = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
only = sys.argv[2:]
for name, xs, order, lhs, solved in SYSTEMS:
    if only and name not in only:
        continue
    n, t0 = 0, time.process_time()
    while n < 3 or time.process_time() - t0 < least:
        eqs = determining(xs, order, lhs, solved)
        n += 1
    print(name, (time.process_time() - t0) / n, len(eqs))
