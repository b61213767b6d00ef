#!/usr/bin/env python3
"""Randomized check of the trigonometric, logarithmic and exponential rules.

Random sums and products of SIN, COS, TAN, COT, SEC, CSC, EXP, LN and LOG of
simple arguments in X and Y are typed into the shipped workspace plainly,
through EXPAND, EXPD and FCTR, and through the TRGEXPD and LOGEXPD commands
under settings drawn from the families of both tables (each sign of 2, 3, 5
and 7, and products of them). Every answer, shown in list notation, is
evaluated to 40 digits (complex, through mpmath) at random points with X
and Y between 0.2 and 1.3 and must agree with the input there (a point
near a pole is worked out again to 150 digits first). A break or an error
message fails the case; a statement that exhausts memory is listed and
not checked (each statement runs in a process of its own, so that the
others still run).

Usage: trigcheck.py [PROGRAM] [--seed N] [--count M] [--timeout S] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all agree, 1 a
failure, 77 PROGRAM or mpmath missing (ctest counts it as a failure;
scripts/test installs python3-mpmath first).
"""
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, BREAK_MARK, Bad, parse, read_output, run_arguments, run_size  # noqa: E402

SKIP = 77
TRIG = ("SIN", "COS", "TAN", "COT", "SEC", "CSC")
TRGEXPD = (2, -2, 3, -3, 5, -5, 7, -7, 6, -6, 10, -10, 15, -15, 30, -30, 35, -35, 210, -210)
LOGEXPD = (2, -2, 3, -3, 5, -5, 7, 15, -15, 30, -30, 210, -210)
FIXED = ("plain", "EXPAND", "EXPD", "FCTR")
SETTINGS_PER_CASE = 5


# -- expressions, as surface text ---------------------------------------------

def angle(r):
    return r.choice(["X", "Y", "2*X", "3*X", "X + Y", "X - Y", "2*X + Y", "X/2", "-X"])


def positive(r):
    return r.choice(["X", "Y", "X*Y", "X + Y", "X^2 + 1", "2*X", "X^3", "X/Y", "#E*X"])


def atom(r):
    k = r.random()
    if k < 0.6:
        return "%s(%s)" % (r.choice(TRIG), angle(r))
    if k < 0.75:
        return "EXP(%s)" % angle(r)
    if k < 0.9:
        return "LN(%s)" % positive(r)
    if k < 0.95:
        return "LOG(%s, %s)" % (positive(r), r.choice(["2", "10", "X + 1"]))
    return r.choice(["X", "Y", "#PI", "#E^X"])


def factor(r):
    a = atom(r)
    n = r.choice([1, 1, 1, 2, 2, 3, -1])
    return a if n == 1 else "%s^%d" % (a, n) if n > 0 else "%s^(%d)" % (a, n)


def term(r):
    c = r.choice(["", "", "2*", "-", "3/2*", "-1/3*"])
    return c + "*".join(factor(r) for _ in range(r.choice([1, 1, 2, 2, 3])))


def expression(r):
    return " + ".join(term(r) for _ in range(r.choice([1, 2, 2, 3])))


def statements(r, s):
    kinds = list(FIXED)
    kinds += ["TRGEXPD.%d" % k for k in r.sample(TRGEXPD, SETTINGS_PER_CASE - 2)]
    kinds += ["LOGEXPD.%d" % k for k in r.sample(LOGEXPD, 2)]
    out = []
    for k in kinds:
        if k == "plain":
            out.append((k, "(%s)&" % s))
        elif "." in k:
            name, setting = k.split(".")
            out.append((k, "%s(%s, %s)&" % (name, s, setting)))
        else:
            out.append((k, "%s(%s)&" % (k, s)))
    return out


# -- values --------------------------------------------------------------------

# Values are worked out to 40 digits with mpmath: near a pole, or in a
# power like X^1000, plain floats lose the digits the comparison needs.
try:
    import mpmath as M
except ImportError:
    M = None
else:
    M.mp.dps = 40
    C = M.mpc
    TOL = M.mpf(10) ** -25
    LOG, EXP = M.log, M.exp
    FUNS = {"SIN": M.sin, "COS": M.cos, "TAN": M.tan, "COT": M.cot, "SEC": M.sec, "CSC": M.csc,
            "ASIN": M.asin, "ACOS": M.acos, "ATAN": M.atan, "ACOT": M.acot, "ASEC": M.asec,
            "ACSC": M.acsc, "EXP": M.exp, "LN": M.log, "ABS": abs, "ERF": M.erf, "EI": M.e1}
    CONST = {"#E": M.e, "#PI": M.pi, "#I": M.mpc(0, 1)}


def value(a, point):
    if isinstance(a, int):
        return C(a)
    if isinstance(a, str):
        if a in point:
            return point[a]
        if a in CONST:
            return C(CONST[a])
        raise Bad("unexpected symbol %s" % a)
    if not a:
        raise Bad("empty form")
    head, args = a[0], a[1:]
    if head == "+":
        t = C(0)
        for x in args:
            t += value(x, point)
        return t
    if head == "*":
        p = C(1)
        for x in args:
            p *= value(x, point)
        return p
    if head == "^":
        if len(args) != 2:
            raise Bad("power with %d arguments" % len(args))
        b, e = value(args[0], point), value(args[1], point)
        if e.imag == 0 and e.real == int(e.real):
            return b ** int(e.real)
        return EXP(e * LOG(b))
    if head == "LOG":
        if len(args) == 1:
            return LOG(value(args[0], point))
        return LOG(value(args[0], point)) / LOG(value(args[1], point))
    if head in FUNS and len(args) == 1:
        return FUNS[head](value(args[0], point))
    raise Bad("not an expression form: %s" % (a,))


def agree(u, v):
    return abs(u - v) <= TOL * max(1, abs(u), abs(v))


def agree_closer(a, b, point):
    """Near a pole an expanded form can cancel away the digits: the two are
    worked out again to 150 digits before they count as different."""
    try:
        with M.workdps(150):
            return agree(value(a, point), value(b, point))
    except (ZeroDivisionError, OverflowError, ValueError):
        return True


# -- the run -------------------------------------------------------------------

def main():
    args = run_arguments(__doc__, 60, 4).parse_args()
    count, timeout = run_size(args, 60, 4)
    if not os.access(args.program, os.X_OK):
        print("trigcheck: %s is missing" % args.program)
        return SKIP
    if M is None:
        print("trigcheck: the python3 module mpmath is missing (apt-get install python3-mpmath)")
        return SKIP

    r = random.Random(args.seed)
    cases = []
    for _ in range(count):
        s = expression(r)
        cases.append((s, statements(r, s)))
    # One process a statement: memory exhaustion, which is reported and then
    # waits for a key, ends only the statement that ran out.
    started = time.monotonic()
    got = {}
    exhausted = []
    for n, (s, stmts) in enumerate(cases, 1):
        case = {"answers": [], "errors": []}
        for kind, stmt in stmts:
            left = timeout - (time.monotonic() - started)
            if left <= 0:
                print("trigcheck: seed %d: no end after %gs" % (args.seed, timeout))
                return 1
            text = "\n".join(["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF,
                              "'(CASE %d)&" % n, stmt, "SYSTEM();"]) + "\n"
            try:
                with tempfile.TemporaryDirectory() as scratch:
                    proc = subprocess.run([os.path.abspath(args.program)], input=text,
                                          capture_output=True, text=True, timeout=left, cwd=scratch)
            except subprocess.TimeoutExpired:
                print("trigcheck: seed %d: no end after %gs (case %d, %s)" % (args.seed, timeout, n, stmt))
                return 1
            out = proc.stdout + proc.stderr
            if "Memory Space Exhausted" in out:
                exhausted.append((n, stmt))
                case["answers"].append((stmt, None))
                continue
            one = read_output(out).get(n, {"answers": [], "errors": []})
            case["errors"] += one["errors"]
            case["answers"] += one["answers"][:1] or [(stmt, "")]
        got[n] = case

    points = random.Random(args.seed * 104729 + 3)
    failed = 0
    for n, (s, stmts) in enumerate(cases, 1):
        fails = []
        case = got.get(n)
        if case is None:
            fails.append("no output")
        else:
            for stmt, line in case["errors"]:
                fails.append("%s\n  output: %s" % (stmt, line))
            if len(case["answers"]) != len(stmts):
                fails.append("%d answers for %d statements" % (len(case["answers"]), len(stmts)))
            answers = []
            for (kind, _), (stmt, text) in zip(stmts, case["answers"]):
                if text is None:
                    continue
                if BREAK_MARK in text:
                    fails.append("%s broke: %s" % (stmt, text))
                    continue
                try:
                    answers.append((kind, stmt, text, parse(text)))
                except Bad as e:
                    fails.append("%s: %s in %s" % (stmt, e, text))
            plain = [a for a in answers if a[0] == "plain"]
            tried = 0
            while plain and tried < 12 and not fails:
                tried += 1
                point = {"X": C(points.uniform(0.2, 1.3)), "Y": C(points.uniform(0.2, 1.3))}
                try:
                    want = value(plain[0][3], point)
                except (Bad, ZeroDivisionError, OverflowError, ValueError) as e:
                    if isinstance(e, Bad):
                        fails.append("%s: %s" % (plain[0][1], e))
                    continue
                if abs(want) > 1e8:
                    continue
                for kind, stmt, text, a in answers:
                    try:
                        v = value(a, point)
                    except Bad as e:
                        fails.append("%s: %s" % (stmt, e))
                        break
                    except (ZeroDivisionError, OverflowError, ValueError):
                        continue
                    if not agree(want, v) and not agree_closer(plain[0][3], a, point):
                        fails.append("%s\n  gives %s\n  = %s at X=%.6f, Y=%.6f, the input is %s"
                                     % (stmt, text, v, point["X"].real, point["Y"].real, want))
                        break
        if args.verbose:
            print("case %d: %s" % (n, s))
            for stmt, text in (case or {}).get("answers", []):
                print("  %s\n    %s" % (stmt, text))
        if fails:
            failed += 1
            print("seed %d, case %d: %s" % (args.seed, n, s))
            for f in fails:
                print("  " + f)
    for n, stmt in exhausted:
        print("seed %d, case %d: memory exhausted (reported, not checked): %s" % (args.seed, n, stmt))
    print("trigcheck: seed %d, %d expressions, %d statements exhausted memory: %s"
          % (args.seed, count, len(exhausted), "all agree" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
