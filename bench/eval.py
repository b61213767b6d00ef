# The evaluator benchmarks' algorithms in python3: name, CPU seconds per run, result.
import sys, time
sys.setrecursionlimit(10000)

def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)

def tak(x, y, z):
    if not y < x:
        return z
    return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))

def count():
    i = 0
    while i != 5000000:
        i = i + 1
    return i

def makelist(n):
    l = None
    while n != 0:
        l = (n, l)
        n = n - 1
    return l

def repeat():
    k = 0
    while k != 2000:
        makelist(1000)
        k = k + 1
    return k

tasks = [("fib30", lambda: fib(30)), ("tak", lambda: tak(24, 16, 8)),
         ("loop5m", count), ("list1000x2000", repeat)]
for name, fn in tasks:
    if len(sys.argv) > 1 and sys.argv[1] != name:
        continue
    # The process's CPU time, the task repeated for at least half a second:
    # seconds per run.
    runs, start = 0, time.process_time()
    while True:
        v = fn()
        runs += 1
        secs = time.process_time() - start
        if secs >= 0.5:
            break
    print(name, "%.4f" % (secs / runs), v)
