# The algebra benchmarks in SymPy: name, CPU seconds per run, check (the term
# count of the result, expanded where it is not a sum already). The inputs
# of PGCD are expanded beforehand, outside the timing. SymPy keeps
# a cache of results, so it is cleared before every run.
#   python3 algebra.py [MIN-SECONDS] [TASK...]
import sys, time
import sympy
from sympy.core.cache import clear_cache

x, y, z = sympy.symbols("x y z")
p_gcd_a = sympy.expand((x + 1)**3 * (x - 2)**2 * (x + 3))
p_gcd_b = sympy.expand((x + 1)**2 * (x - 2) * (x - 5)**2)
# in two and three variables: (a, b) for the total degrees 5 and 9
p_gcd2 = {
    5: (sympy.expand((x + y + 1)**2 * (x - y + 2) * (3*x*y + y**2 + 1)),
        sympy.expand((x + y + 1)**2 * (x + 2*y - 3) * (x**2 - y + 2))),
    9: (sympy.expand((x + y + 1)**4 * (x - y + 2)**3 * (x*y + 3)),
        sympy.expand((x + y + 1)**4 * (x + 2*y - 3)**2 * (x**2 - y + 2) * (y + 1))),
}
p_gcd3 = (sympy.expand((x + y + z + 1)**3 * (x - y + 2*z)**3 * (x*y*z + 3)),
          sympy.expand((x + y + z + 1)**3 * (x + y - z + 2)**4 * (x*z - y + 1)))

def nterms(e):
    return len(sympy.Add.make_args(sympy.expand(e)))

tasks = [
    ("expand", lambda: sympy.expand((x + y + z + 1)**10)),
    ("expand20", lambda: sympy.expand((x + y + z + 1)**20)),
    ("pgcd", lambda: sympy.gcd(p_gcd_a, p_gcd_b)),
    ("pgcd2d5", lambda: sympy.gcd(*p_gcd2[5])),
    ("pgcd2d9", lambda: sympy.gcd(*p_gcd2[9])),
    ("pgcd3d9", lambda: sympy.gcd(*p_gcd3)),
    ("trig", lambda: sympy.expand((sympy.sin(x) + sympy.cos(y) + sympy.sin(2*x))
                                  * (sympy.cos(x) + sympy.sin(y) + sympy.cos(2*y)), trig=True)),
]
least = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
only = sys.argv[2:]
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
