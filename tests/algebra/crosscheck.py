#!/usr/bin/env python3
"""Randomized cross-check of the algebra library against exact arithmetic.

Random polynomial and rational expressions in X, Y and Z are typed into the
shipped workspace, each one plainly and through EXPAND, EXPD and FCTR
(also FCTR of EXPAND, and EXPAND and EXPD of FCTR), with every value shown
in list notation. The answers are
read back and checked three ways:
  - value: the input and every answer, evaluated with exact fractions at
    random rational points, agree (a point where a denominator vanishes is
    skipped);
  - form: every answer is canonical (sums and products flat, no like terms,
    terms and factors in the structural order, numbers reduced);
  - shape: EXPAND and EXPD leave sums only where they belong (the terms
    of the result, denominators and, for EXPD, one numerator; no sum in a
    denominator for a polynomial); FCTR leaves no sum with a numeric
    content or a common factor other than a sum. A denominator factor may
    stand beside a denominator sum after EXPAND: a factor that reaches a
    term while a sum is distributed is multiplied in with the distributing
    flags off, so it is not taken into the sum.
A break or an error message in the output fails the case it belongs to.

All statements of a run go through one pipe to one process. BREAK is
replaced for the run by one that prints the error and aborts the
statement, so that an error cannot eat the statements after it.

Usage: crosscheck.py [PROGRAM] [--seed N] [--count M] [--timeout S]
                     [--replay OUTPUT] [--dump INPUT] [-v]
PROGRAM defaults to build/kai-workspace. Exit status: 0 all agree, 1 a
failure, 77 PROGRAM missing (ctest counts it as a failure).
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

SKIP = 77
VARS = ("X", "Y", "Z")
# The symbols an answer may hold; their creation order is asked for first.
SYMBOLS = VARS + ("+", "*", "^")
# How each expression is put to the workspace: plainly, or through a chain
# of commands (FCTR.EXPAND is FCTR(EXPAND(...))). The factored forms give
# EXPAND and EXPD something to multiply out: the plain value already is.
KINDS = ("plain", "EXPAND", "EXPD", "FCTR", "FCTR.EXPAND", "EXPAND.FCTR", "EXPD.FCTR")
BREAK_MARK = "*BREAK*"
# The replacement BREAK: show what broke, then abort the statement.
BREAK_DEF = ("PUTD('BREAK, '(FUNCTION (OBJ MSG) (NEWLINE) (PRINT (' \"%s\")) "
             "(SPACES 1) (PRINT OBJ) (SPACES 1) (PRINT MSG) (NEWLINE) "
             "(THROW FALSE OBJ)))$" % BREAK_MARK)
# Largest term count an expansion of a generated expression may reach.
MAX_TERMS = 48


# -- expressions --------------------------------------------------------------
# A node is ("num", Fraction, text), ("var", name), ("add", [..]),
# ("sub", a, b), ("neg", a), ("mul", [..]), ("div", a, b) or ("pow", a, n).

def leaf(r):
    k = r.random()
    if k < 0.55:
        return ("var", r.choice(VARS))
    if k < 0.85:
        n = r.randint(-4, 5)
        return ("num", Fraction(n), str(n) if n >= 0 else "(%d)" % n)
    if k < 0.97:
        q = r.randint(2, 6)
        p = r.choice([i for i in range(-5, 6) if i])
        return ("num", Fraction(p, q), "(%d/%d)" % (p, q))
    # a decimal, which the reader turns into a quotient
    n = r.choice([5, 25, 75, 125])
    text = "0.%d" % n if n < 100 else "%d.%d" % (n // 100, n % 100)
    return ("num", Fraction(text), "(%s)" % text)


def gen(r, depth, rational):
    if depth == 0 or r.random() < 0.2:
        return leaf(r)
    ops = ["add"] * 3 + ["mul"] * 3 + ["sub", "neg", "pow", "pow"]
    if rational:
        ops += ["div", "div"]
    op = r.choice(ops)
    if op in ("add", "mul"):
        return (op, [gen(r, depth - 1, rational) for _ in range(r.randint(2, 3))])
    if op == "sub":
        return (op, gen(r, depth - 1, rational), gen(r, depth - 1, rational))
    if op == "div":
        return (op, gen(r, depth - 1, rational), divisor(r, depth - 1))
    if op == "neg":
        return (op, gen(r, depth - 1, rational))
    n = r.choice([2, 2, 3, 4] + ([-1, -1, -2, -3] if rational else []))
    return ("pow", divisor(r, min(depth - 1, 2)) if n < 0 else gen(r, min(depth - 1, 2), rational), n)


def divisor(r, depth):
    """A denominator: mostly a small sum, so that the commands have
    denominators to bring together and cancel."""
    if r.random() < 0.6:
        return ("add", [gen(r, min(depth, 1), False) for _ in range(r.randint(2, 3))])
    return gen(r, depth, False)


def text(e):
    op = e[0]
    if op == "num":
        return e[2]
    if op == "var":
        return e[1]
    if op == "add":
        return "(" + " + ".join(text(a) for a in e[1]) + ")"
    if op == "mul":
        return "(" + "*".join(text(a) for a in e[1]) + ")"
    if op == "sub":
        return "(%s - %s)" % (text(e[1]), text(e[2]))
    if op == "div":
        return "(%s/%s)" % (text(e[1]), text(e[2]))
    if op == "neg":
        return "(-%s)" % text(e[1])
    n = e[2]
    b = text(e[1])
    if e[1][0] == "pow":
        b = "(%s)" % b      # ^ groups to the right
    return "%s^%s" % (b, n if n > 0 else "(%d)" % n)


def value(e, point):
    """The exact value at point (a dict of the variables); a vanishing
    denominator raises ZeroDivisionError."""
    op = e[0]
    if op == "num":
        return e[1]
    if op == "var":
        return point[e[1]]
    if op == "add":
        return sum((value(a, point) for a in e[1]), Fraction(0))
    if op == "mul":
        p = Fraction(1)
        for a in e[1]:
            p *= value(a, point)
        return p
    if op == "sub":
        return value(e[1], point) - value(e[2], point)
    if op == "div":
        return value(e[1], point) / value(e[2], point)
    if op == "neg":
        return -value(e[1], point)
    return value(e[1], point) ** e[2]


def terms(e):
    """An upper bound of the term count of the expansion."""
    op = e[0]
    if op in ("num", "var"):
        return 1
    if op in ("add", "sub"):
        return sum(terms(a) for a in (e[1] if op == "add" else e[1:]))
    if op == "neg":
        return terms(e[1])
    if op in ("mul", "div"):
        return math.prod(terms(a) for a in (e[1] if op == "mul" else e[1:]))
    t = terms(e[1])
    return math.comb(t + abs(e[2]) - 1, abs(e[2]))


def divisors(e):
    """The subexpressions that stand in a denominator."""
    op = e[0]
    out = []
    if op == "div":
        out.append(e[2])
    if op == "pow" and e[2] < 0:
        out.append(e[1])
    for a in (e[1] if op in ("add", "mul") else e[1:] if op in ("sub", "div", "neg", "pow") else []):
        if isinstance(a, tuple):
            out.extend(divisors(a))
    return out


def polynomial(e):
    return not divisors(e)


def vanishes(e, r):
    """True when e is zero (or undefined) at three random points: taken as
    zero everywhere."""
    for _ in range(3):
        try:
            if value(e, random_point(r)) != 0:
                return False
        except ZeroDivisionError:
            pass
    return True


def expression(r):
    while True:
        e = gen(r, r.randint(2, 4), r.random() < 0.5)
        if e[0] in ("num", "var") or terms(e) > MAX_TERMS:
            continue
        if any(vanishes(d, r) for d in divisors(e)):
            continue
        return e


def random_point(r):
    return {v: Fraction(r.randint(-9, 9), r.randint(1, 6)) for v in VARS}


# -- answers --------------------------------------------------------------------
# An answer is an int, a symbol (str) or a tuple whose first element is the
# head symbol.

class Bad(Exception):
    pass


def parse(s):
    toks = re.findall(r"\(|\)|[^\s()]+", s)
    pos = 0

    def item():
        nonlocal pos
        if pos >= len(toks):
            raise Bad("answer ends early")
        t = toks[pos]
        pos += 1
        if t == "(":
            out = []
            while pos < len(toks) and toks[pos] != ")":
                out.append(item())
            if pos >= len(toks):
                raise Bad("unbalanced parentheses")
            pos += 1
            return tuple(out)
        if t == ")":
            raise Bad("unexpected )")
        if re.fullmatch(r"-?\d+", t):
            return int(t)
        return t

    x = item()
    if pos != len(toks):
        raise Bad("text after the answer")
    return x


def evaluate(a, point):
    if isinstance(a, int):
        return Fraction(a)
    if isinstance(a, str):
        if a in point:
            return point[a]
        raise Bad("unexpected symbol %s" % a)
    if not a or a[0] not in ("+", "*", "^"):
        raise Bad("not an expression form: %s" % show(a))
    args = [evaluate(x, point) for x in a[1:]]
    if a[0] == "+":
        return sum(args, Fraction(0))
    if a[0] == "*":
        p = Fraction(1)
        for x in args:
            p *= x
        return p
    if len(args) != 2:
        raise Bad("power with %d arguments" % len(args))
    b, e = args
    if e.denominator != 1:
        raise Bad("exponent %s is not an integer" % e)
    return b ** int(e)


def show(a):
    if isinstance(a, tuple):
        return "(" + " ".join(show(x) for x in a) + ")"
    return str(a)


# -- canonical forms --------------------------------------------------------------

def is_sum(a):
    return isinstance(a, tuple) and a[:1] == ("+",)


def is_prod(a):
    return isinstance(a, tuple) and a[:1] == ("*",)


def is_pow(a):
    return isinstance(a, tuple) and a[:1] == ("^",) and len(a) == 3


def recip(a):
    return is_pow(a) and isinstance(a[1], int) and a[2] == -1


def number(a):
    return (isinstance(a, int) or recip(a)
            or (is_prod(a) and len(a) == 3 and isinstance(a[1], int) and recip(a[2])))


def codiv(a):
    """The coefficient-free part."""
    if isinstance(a, int) or recip(a):
        return 1
    if not is_prod(a):
        return a
    fs = list(a[1:])
    if fs and isinstance(fs[0], int):
        fs.pop(0)
    if fs and recip(fs[0]):
        fs.pop(0)
    return fs[0] if len(fs) == 1 else ("*",) + tuple(fs) if fs else 1


def base(a):
    return a if recip(a) else a[1] if is_pow(a) else a


def expon(a):
    return 1 if recip(a) else a[2] if is_pow(a) else 1


class Order:
    """The structural order, with the symbols ranked by creation."""

    def __init__(self, rank):
        self.rank = rank

    def before(self, x, y):
        if not isinstance(y, tuple):
            if isinstance(x, tuple):
                return False
            if isinstance(x, int) and isinstance(y, int):
                return x < y
            if isinstance(x, int) or isinstance(y, int):
                return isinstance(x, int)
            return self.rank[x] < self.rank[y]
        if not isinstance(x, tuple):
            return True
        for i in range(max(len(x), len(y))):
            if i >= len(x):
                return True      # the list's end, FALSE, is an atom
            if i >= len(y):
                return False
            if self.before(x[i], y[i]):
                return True
            if x[i] != y[i]:
                return False
        return False


def form_faults(a, order):
    """The invariants of the canonical forms that a breaks, as texts."""
    out = []

    def walk(x):
        if not isinstance(x, tuple):
            return
        for y in x[1:]:
            walk(y)
        head, args = x[0], list(x[1:])
        if head == "+":
            if len(args) < 2:
                out.append("sum of %d terms: %s" % (len(args), show(x)))
            for t in args:
                if is_sum(t) or t == 0:
                    out.append("term %s in %s" % (show(t), show(x)))
            parts = [codiv(t) for t in args]
            for p, q in zip(parts, parts[1:]):
                if p == q:
                    out.append("like terms %s in %s" % (show(p), show(x)))
                elif not order.before(p, q):
                    out.append("terms out of order (%s before %s) in %s"
                               % (show(p), show(q), show(x)))
        elif head == "*":
            if len(args) < 2:
                out.append("product of %d factors: %s" % (len(args), show(x)))
            for i, f in enumerate(args):
                if is_prod(f) or f in (0, 1):
                    out.append("factor %s in %s" % (show(f), show(x)))
                if isinstance(f, int) and i > 0:
                    out.append("integer %s not first in %s" % (f, show(x)))
                if recip(f) and not (i == 0 or (i == 1 and isinstance(args[0], int))):
                    out.append("reciprocal %s misplaced in %s" % (show(f), show(x)))
            if (len(args) >= 2 and isinstance(args[0], int) and recip(args[1])
                    and math.gcd(args[0], args[1][1]) != 1):
                out.append("unreduced rational in %s" % show(x))
            rest = [f for f in args if not (isinstance(f, int) or recip(f))]
            for f, g in zip(rest, rest[1:]):
                if base(f) == base(g):
                    if number(expon(f)) and number(expon(g)):
                        out.append("equal bases with numeric exponents in %s" % show(x))
                elif not order.before(base(f), base(g)):
                    out.append("factors out of order (%s before %s) in %s"
                               % (show(f), show(g), show(x)))
        elif head == "^":
            if len(args) != 2:
                out.append("power with %d arguments: %s" % (len(args), show(x)))
                return
            b, e = args
            if e in (0, 1) or b in (0, 1):
                out.append("trivial power %s" % show(x))
            elif isinstance(b, int) and (e != -1 or b < 2):
                out.append("integer power %s" % show(x))
    walk(a)
    return out


# Where sums may stand after EXPAND and EXPD.

def flat(a):
    """No sum anywhere except as the base of a power with a negative
    exponent, where the sum's terms are flat again."""
    if not isinstance(a, tuple):
        return True
    if is_sum(a):
        return False
    if is_pow(a) and is_sum(a[1]) and isinstance(a[2], int) and a[2] < 0:
        return all(flat(t) for t in a[1][1:])
    return all(flat(y) for y in a[1:])


def expanded(a):
    return all(flat(t) for t in a[1:]) if is_sum(a) else flat(a)


def sum_denominator(a):
    if not isinstance(a, tuple):
        return False
    if is_pow(a) and is_sum(a[1]) and isinstance(a[2], int) and a[2] < 0:
        return True
    return any(sum_denominator(y) for y in a[1:])


def shape_fault(kind, a, poly):
    kind = kind.split(".")[0]
    if kind == "EXPAND":
        ok = expanded(a)
    elif kind == "EXPD":
        # an expanded numerator (at most one sum) over expanded denominators
        ok = expanded(a) or (is_prod(a) and all(expanded(f) for f in a[1:])
                             and sum(1 for f in a[1:] if is_sum(f)) <= 1)
    else:
        return None
    if not ok:
        return "%s left a sum unexpanded: %s" % (kind, show(a))
    if poly and sum_denominator(a):
        return "%s made a denominator of a polynomial: %s" % (kind, show(a))
    return None


def int_coeff(t):
    """A term's integer coefficient; None when it has a fractional one."""
    if isinstance(t, int):
        return t
    if recip(t) or (is_prod(t) and (recip(t[1]) or (isinstance(t[1], int) and recip(t[2])))):
        return None
    return t[1] if is_prod(t) and isinstance(t[1], int) else 1


def content_fault(a):
    """FCTR pulls numeric content and common factors other than sums out of
    every sum: the first sum that still has some, as a text."""
    if not isinstance(a, tuple):
        return None
    for y in a[1:]:
        f = content_fault(y)
        if f:
            return f
    if not is_sum(a):
        return None
    coeffs = [int_coeff(t) for t in a[1:]]
    if None not in coeffs and math.gcd(*coeffs) > 1:
        return "common content %d in %s" % (math.gcd(*coeffs), show(a))
    common = None
    for t in a[1:]:
        fs = list(t[1:]) if is_prod(t) else [t]
        bases = {base(f) for f in fs if not (isinstance(f, int) or recip(f) or is_sum(base(f)))}
        common = bases if common is None else common & bases
    if common:
        return "common factor %s in %s" % (show(min(common, key=show)), show(a))
    return None


# -- the run ----------------------------------------------------------------------

def statement(kind, s):
    if kind == "plain":
        return "%s&" % s
    for command in reversed(kind.split(".")):
        s = "%s(%s)" % (command, s)
    return s + "&"


def program_input(cases, kinds):
    lines = ["BELL: FALSE$", "LINELENGTH: FALSE$", BREAK_DEF, "'(CASE 0)&"]
    for i, x in enumerate(SYMBOLS):
        for y in SYMBOLS[i + 1:]:
            lines.append("ORDERED('%s, '%s)&" % (x, y))
    for n, (_, s) in enumerate(cases, 1):
        lines.append("'(CASE %d)&" % n)
        lines.extend(statement(k, s) for k in kinds)
    lines.append("SYSTEM();")
    return "\n".join(lines) + "\n"


PROMPT = re.compile(r"^\d*\? ?(.*)$")
MARK = re.compile(r"^\(CASE (\d+)\)$")


def read_output(out):
    """{case: {"answers": [(statement, text)], "errors": [(statement, line)]}}."""
    cases = {}
    cur = None
    stmt = None
    lines = out.replace("\a", "").replace("\r", "").split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        m = PROMPT.match(line)
        if m and not line.startswith("@"):
            stmt = m.group(1) or stmt
            continue
        if line.startswith("@: "):
            ans = line[3:]
            # a long answer may run on over further lines
            while ans.count("(") > ans.count(")") and i < len(lines) and lines[i].strip():
                ans += " " + lines[i].strip()
                i += 1
            mk = MARK.match(ans)
            if mk:
                cur = cases.setdefault(int(mk.group(1)), {"answers": [], "errors": []})
                continue
            if cur is not None:
                cur["answers"].append((stmt, ans))
            continue
        if line.strip() and cur is not None:
            cur["errors"].append((stmt, line.strip()))
    return cases


def symbol_order(case0):
    answers = [a for _, a in case0["answers"]]
    pairs = [(x, y) for i, x in enumerate(SYMBOLS) for y in SYMBOLS[i + 1:]]
    if len(answers) != len(pairs) or case0["errors"]:
        raise Bad("could not ask for the order of the symbols: %r" % case0)
    before = {p: a == "TRUE" for p, a in zip(pairs, answers)}
    # rank = number of symbols before it
    rank = {}
    for s in SYMBOLS:
        rank[s] = sum(1 for t in SYMBOLS if t != s and
                      (before[(t, s)] if (t, s) in before else not before[(s, t)]))
    if sorted(rank.values()) != list(range(len(SYMBOLS))):
        raise Bad("ORDERED is not a total order on %s: %s" % (SYMBOLS, before))
    return Order(rank)


def check_case(n, expr, s, got, order, r, seed, kinds):
    """The failure reports for one case (empty when all is well)."""
    fails = []
    where = "seed %d, case %d" % (seed, n)
    if got is None:
        return ["%s: no output for %s" % (where, s)]
    for stmt, line in got["errors"]:
        fails.append("%s: %s\n  output: %s" % (where, stmt, line))
    if fails:
        return fails
    want = [statement(k, s) for k in kinds]
    seen = dict(got["answers"])
    answers = []
    for k, w in zip(kinds, want):
        if w not in seen:
            fails.append("%s: no answer to %s" % (where, w))
            continue
        try:
            answers.append((k, w, seen[w], parse(seen[w])))
        except Bad as e:
            fails.append("%s: %s\n  answer %s: %s" % (where, w, e, seen[w]))
    poly = polynomial(expr)
    for k, w, raw, a in answers:
        for f in form_faults(a, order):
            fails.append("%s: %s\n  not canonical: %s" % (where, w, f))
        f = shape_fault(k, a, poly) or (content_fault(a) if k.startswith("FCTR") else None)
        if f:
            fails.append("%s: %s\n  %s" % (where, w, f))
    # values at random points; a point where anything is undefined is skipped
    live = answers
    used = 0
    for _ in range(24):
        if used == 4 or not live:
            break
        p = random_point(r)
        try:
            want_v = value(expr, p)
        except ZeroDivisionError:
            continue
        vals = []
        try:
            for k, w, raw, a in list(live):
                try:
                    vals.append((w, raw, evaluate(a, p)))
                except Bad as e:
                    fails.append("%s: %s\n  answer %s: %s" % (where, w, e, raw))
                    live = [x for x in live if x[1] != w]
        except ZeroDivisionError:
            continue
        used += 1
        for w, raw, v in vals:
            if v != want_v:
                pt = ", ".join("%s=%s" % (x, p[x]) for x in VARS)
                fails.append("%s: %s\n  at %s: the input is %s, the answer %s is %s"
                             % (where, w, pt, want_v, raw, v))
                live = [x for x in live if x[1] != w]
    if used == 0 and not fails:
        fails.append("%s: no point where %s is defined" % (where, s))
    return fails


def run_arguments(doc, count, stress_count):
    """The arguments of a randomized check: PROGRAM, --seed, --count,
    --timeout and -v (the caller may add more)."""
    ap = argparse.ArgumentParser(description=doc.split("\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("program", nargs="?", default=os.path.join(root, "build", "kai-workspace"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=None,
                    help="expressions (default %d; %d in collector stress mode)" % (count, stress_count))
    ap.add_argument("--timeout", type=float, default=None,
                    help="seconds for the whole run (default 600; 1800 in stress mode)")
    ap.add_argument("-v", "--verbose", action="store_true")
    return ap


def stress_mode():
    """True in collector stress mode, whether at every allocation
    (KAI_GC_STRESS=1) or sampled (KAI_GC_STRESS=N:PHASE): both run the same
    smaller set of cases."""
    return re.match(r"0*[1-9]", os.environ.get("KAI_GC_STRESS", "")) is not None


def run_size(args, count, stress_count):
    """(expressions, seconds) for this run: smaller and longer in stress mode."""
    stress = stress_mode()
    return (args.count if args.count is not None else (stress_count if stress else count),
            args.timeout or (1800 if stress else 600))


def main():
    ap = run_arguments(__doc__, 120, 8)
    ap.add_argument("--replay", help="check this saved output instead of running PROGRAM")
    ap.add_argument("--dump", help="write the program's input to this file")
    ap.add_argument("--kinds", default=",".join(KINDS),
                    help="which of %s to check (default all)" % ",".join(KINDS))
    args = ap.parse_args()
    kinds = tuple(k for k in KINDS if k in args.kinds.split(","))
    count, timeout = run_size(args, 120, 8)

    r = random.Random(args.seed)
    cases = []
    for _ in range(count):
        e = expression(r)
        cases.append((e, text(e)))
    stdin = program_input(cases, kinds)
    if args.dump:
        with open(args.dump, "w") as f:
            f.write(stdin)

    if args.replay:
        with open(args.replay) as f:
            out = f.read()
    else:
        if not os.access(args.program, os.X_OK):
            print("crosscheck: %s is missing" % args.program)
            return SKIP
        try:
            # the current directory is the program's current drive
            with tempfile.TemporaryDirectory() as scratch:
                proc = subprocess.run([os.path.abspath(args.program)], input=stdin,
                                      capture_output=True, text=True, timeout=timeout,
                                      cwd=scratch)
            out = proc.stdout + proc.stderr
        except subprocess.TimeoutExpired as e:
            out = (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
            print("crosscheck: seed %d: no end after %gs" % (args.seed, timeout))
            got = read_output(out)
            last = max(got) if got else 0
            echoed = [m.group(1) for m in map(PROMPT.match, out.replace("\a", "").split("\n"))
                      if m and m.group(1)]
            if 1 <= last <= count:
                print("  case %d: %s\n  the output stops at: %s"
                      % (last, cases[last - 1][1], echoed[-1] if echoed else "-"))
            return 1

    got = read_output(out)
    try:
        order = symbol_order(got.get(0, {"answers": [], "errors": []}))
    except Bad as e:
        print("crosscheck: %s" % e)
        return 1
    points = random.Random(args.seed * 7919 + 1)
    failed = 0
    for n, (e, s) in enumerate(cases, 1):
        fails = check_case(n, e, s, got.get(n), order, points, args.seed, kinds)
        if args.verbose:
            print("case %d: %s" % (n, s))
            for stmt, ans in (got.get(n) or {}).get("answers", []):
                print("  %s\n    %s" % (stmt, ans))
        if fails:
            failed += 1
            for f in fails:
                print(f)
    print("crosscheck: seed %d, %d expressions, %d x %d answers: %s"
          % (args.seed, count, count, len(kinds),
             "all agree" if not failed else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
