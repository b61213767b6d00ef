#!/usr/bin/env python3
"""Check of the definite integrals INT(f, X, A, B).

A table of integrands and limits goes through the shipped workspace in one
batch run, the answers read back in list notation.
- Where KAI gives a value, it must agree, to 15 digits, with mpmath's
  quadrature of the integrand over the interval (an answer with a symbolic
  limit A is compared at A = 13/10).
- Where the antiderivative has a pole or a logarithm of 0 in the interval
  (or KAI cannot show that it has none), the integral must stay as the form
  (INT f X A B). For the positive integrands among these, the antiderivative
  KAI finds, F(B) - F(A), is negative: evaluating it there would be wrong,
  which is what the refusal is for.
Before the run the comparison is shown to fail on a wrong value. In
collector stress mode (KAI_GC_STRESS set) a few cases run, those that
reach the sign tests of the interval.

Usage: defintcheck.py [PROGRAM]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all agree, 1 a
failure, 77 PROGRAM or mpmath missing (ctest counts it as a failure;
scripts/test installs python3-mpmath first).
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck import BREAK_DEF, Bad, parse, read_output  # noqa: E402
from trigcheck import C, M, value  # noqa: E402

SKIP = 77
A = "13/10"

# (integrand as typed, A, B, the integrand for mpmath)
VALUES = [
    ("X^2", "0", "1", lambda x: x ** 2),
    ("X^3 - 2*X", "-1", "2", lambda x: x ** 3 - 2 * x),
    ("SIN(X)", "0", "#PI", M.sin),
    ("SIN(X)^2", "0", "#PI", lambda x: M.sin(x) ** 2),
    ("X*COS(X^2)", "0", "2", lambda x: x * M.cos(x ** 2)),
    ("#E^X", "0", "1", M.exp),
    ("X*#E^X", "1", "0", lambda x: x * M.exp(x)),
    ("#E^(-X^2)", "0", "1", lambda x: M.exp(-x ** 2)),
    ("1/X", "1", "2", lambda x: 1 / x),
    ("1/X", "-2", "-1", lambda x: 1 / x),
    ("1/(X - 2)^2", "3", "4", lambda x: 1 / (x - 2) ** 2),
    ("1/(X^2 - 1)", "2", "3", lambda x: 1 / (x ** 2 - 1)),
    ("1/(X*(X + 1))", "1", "3", lambda x: 1 / (x * (x + 1))),
    ("X/(X^2 + 1)", "-1", "2", lambda x: x / (x ** 2 + 1)),
    ("1/(1 + X^2)", "0", "1", lambda x: 1 / (1 + x ** 2)),
    ("1/(X^2 + 2*X + 5)", "-1", "3", lambda x: 1 / (x ** 2 + 2 * x + 5)),
    ("ATAN(X)", "0", "1", M.atan),
    ("LN(X)", "1", "2", M.log),
    ("SQRT(X)", "0", "1", M.sqrt),
    ("1/SQRT(X)", "0", "4", lambda x: 1 / M.sqrt(x)),
    ("1/SQRT(1 - X^2)", "0", "1", lambda x: 1 / M.sqrt(1 - x ** 2)),
    ("X^2", "0", "A", lambda x: x ** 2),
]
# (integrand, A, B, positive on the interval): the integral must stay.
LEFT = [
    ("1/X", "-1", "1", False),
    ("1/(X - 2)^2", "0", "3", True),
    ("1/(X^2 - 1)", "0", "3", False),
    ("SEC(X)^2", "0", "2", True),
    ("1/X", "1", "A", False),
    ("TAN(X)", "0", "1", False),
]
# The cases run in collector stress mode.
STRESS = ("1/(X^2 - 1)", "SQRT(X)", "X/(X^2 + 1)")


def limit(text):
    return value(parse_limit(text), {"A": C(M.mpf(13) / 10)})


def parse_limit(text):
    return {"#PI": "#PI", "A": "A"}.get(text) or int(text)


def run(program, statements):
    lines = ["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF]
    for n, s in enumerate(statements, 1):
        lines += ["'(CASE %d)&" % n, s]
    lines.append("SYSTEM();")
    with tempfile.TemporaryDirectory() as scratch:
        proc = subprocess.run([os.path.abspath(program)], input="\n".join(lines) + "\n",
                              capture_output=True, text=True, timeout=600, cwd=scratch)
    cases = read_output(proc.stdout + proc.stderr)
    out = []
    for n in range(1, len(statements) + 1):
        case = cases.get(n, {"answers": [], "errors": []})
        answer = case["answers"][0][1] if case["answers"] else None
        out.append((answer, [line for _, line in case["errors"]]))
    return out


def quad(f, a, b):
    return M.quad(lambda x: f(x), [a.real, b.real])


def agrees(answer, f, a, b):
    """None when the answer is the integral of f from a to b, else why not."""
    try:
        got = value(parse(answer), {"A": C(M.mpf(13) / 10)})
    except (Bad, ZeroDivisionError, ValueError) as e:
        return "cannot evaluate %s: %s" % (answer, e)
    want = quad(f, a, b)
    # quadrature near an end where the integrand is infinite keeps 15 digits
    if abs(got - want) <= M.mpf(10) ** -15 * max(1, abs(want)):
        return None
    return "%s is %s, the quadrature %s" % (answer, M.nstr(got, 15), M.nstr(want, 15))


def controls():
    """The comparison must see a wrong value: 1/3 is not the integral of X^2
    from 0 to 1.001, nor 1 + #E that of #E^X from 0 to 1."""
    if agrees("(^ 3 -1)", lambda x: x ** 2, C(0), C(M.mpf("1.001"))) is None:
        return "a wrong value passed the comparison"
    if agrees("(+ 1 #E)", M.exp, C(0), C(1)) is None:
        return "a wrong value passed the comparison"
    if agrees("(^ 3 -1)", lambda x: x ** 2, C(0), C(1)) is not None:
        return "a right value failed the comparison"
    return None


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/kai-workspace"
    if not os.access(program, os.X_OK):
        print("defintcheck: %s is missing" % program)
        return SKIP
    if M is None:
        print("defintcheck: the python3 module mpmath is missing (apt-get install python3-mpmath)")
        return SKIP
    fault = controls()
    if fault:
        print("defintcheck: " + fault)
        return 1
    global VALUES, LEFT
    if os.environ.get("KAI_GC_STRESS"):
        # every allocation collects there: the cases that reach the sign tests
        VALUES = [c for c in VALUES if c[0] in STRESS]
        LEFT = [c for c in LEFT if c[0] in STRESS]
    statements = ["INT(%s, X, %s, %s)&" % (f, a, b) for f, a, b, _ in VALUES]
    statements += ["INT(%s, X, %s, %s)&" % (f, a, b) for f, a, b, _ in LEFT]
    statements += ["INT(%s, X)&" % f for f, _, _, _ in LEFT]
    answers = run(program, statements)
    faults = []
    for (f, a, b, g), (answer, errors) in zip(VALUES, answers):
        if errors or answer is None:
            faults.append("INT(%s, X, %s, %s): %s" % (f, a, b, errors or "no answer"))
        elif "INT" in answer:
            faults.append("INT(%s, X, %s, %s) stays: %s" % (f, a, b, answer))
        else:
            why = agrees(answer, g, limit(a), limit(b))
            if why:
                faults.append("INT(%s, X, %s, %s): %s" % (f, a, b, why))
    left = answers[len(VALUES):len(VALUES) + len(LEFT)]
    antiderivatives = answers[len(VALUES) + len(LEFT):]
    for (f, a, b, positive), (answer, errors), (anti, _) in zip(LEFT, left, antiderivatives):
        if errors or answer is None or not answer.startswith("(INT "):
            faults.append("INT(%s, X, %s, %s) should stay, gives %s %s" % (f, a, b, answer, errors))
        elif positive:
            # F(B) - F(A) across the pole is negative for a positive integrand
            F = parse(anti)
            naive = value(F, {"X": limit(b)}) - value(F, {"X": limit(a)})
            if not naive.real < 0:
                faults.append("INT(%s, X): F(%s) - F(%s) = %s, expected a negative value" %
                              (f, b, a, M.nstr(naive, 10)))
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        return 1
    print("defintcheck: %d values agree with the quadrature, %d integrals rightly left" %
          (len(VALUES), len(LEFT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
