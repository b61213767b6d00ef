# The algebra benchmarks in SymPy: name, CPU seconds per run, check (the
# term count of the result, expanded where it is not a sum already). The
# inputs of PGCD are expanded beforehand, outside the timing; G5, G9 and G3
# are the gcds of the bivariate and trivariate pairs, in KAI's notation.
# SymPy keeps a cache of results, so it is cleared before every run.
#   python3 algebra.py MIN-SECONDS G5 G9 G3 [TASK...]
import sys, time
import sympy
from sympy.core.cache import clear_cache

x, y, z = sympy.symbols("x y z")
p_gcd_a = sympy.expand((x + 1)**3 * (x - 2)**2 * (x + 3))
p_gcd_b = sympy.expand((x + 1)**2 * (x - 2) * (x - 5)**2)
g5, g9, g3 = (sympy.sympify(a.lower().replace("^", "**")) for a in sys.argv[2:5])
a5 = sympy.expand(g5 * (x**3 + x*y**2 - 2*y**3 + x - 1))
b5 = sympy.expand(g5 * (2*x**2*y - x*y**2 + y**3 + 3*y + 5))
a9 = sympy.expand(g9 * (x**5 - x**3*y**2 + 2*x*y**4 + y**5 - 3*x**2 + 1))
b9 = sympy.expand(g9 * (x**4*y + 3*x**2*y**3 - y**5 + x*y - 2*x + 4))
a3 = sympy.expand(g3 * (x**2*y**2*z + x*z**4 - y**3*z**2 + 2*x*y + z + 5))
b3 = sympy.expand(g3 * (x**4*y + y*z**4 + 3*x**2*z**3 - x*y*z + 2*y - 3))

def nterms(e):
    return len(sympy.Add.make_args(sympy.expand(e)))

tasks = [
    ("expand", lambda: sympy.expand((x + y + z + 1)**10)),
    ("expand20", lambda: sympy.expand((x + y + z + 1)**20)),
    ("pgcd", lambda: sympy.gcd(p_gcd_a, p_gcd_b)),
    ("pgcd5", lambda: sympy.gcd(a5, b5)),
    ("pgcd9", lambda: sympy.gcd(a9, b9)),
    ("pgcd3v", lambda: sympy.gcd(a3, b3)),
    ("trig", lambda: sympy.expand((sympy.sin(x) + sympy.cos(y) + sympy.sin(2*x))
                                  * (sympy.cos(x) + sympy.sin(y) + sympy.cos(2*y)), trig=True)),
]
least = float(sys.argv[1])
only = sys.argv[5:]
for name, fn in tasks:
    if only and name not in only:
        continue
    runs, spent = 0, 0.0
    while spent < least or runs < 3:
        clear_cache()
        start = time.process_time()
        value = fn()
        spent += time.process_time() - start
        runs += 1
    print(name, "%.6f" % (spent / runs), nterms(value))
