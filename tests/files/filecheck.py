#!/usr/bin/env python3
"""Files written whole, checked when read, one session per directory, and
batch input never passed over: each case runs build/kai-workspace in a
scratch directory of its own.

  filecheck.py PATH-TO-KAI-WORKSPACE

Cases: SAVE, WDISK and RESULTS on a full disk (a file-size limit) leave the
old file as it was; SAVEA#.KAI cut short, with a byte changed or without its
end mark is refused by DOCHECK, TESTVEC and BIGSOLV with a message naming it;
read-only directories and files are named as the cause; a second session in
a directory is refused and prints no generators, and eight sessions started
at once in one directory each print the right generators or are refused;
RESULTS files read back to the prompt, and a cut one stops with a message
after its whole records, so every example runs as a batch run with exit 0; input that ends inside a string or a comment, or
holds a NUL, fails the batch run with a message; a long string is read whole,
one too long for memory is passed over whole; batch output comes line by
line; --safe refuses EXECUTE, DOS and machine-access writes. The generators
accepted are those of examples/NAME.log, which presentcheck confirms in SymPy.
"""
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "examples")
KAI = None
FAILURES = []
DAMAGED = "SAVEA#.KAI is damaged or cut short: it is not used"
LOCKED = "another KAI session is using SAVEA#.KAI in this directory"

BURGERS = """NIND#: 2$ NDEP#: 1$
DE#: {U(1,2) + U(1)*U(1,1) - U(1,1,1)}$
DV#: {U(1,2)}$
"""


def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL", what)


def scratch():
    return tempfile.mkdtemp(prefix="filecheck.")


def limit_file_size(limit):
    def pre():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return pre


def as_nobody():
    """Runs as an ordinary user when the tests run as root, for whom no
    permission bit counts."""
    if os.geteuid() != 0:
        return None
    def pre():
        os.setgroups([])
        os.setgid(65534)
        os.setuid(65534)
    return pre


def run(directory, text, args=(), pre=None, timeout=120, program=None):
    p = subprocess.run([program or KAI, *args, "-b"], input=text.encode("latin-1"), cwd=directory,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout,
                       preexec_fn=pre)
    return p.returncode, p.stdout.decode("latin-1")


def vectors(text):
    m = re.search(r"^Vectors\n(.*?)^@:", text, re.S | re.M)
    return m.group(1) if m else None


def example_vectors(name):
    return vectors(open(os.path.join(EXAMPLES, name + ".log")).read())


def content(directory, name):
    path = os.path.join(directory, name)
    return open(path, "rb").read() if os.path.exists(path) else None


def temp_files(directory):
    return [f for f in os.listdir(directory) if ".kai-new." in f]


def full_disk():
    d = scratch()
    rc, out = run(d, "X: [1, 2, 3]$ SAVE(WS);\n")
    old = content(d, "WS.SYS")
    rc, out = run(d, "X: 7$ SAVE(WS);\nY: 2;\n", pre=limit_file_size(len(old) // 2))
    check(rc == 1 and "Disk Full" in out and "@: 2" in out, "SAVE on a full disk: Disk Full, the run goes on")
    check(content(d, "WS.SYS") == old, "SAVE on a full disk keeps the old image")
    check(not temp_files(d), "SAVE on a full disk leaves no new file behind")
    rc, out = run(d, "X;\n", args=("WS",))
    check("@: [1, 2, 3]" in out, "the old image still loads")

    rc, out = run(d, BURGERS + "DOKAI();\nAUTOSAVE#: TRUE$\nDOSOLV()$\nDOVEC();\n")
    saved = content(d, "AUTOSAVE.KAI")
    big = "WDISK([" + ", ".join(["X^%d + Y" % i for i in range(400)]) + "], AUTOSAVE, KAI);\n"
    rc, out = run(d, big, pre=limit_file_size(len(saved) + 100))
    check(rc == 1 and "Disk Full" in out, "WDISK on a full disk: Disk Full")
    check(content(d, "AUTOSAVE.KAI") == saved, "WDISK on a full disk keeps the old file")
    check(not temp_files(d), "WDISK on a full disk leaves no new file behind")

    rc, out = run(d, "A#: {1}$ V#: {2}$ NZC#: {}$ RESULTS(R, OUT)$\n")
    record = content(d, "R.OUT")
    rc, out = run(d, "A#: {" + ", ".join(["X^%d" % i for i in range(300)]) + "}$ RESULTS(R, OUT)$\n",
                  pre=limit_file_size(len(record) + 200))
    check(rc == 1 and "Disk Full" in out, "RESULTS on a full disk: Disk Full")
    check(content(d, "R.OUT") == record, "RESULTS on a full disk keeps the file")
    shutil.rmtree(d)


def damaged_scratch_files():
    d = scratch()
    rc, out = run(d, BURGERS + "DOKAI();\n")
    good = content(d, "SAVEA#.KAI")
    body = good[:-28]
    flipped = bytearray(good)
    flipped[len(body) // 2] ^= 0x04
    cases = [("cut in the end mark", good[:-10]), ("cut in the text", good[: len(body) // 2]),
             ("one byte changed", bytes(flipped)), ("no end mark", body), ("empty", b"")]
    # A# holds a system of the session's own before the read, so that
    # DOCHECK goes on to the stored one when the read is refused.
    probe = (BURGERS + "DPNDS()$\nA#: {0}$\nA#: RDISK(SAVEA#, KAI)$\nDOSOLV()$\nDOCHECK();\n"
             "TESTVEC(D#(X1));\nBIGSOLV();\n")
    for what, data in cases:
        open(os.path.join(d, "SAVEA#.KAI"), "wb").write(data)
        rc, out = run(d, probe)
        check(rc == 1 and out.count(DAMAGED) == 4, f"SAVEA#.KAI {what}: refused by RDISK, DOCHECK, TESTVEC, BIGSOLV")
        check("Check OK" not in out and "@: TRUE" not in out and "VEC# (" not in out,
              f"SAVEA#.KAI {what}: nothing is checked or solved from it")
    open(os.path.join(d, "SAVEA#.KAI"), "wb").write(good)
    rc, out = run(d, probe)
    check(DAMAGED not in out and "Check OK" in out and "@: TRUE" in out, "the whole SAVEA#.KAI is read")
    shutil.rmtree(d)


def read_only():
    pre = as_nobody()
    d = scratch()
    os.chmod(d, 0o777)
    # A copy that the other user can run wherever the build lies.
    bin_dir = scratch()
    os.chmod(bin_dir, 0o755)
    program = os.path.join(bin_dir, "kai")
    shutil.copy(KAI, program)
    os.chmod(program, 0o755)
    rc, out = run(d, "SAVE(WS);\n", pre=pre, program=program)
    os.chmod(d, 0o555)
    rc, out = run(d, "SAVE(NEW);\nWRS(F, TXT);\nWDISK(1, G, KAI);\n", pre=pre, program=program)
    check(rc == 1 and out.count("Read-Only Directory") == 3, "a read-only directory is named as the cause")
    os.chmod(d, 0o777)
    path = os.path.join(d, "WS.SYS")
    old = open(path, "rb").read()
    os.chmod(path, 0o444)
    rc, out = run(d, "SAVE(WS);\n", pre=pre, program=program)
    check(rc == 1 and "Read-Only File" in out, "a read-only file is named as the cause")
    check(content(d, "WS.SYS") == old and not temp_files(d), "a read-only file stays as it was")
    shutil.rmtree(d)
    shutil.rmtree(bin_dir)


def two_sessions():
    d = scratch()
    first = subprocess.Popen([KAI, "-b"], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT)
    first.stdin.write((BURGERS + "DOKAI();\n").encode())
    first.stdin.flush()
    for line in first.stdout:  # the first session holds the directory once DOKAI has answered
        if line.startswith(b"@: Def Eqns"):
            break
    held = content(d, "SAVEA#.KAI")
    session = open(os.path.join(EXAMPLES, "kdv.ses")).read()
    rc, out = run(d, session)
    check(rc == 1 and LOCKED in out, "a second session is told that another one uses the directory")
    check("VEC# (" not in out and "Check OK" not in out, "the refused session prints no generators")
    check(content(d, "SAVEA#.KAI") == held, "the refused session leaves SAVEA#.KAI alone")
    # A session refused at DOKAI goes on after the first one ends: DOCHECK
    # has no system of its own, so it neither checks nor solves the first
    # session's stored one (a batch run of an example did, and printed that
    # system's generators as its own).
    late = subprocess.Popen([KAI, "-b"], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)
    late.stdin.write(b"NIND#: 2$ NDEP#: 1$ DE#: {U(1,2) - U(1,1,1)}$ DV#: {U(1,2)}$ DOKAI();\n")
    late.stdin.flush()
    seen = b""
    for line in late.stdout:
        seen += line
        if LOCKED.encode() in line:
            break
    first.stdin.close()
    first.wait()
    rest = late.communicate(b"DOCHECK();\nDOVEC();\n", timeout=120)[0]
    out = (seen + rest).decode("latin-1")
    check(LOCKED in out and "No system in A#: DOKAI first" in out and "VEC# (" not in out,
          "a refused session's DOCHECK leaves the other session's system alone")
    rc, out = run(d, session)
    check(rc == 0 and vectors(out) == example_vectors("kdv"), "once the first session ends the second runs")

    # Eight sessions at once in one directory: each is right or refused.
    names = ["burgers", "kdv", "nldiff", "particle"] * 2
    procs = [subprocess.Popen([KAI, "-b", os.path.join(EXAMPLES, n + ".ses")], cwd=d,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT) for n in names]
    right = 0
    for n, p in zip(names, procs):
        out = p.communicate(timeout=300)[0].decode("latin-1")
        if p.returncode == 0:
            check(vectors(out) == example_vectors(n), f"{n} at the same time as others: right generators")
            right += 1
        else:
            check(LOCKED in out and "VEC# (" not in out, f"{n} at the same time as others: refused plainly")
    check(right >= 1, "of sessions at once, at least one runs")
    shutil.rmtree(d)


def results_files():
    d = scratch()
    rc, out = run(d, "A#: {1}$ V#: {2}$ NZC#: {3}$ RESULTS(R, OUT)$\n"
                     "A#: {4}$ V#: {5}$ NZC#: {6}$ RESULTS(R, OUT)$\n"
                     "A#: 0$ V#: 0$ NZC#: 0$ RDS(R, OUT)$\n[A#, V#, NZC#];\n")
    check(rc == 0 and "@: [{4}, {5}, {6}]" in out and "End-Of-File" not in out,
          "RESULTS read back: the last record wins and reading returns to the prompt")
    data = content(d, "R.OUT")
    check(data.count(b"RDS()$") == 1 and data.endswith(b"RDS()$\r\n"), "R.OUT ends with its one closing line")
    second = data.index(b"A#: \r\n{4}")
    open(os.path.join(d, "R.OUT"), "wb").write(data[: second + 8])
    rc, out = run(d, "A#: 0$ V#: 0$ NZC#: 0$ RDS(R, OUT)$\n[A#, V#, NZC#];\n")
    check(rc == 1 and "End-Of-File" in out and "@: [{1}, {2}, {3}]" in out,
          "a cut R.OUT stops with a message after its whole records")
    shutil.rmtree(d)


def examples_in_batch():
    """Every example session runs as a batch run with exit status 0: its
    results read back to the prompt. Its generators are those of its log."""
    for ses in sorted(f for f in os.listdir(EXAMPLES) if f.endswith(".ses")):
        d = scratch()
        rc, out = run(d, open(os.path.join(EXAMPLES, ses)).read())
        name = ses[:-4]
        check(rc == 0 and "End-Of-File" not in out and vectors(out) == example_vectors(name),
              f"examples/{ses} as a batch run: exit 0 and its generators")
        shutil.rmtree(d)


def batch_input():
    d = scratch()
    cases = [("a string cut by the end", 'X: 1$\nY: "abc\n', "ends inside a string"),
             ("a comment cut by the end", "X: 1$\n% open comment\nY: 2;\n", "ends inside a comment"),
             ("a NUL in a string", 'X: "ab\0cd"$\nY: 2;\n', "NUL character")]
    for what, text, message in cases:
        rc, out = run(d, text)
        check(rc == 1 and message in out, f"batch input with {what}: message and exit status 1")
    rc, out = run(d, 'X: "ab\0cd"$\nY: 2;\n')
    check("@: 2" in out, "after a NUL the rest of the input is read")
    rc, out = run(d, 'S: "' + "a" * 5000 + '"$\nLENGTH(S);\n')
    check(rc == 0 and "@: 5000" in out, "a string of 5000 characters is read whole")
    # 50000 characters: read whole where memory allows, else passed over whole,
    # with nothing inside it read as a statement.
    rc, out = run(d, 'S: "' + "a;" * 25000 + '"$\nLENGTH(S);\nT: 3;\n')
    whole = rc == 0 and "@: 50000" in out
    passed_over = rc == 1 and "Memory Space Exhausted" in out and "@: 1\n" in out
    check((whole or passed_over) and "@: 3" in out and out.count("@:") == 2,
          "a string of 50000 characters is read whole or passed over whole")
    # Long literals: read at once (the conversion is subquadratic), their values
    # checked by Python's own arithmetic. A million digits are read, or refused
    # at once where memory cannot hold them; either way reading goes on.
    z = "98765432101" * 2000
    million = "7" * 1000000
    rc, out = run(d, "Z: %s$\nMOD(Z, 1000007);\nMOD(-Z, 999999937);\nX: %s$\nMOD(X, 1000007);\nY: 3;\n"
                  % (z, million))
    check(f"@: {int(z) % 1000007}\n" in out and f"@: {(-int(z)) % 999999937}\n" in out,
          "a literal of 22000 digits has its value")
    sevens = (pow(10, len(million), 9 * 1000007) - 1) // 9 * 7 % 1000007  # 77...7 = 7 (10^n - 1) / 9
    check(("Memory Space Exhausted" in out or f"@: {sevens}\n" in out) and "@: 3" in out,
          "a literal of a million digits is read or refused, and reading goes on")
    # Output comes line by line: the first answer shows while the second statement runs.
    p = subprocess.Popen([KAI, "-b"], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    p.stdin.write(b"X: 12345; N: 0$ LOOP N: N + 1 ENDLOOP;\n")
    p.stdin.close()
    timer = threading.Timer(20, p.kill)  # a run that shows nothing is ended
    timer.start()
    shown = False
    for line in p.stdout:
        if b"@: 12345" in line:
            shown = True
            break
    timer.cancel()
    p.kill()
    p.wait()
    check(shown, "batch output is written out line by line")
    shutil.rmtree(d)


def safe_runs():
    d = scratch()
    text = "EXECUTE(true, \"\");\nDOS();\nPORTIO(1, 2);\nMEMORY(100, 1);\nREGISTER(1, 5);\nPORTIO(1);\n"
    rc, out = run(d, text, args=("--safe",))
    check(rc == 1 and out.count("is not allowed in a safe run (--safe)") == 5,
          "--safe refuses EXECUTE, DOS and the machine-access writes")
    check("@: 0" in out, "--safe still lets PORTIO read")
    rc, out = run(d, "EXECUTE(true, \"\");\n")
    check(rc == 0 and "@: 0" in out, "without --safe EXECUTE runs")
    shutil.rmtree(d)


def main():
    global KAI
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    KAI = os.path.abspath(sys.argv[1])
    for case in (full_disk, damaged_scratch_files, read_only, two_sessions, results_files,
                 examples_in_batch, batch_input, safe_runs):
        try:
            case()
        except Exception as e:  # a case that cannot go on has failed
            check(False, f"{case.__name__}: {type(e).__name__}: {e}")
    print("filecheck:", "FAIL" if FAILURES else "PASS")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
