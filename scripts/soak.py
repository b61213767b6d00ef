#!/usr/bin/env python3
"""Soak run: random surface-language statements typed into one long-lived kai.

Every statement is written on its own line; the run waits for the next "? "
prompt (answering any Abort menu with A on its own line), then sends a marker
number and waits for its "@: " answer, so that each statement's output is
known to be complete and the input and output stay in step. Integer and
rational arithmetic, powers of sums evaluated at a point, term counts,
big numbers, list lengths, strings, property lists and definitions are checked
against the answers worked out here; exhaustion must come with its menu and be
left with Abort. Now and then a global is grown until memory is exhausted
(list cells, big numbers or names), once or a few times over without letting
go, and the statement that drops it must then be read and answered, and
memory be there again. The run fails if kai dies, an answer or a prompt is lost, an
answer is wrong, or the closing 1+1; does not give 2.

Usage: scripts/soak SECONDS [--seed N] [--timeout S] [--trace FILE] [-v]
"""
import argparse
import os
import random
import select
import subprocess
import sys
import time
from fractions import Fraction

PROMPT = b"\n? \a"
# A menu rings once when it is shown and again for each key it does not take.
MENU_FULL = b"Abort, Break, Continue, DOS? \a"
MENU_SHORT = b"Abort, DOS? \a"
MENU_REDEFINE = b"Abort, Redefine? \a"
EXHAUSTED = b"Memory Space Exhausted"
SYNTAX = b"Syntax Error!"


class Died(Exception):
    pass


class Lost(Exception):
    pass


class Kai:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, bufsize=0)
        self.fd = self.proc.stdout.fileno()
        self.buf = b""
        self.trace = None

    def write(self, text):
        if self.trace:
            self.trace.write(text + "\n")
            self.trace.flush()
        try:
            self.proc.stdin.write(text.encode() + b"\n")
        except BrokenPipeError:
            raise Died("broken pipe writing %r" % text)

    def read_some(self, deadline):
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        ready, _, _ = select.select([self.fd], [], [], left)
        if not ready:
            return False
        chunk = os.read(self.fd, 65536)
        if not chunk:
            raise Died("end of output")
        self.buf += chunk
        return True

    def wait_for(self, pred, timeout, redefine=None):
        """Read until pred(buf) is true; the menus are answered meanwhile,
        the error menus with A, the one for a redefinition with `redefine`.
        Returns the output read, the menus seen, whether pred held."""
        deadline = time.monotonic() + timeout
        menus = []
        answered = 0          # the buffer length when a menu was last answered
        while True:
            if pred(self.buf):
                out, self.buf = self.buf, b""
                return out, menus, True
            for menu in (MENU_FULL, MENU_SHORT, MENU_REDEFINE):
                at = self.buf.rfind(menu)
                if at >= answered:
                    menus.append(menu)
                    self.write(redefine or "A" if menu == MENU_REDEFINE
                               else "A")
                    answered = at + len(menu)
                    break
            if not self.read_some(deadline):
                if self.proc.poll() is not None:
                    raise Died("exit status %s" % self.proc.returncode)
                out, self.buf = self.buf, b""
                return out, menus, False

    def close(self):
        try:
            self.write("SYSTEM();")
            self.proc.stdin.close()
        except (Died, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


# -- statements -------------------------------------------------------------

SYMS = ["X", "Y", "Z", "A1", "B2", "FOO"]
VARS = ["V1", "V2", "V3", "V4"]


def num(r):
    k = r.random()
    if k < 0.6:
        return r.randint(-1000, 1000)
    if k < 0.9:
        return r.randint(-10**12, 10**12)
    return r.randint(-10**60, 10**60)


def lit(n):
    # a negative literal is written as a subtraction from zero
    return str(n) if n >= 0 else "(0-%d)" % -n


def arith(r):
    """An integer expression and its value."""
    a, b = num(r), num(r)
    op = r.choice("+-*q")
    if op == "q":
        if b == 0 or r.random() < 0.1:
            return "QUOTIENT(%s, 0)" % lit(a), None   # Zero Divide
        a, b = abs(a), abs(b)
        return "QUOTIENT(%s, %s)" % (lit(a), lit(b)), a // b
    val = {"+": a + b, "-": a - b, "*": a * b}[op]
    return "%s%s%s" % (lit(a), op, lit(b)), val


def statement(r, state):
    """(text, expected answer or None, kind)."""
    k = r.random()
    if k < 0.25:
        text, val = arith(r)
        if val is None:
            return text + ";", None, "zerodiv"
        return text + ";", str(val), "arith"
    if k < 0.27:
        a = r.choice(SYMS)
        b = r.choice(SYMS + [str(r.randint(1, 9))])
        return "%s%s%s;" % (a, r.choice("+-*"), b), None, "symbolic"
    if k < 0.29:
        # rational arithmetic through the algebra's traps
        p, q = r.randint(-50, 50), r.randint(1, 50)
        u, v = r.randint(-50, 50), r.randint(1, 50)
        op = r.choice("+-*")
        f = {"+": Fraction(p, q) + Fraction(u, v),
             "-": Fraction(p, q) - Fraction(u, v),
             "*": Fraction(p, q) * Fraction(u, v)}[op]
        want = str(f.numerator) if f.denominator == 1 else \
            "%d/%d" % (f.numerator, f.denominator)
        return "%s/%d %s %s/%d;" % (lit(p), q, op, lit(u), v), want, "arith"
    if k < 0.31:
        # a power of a sum, expanded, then evaluated at a point
        a, n, x = r.randint(-9, 9), r.randint(0, 12), r.randint(-9, 9)
        return ("EVSUB((X + %s)^%d, X, %s);" % (lit(a), n, lit(x)),
                str((x + a) ** n), "arith")
    if k < 0.32:
        # the term count of an expanded trinomial power
        c, n = r.randint(1, 9), r.randint(1, 9)
        return ("LENGTH((X + Y + %d)^%d) - 1;" % (c, n),
                str((n + 1) * (n + 2) // 2), "arith")
    if k < 0.38:
        n = r.randint(0, 300)
        fact = 1
        for i in range(2, n + 1):
            fact *= i
        return "F(%d);" % n, str(fact), "arith"
    if k < 0.42:
        e = r.randint(0, 400)
        return ("PW(2, %d);" % e), str(2 ** e), "arith"
    if k < 0.48:
        v = r.choice(VARS)
        n = num(r)
        state[v] = n
        return "%s: %s%s" % (v, lit(n), r.choice("$;")), \
            None, "assign"
    if k < 0.53:
        v = r.choice(VARS)
        if v in state:
            return "%s+1;" % v, str(state[v] + 1), "arith"
        return "V1;", None, "other"
    if k < 0.63:
        n = r.randint(0, 3000)
        return "BUILD(%d);" % n, str(n), "arith"
    if k < 0.68:
        n = r.randint(0, 1500)
        return ("LENGTH(REVERSE(APPEND(BUILD2(%d), BUILD2(%d))));" % (n, n),
                str(2 * n), "arith")
    if k < 0.73:
        return "D(%d);" % r.choice([100000, 200000, 1000000]), None, "deep"
    if k < 0.78:
        n = r.randint(0, 500)
        return "D(%d);" % n, str(n), "arith"
    if k < 0.84:
        word = "".join(r.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                       for _ in range(r.randint(1, 12)))
        if r.random() < 0.5:
            return ("COMPRESS(REVERSE(EXPLODE('%s)));" % word, word[::-1],
                    "arith")
        return "LENGTH(EXPLODE('%s));" % word, str(len(word)), "arith"
    if k < 0.90:
        s, key = r.choice(["PS1", "PS2", "PS3"]), r.choice(["K1", "K2"])
        n = r.randint(0, 10**9)
        state[(s, key)] = n
        return "PUT('%s, '%s, %d);" % (s, key, n), str(n), "arith"
    if k < 0.94:
        s, key = r.choice(["PS1", "PS2", "PS3"]), r.choice(["K1", "K2"])
        want = str(state[(s, key)]) if (s, key) in state else "FALSE"
        return "GET('%s, '%s);" % (s, key), want, "arith"
    if k < 0.955:
        # a list kept across statements, grown and now and then dropped
        w = state.setdefault("W", 0)
        if w > 8000:
            state["W"] = 0
            return "W: FALSE$", None, "assign"
        if r.random() < 0.7:
            n = r.randint(0, 2000)
            state["W"] = w + n
            return "W: APPEND(BUILD2(%d), W)$" % n, None, "assign"
        return "LENGTH(W);", str(w), "arith"
    if k < 0.96:
        n = r.randint(0, 60)
        want = "(%s)" % " ".join(str(i) for i in range(1, n + 1))
        return "BUILD2(%d)&" % n, want if n else "FALSE", "arith"
    if k < 0.97:
        bad = r.choice(["1+;", "(2*3;", "4*/5;", "3+*;", ")7;",
                        "QUOTIENT(1,,2);"])
        return bad, None, "syntax"
    name = "G%d" % r.randint(1, 5)
    if k < 0.985 and ("fn", name) in state:
        n = r.randint(0, 10**6)
        return "%s(%d);" % (name, n), str(n + state[("fn", name)]), "arith"
    c = r.randint(0, 100)
    text = "FUNCTION %s(N), N+%d ENDFUN;" % (name, c)
    if state.get(("fn", name)) in (None, c):
        state[("fn", name)] = c
        return text, name, "define"
    # a different definition asks first: R replaces it, A keeps the old one
    key = r.choice("RA")
    if key == "R":
        state[("fn", name)] = c
        return text, name, "define", key
    return text, "FALSE", "define", key


# Growing FILL until memory gives out: its set-up and the loop itself.
FILLS = [
    (["FILL: []$"], "LOOP FILL: ADJOIN(FILL, FILL) ENDLOOP;"),
    (["FILL: []$", "N: 0$"], "LOOP N: N+1, FILL: ADJOIN(7^40+N, FILL) ENDLOOP;"),
    (["FILL: []$", "N: 0$"],
     "LOOP N: N+1, FILL: ADJOIN(COMPRESS(LIST('ABCDEFGHIJKLMNOPQRST, N)), FILL) ENDLOOP;"),
]


def fill_sequence(r):
    """Statements that exhaust memory with live data, maybe more than once,
    then let it go and check that memory has come back."""
    setup, loop = r.choice(FILLS)
    steps = [(text, None, "assign") for text in setup]
    steps += [(loop, None, "fill")] * r.randint(1, 3)
    steps.append(("FILL: 0;", "0", "arith"))
    steps.append(("LENGTH(BUILD2(2000));", "2000", "arith"))
    return steps


PRELUDE = [
    ("FUNCTION F(N), WHEN N=0, 1 EXIT, N*F(N-1) ENDFUN;", "F"),
    ("FUNCTION D(N), WHEN N=0, 0 EXIT, 1+D(N-1) ENDFUN;", "D"),
    ("FUNCTION PW(B, E), P: 1, LOOP WHEN E=0, P EXIT, P: B*P, E: E-1 "
     "ENDLOOP ENDFUN;", "PW"),
    # build a list of N ones in a loop and hand back its length
    ("FUNCTION BUILD(N), L: FALSE, LOOP WHEN N=0, LENGTH(L) EXIT, "
     "L: ADJOIN(1, L), N: N-1 ENDLOOP ENDFUN;", "BUILD"),
    ("FUNCTION BUILD2(N), L: FALSE, LOOP WHEN N=0, L EXIT, "
     "L: ADJOIN(N, L), N: N-1 ENDLOOP ENDFUN;", "BUILD2"),
    ("W: FALSE;", "FALSE"),
]


def answer_of(out):
    """The value after the last '@: ' up to the blank line before the prompt,
    or None. A value too long for the line starts on the next one."""
    i = out.rfind(b"@: ")
    if i < 0:
        return None
    j = out.find(b"\n\n", i)
    text = out[i + 3:j if j >= 0 else len(out)]
    return text.replace(b"\n", b"").strip().decode(errors="replace")


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("seconds", type=float)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--program", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "kai"))
    ap.add_argument("--timeout", type=float, default=60.0,
                    help="seconds one statement may take")
    ap.add_argument("-v", "--verbose", action="store_true")
    ap.add_argument("--trace", metavar="FILE",
                    help="write every line sent to kai to FILE")
    args = ap.parse_args()

    r = random.Random(args.seed)
    kai = Kai(args.program)
    if args.trace:
        kai.trace = open(args.trace, "w")
    counts = dict(sent=0, answers=0, errors=0, exhausted=0)
    faults = []
    state = {}
    marker = 424242000
    t0 = time.monotonic()
    died = None
    rss0 = rss1 = 0

    def fault(msg):
        faults.append(msg)
        print("soak: " + msg, file=sys.stderr)

    def run(text, want, kind, redefine=None):
        nonlocal marker
        kai.write(text)
        counts["sent"] += 1
        out, menus, ok = kai.wait_for(lambda b: PROMPT in b, args.timeout,
                                      redefine)
        if not ok:
            if len(menus) > 20:
                raise Lost("exhaustion again after every Abort (%d menus) "
                           "after %r" % (len(menus), text))
            raise Lost("no prompt after %r; output %r" % (text, out[-300:]))
        marker += 1
        kai.write("%d;" % marker)
        tail, more, ok = kai.wait_for(
            lambda b: (b"@: %d\n\n? \a" % marker) in b,
            args.timeout)
        menus += more
        if not ok:
            raise Lost("marker %d lost after %r; output %r"
                       % (marker, text, (out + tail)[-300:]))
        exhausted = EXHAUSTED in out
        errored = (any(m != MENU_REDEFINE for m in menus)
                   or SYNTAX in out)
        got = answer_of(out)
        if args.verbose:
            print("%-60s -> %s%s" % (text[:60], got,
                                     " [menu]" if menus else ""))
        if exhausted:
            if MENU_SHORT not in menus:
                fault("exhaustion without its menu after %r" % text)
            counts["exhausted"] += 1
        elif errored:
            counts["errors"] += 1
        elif text.endswith("$"):
            counts["answers"] += 1
        elif got is None:
            fault("no answer and no error for %r; output %r" % (text, out))
        else:
            counts["answers"] += 1
        if kind in ("arith", "define") and got != want:
            fault("%r answered %r, expected %r" % (text, got, want))
        if kind == "zerodiv" and b"Zero Divide" not in out:
            fault("%r gave no Zero Divide; output %r" % (text, out))
        if kind == "syntax" and SYNTAX not in out:
            fault("%r gave no Syntax Error; output %r" % (text, out))
        if (MENU_REDEFINE in menus) != (redefine is not None):
            fault("redefinition menu %s on %r"
                  % ("unexpected" if MENU_REDEFINE in menus else "missing",
                     text))
        if kind == "deep" and not exhausted and got is None:
            fault("%r neither answered nor exhausted memory" % text)
        if kind == "fill" and not exhausted:
            fault("%r did not exhaust memory" % text)
        if exhausted and kind not in ("deep", "fill"):
            fault("unexpected exhaustion on %r" % text)

    try:
        _, _, ok = kai.wait_for(lambda b: b.endswith(PROMPT), args.timeout)
        if not ok:
            raise Lost("no first prompt")
        for text, want in PRELUDE:
            run(text, want, "define")
        rss0 = rss_kb(kai.proc.pid)
        while time.monotonic() - t0 < args.seconds:
            if r.random() < 0.003:
                for step in fill_sequence(r):
                    run(*step)
                continue
            run(*statement(r, state))
        run("1+1;", "2", "arith")
        rss1 = rss_kb(kai.proc.pid)
    except Died as e:
        died = str(e)
        fault("kai died: " + died)
    except Lost as e:
        fault(str(e))
    finally:
        kai.close()

    dur = time.monotonic() - t0
    print("soak: seed %d, %d statements sent, %d answers, %d errors, "
          "%d exhaustions recovered, %.1f s, %d faults"
          % (args.seed, counts["sent"], counts["answers"], counts["errors"],
             counts["exhausted"], dur, len(faults)))
    if rss0 and rss1:
        print("soak: resident size %d kB after the definitions, %d kB at the "
              "end" % (rss0, rss1))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
