#!/usr/bin/env python3
"""The ODE set of tests/algebra/odecheck.py beside SymPy's dsolve and Maxima's
ode2: how many each solves and how long the whole set takes.

KAI's count is the checked count of odecheck.py (every solution substituted
back); its time is the set solved in one process, repeated for at least half
a second, by the CPU time of the process less that of a run that solves
nothing. SymPy (by its CPU-time clock) counts an answer without an
unevaluated Integral as solved (each
equation gets --limit seconds, a timeout counts as not solved and its time
is counted in full); Maxima counts an answer other than false (one process per equation;
one that stops to ask a question counts as not solved and its time is
left out; its CPU-time clock). The peers'
answers are not checked, and they do not solve the same equations, which is
why bench/run has no row of this. Times are milliseconds for the whole set.
  bench/solve.py [PATH-TO-KAI] [--limit S]
"""
import argparse
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
sys.path.insert(0, os.path.join(root, "tests", "algebra"))
from odecheck import ODES  # noqa: E402


def kai_run(kai, least):
    lines = ["BELL: FALSE$", "LINELENGTH: FALSE$", "DEPENDS(Y(X))$"]
    for n, (_, _, text) in enumerate(ODES, 1):
        lines.append("E%d: %s$" % (n, text))
    body = ", ".join("SOLVE(E%d, Y)" % n for n in range(1, len(ODES) + 1))
    lines.append("FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, %s, N: N - 1 ENDLOOP ENDFUN$" % body)

    def cpu_of(text):
        """The CPU seconds of one KAI run of the text, and its output."""
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        with tempfile.TemporaryDirectory() as scratch:
            out = subprocess.run([kai], input=text, capture_output=True, text=True, cwd=scratch).stdout
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime, out
    base, _ = cpu_of("\n".join(lines + ["SYSTEM();"]) + "\n")
    n = 1
    while True:
        spent, out = cpu_of("\n".join(lines + ["REP(%d)$" % n, "'DONE#&", "SYSTEM();"]) + "\n")
        if "DONE#" not in out:
            return None
        if spent - base >= least:
            return (spent - base) * 1000.0 / n
        n *= 2


def kai_count(kai):
    out = subprocess.run([sys.executable, os.path.join(root, "tests", "algebra", "odecheck.py"), kai,
                          "--min-solved", "0"], capture_output=True, text=True).stdout
    m = re.search(r"(\d+) of (\d+) equations solved, (\d+) with", out)
    return (int(m.group(1)), int(m.group(3))) if m else (None, None)


def sympy_text(text):
    t = text.replace("#E", "E").replace("^", "**")
    t = re.sub(r"DIF\(Y, X, (\d)\)", r"Derivative(y(x), x, \1)", t)
    t = t.replace("DIF(Y, X)", "Derivative(y(x), x)")
    t = re.sub(r"\bY\b", "y(x)", t)
    t = re.sub(r"\bX\b", "x", t)
    for a, b in (("COS", "cos"), ("SIN", "sin"), ("LN", "log")):
        t = t.replace(a + "(", b + "(")
    return t


class Timeout(Exception):
    pass


def sympy_run(limit):
    try:
        import sympy as S
    except ImportError:
        return None, None
    x = S.Symbol("x")
    y = S.Function("y")
    env = {"x": x, "y": y, "E": S.E, "Derivative": S.Derivative, "cos": S.cos, "sin": S.sin,
           "log": S.log}

    def alarm(*_):
        raise Timeout()
    signal.signal(signal.SIGALRM, alarm)
    solved = 0
    total = 0.0
    for _, _, text in ODES:
        eq = eval(sympy_text(text), env)
        t0 = time.process_time()
        ok = False
        signal.alarm(limit)
        try:
            r = S.dsolve(eq, y(x))
            ok = not (r.has(S.Integral) if not isinstance(r, list) else any(s.has(S.Integral) for s in r))
        except Timeout:
            pass
        except Exception:
            pass
        finally:
            signal.alarm(0)
        total += time.process_time() - t0
        solved += ok
    return solved, total * 1000


def maxima_text(text):
    t = text.replace("#E", "%e")
    t = re.sub(r"DIF\(Y, X, (\d)\)", r"'diff(y, x, \1)", t)
    t = t.replace("DIF(Y, X)", "'diff(y, x)")
    for a, b in (("COS", "cos"), ("SIN", "sin"), ("LN", "log")):
        t = t.replace(a + "(", b + "(")
    return t.replace("Y", "y").replace("X", "x")


def maxima_run(limit):
    """One Maxima process per equation (ode2 may stop to ask a question,
    which a closed input ends), timed inside by elapsed_run_time."""
    if not shutil.which("maxima"):
        return None, None, 0
    solved = stuck = 0
    total = 0.0
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "ode.mac")
        for _, _, text in ODES:
            with open(path, "w") as f:
                f.write("display2d: false$\nt0: elapsed_run_time()$\n"
                        "r: errcatch(ode2(%s = 0, y, x))$\n"
                        'print("ROW", if r # [] and r # [false] then 1 else 0, '
                        "float(elapsed_run_time() - t0))$\n" % maxima_text(text))
            try:
                out = subprocess.run(["maxima", "--very-quiet", "--batch=" + path], capture_output=True,
                                     text=True, timeout=limit + 10, stdin=subprocess.DEVNULL).stdout
            except subprocess.TimeoutExpired:
                stuck += 1
                continue
            m = re.search(r"ROW (\d+) ([0-9.eE+-]+)", out)
            if m:
                solved += int(m.group(1))
                total += float(m.group(2))
    return solved, total * 1000, stuck


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("kai", nargs="?", default=os.path.join(root, "build", "kai"))
    ap.add_argument("--limit", type=int, default=20)
    ap.add_argument("--seconds", type=float, default=0.5)
    args = ap.parse_args()
    kai = os.path.abspath(args.kai)
    kms = kai_run(kai, args.seconds)
    kn, wrong = kai_count(kai)
    sn, sms = sympy_run(args.limit)
    mn, mms, mstuck = maxima_run(args.limit)

    def f(v, fmt):
        return "-" if v is None else fmt % v

    def ratio(a, b):
        return "-" if a is None or not b else "%.3f" % (a / b)
    print("%d equations; times in ms for the whole set" % len(ODES))
    print("%-8s %8s %12s %8s" % ("system", "solved", "time (ms)", "kai/it"))
    print("%-8s %8s %12s %8s" % ("kai", f(kn, "%d"), f(kms, "%.1f"), "1"))
    print("%-8s %8s %12s %8s" % ("sympy", f(sn, "%d"), f(sms, "%.1f"), ratio(kms, sms)))
    print("%-8s %8s %12s %8s" % ("maxima", f(mn, "%d"), f(mms, "%.1f"), ratio(kms, mms)))
    if mstuck:
        print("maxima: %d equations stopped to ask a question; not solved, their time left out" % mstuck)
    if wrong:
        print("kai: %d equations with a solution that does not check" % wrong)


if __name__ == "__main__":
    main()
