# The calculus benchmarks in SymPy: name, CPU seconds per run, check (for the
# sixth derivative the term count of the expanded result, for the batch of
# integrals how many came back without an Integral). The integrands are
# read from a file in KAI's notation, one a line, and translated. SymPy
# keeps a cache of results, so it is cleared before every run.
#   python3 calculus.py MIN-SECONDS INTEGRANDS-FILE [TASK...]
import sys, time
import sympy
from sympy.core.cache import clear_cache

x = sympy.symbols("x")


def translate(s):
    s = s.lower().replace("#e", "E").replace("^", "**").replace("ln(", "log(")
    return sympy.sympify(s, locals={"x": x, "E": sympy.E})


least = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
integrands = [translate(line) for line in open(sys.argv[2]) if line.strip()]


def batch():
    return sum(0 if sympy.integrate(f, x).has(sympy.Integral) else 1 for f in integrands)


tasks = [
    ("dif6", lambda: sympy.diff(sympy.sin(x**2) * sympy.exp(x), x, 6),
     lambda v: len(sympy.Add.make_args(sympy.expand(v)))),
    ("int20", batch, lambda v: v),
]
only = sys.argv[3:]
for name, fn, check in tasks:
    if only and name not in only:
        continue
    runs, spent = 0, 0.0
    while spent < least or runs < 1:
        clear_cache()
        start = time.process_time()
        value = fn()
        spent += time.process_time() - start
        runs += 1
    print(name, "%.6f" % (spent / runs), check(value))
