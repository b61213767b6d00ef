#!/usr/bin/env python3
"""Kills symmetry sessions at random moments and checks that nothing they
leave is damaged or read as data.

For each system (Burgers, Korteweg-de Vries, nonlinear diffusion) a session
runs DOKAI, DOSOLV with AUTOSAVE# on, DOCHECK, DOVEC, DONZC, RESULTS and SAVE
in one directory, again and again, and each run is killed (SIGKILL) a random
moment after one of those statements has begun (the batch output is written
line by line, so the statement's echo says when). After every kill:
  - SAVEA#.KAI and AUTOSAVE.KAI, when present, end with an end mark that fits
    them; R.OUT holds only whole records and ends with its closing line;
    WS.SYS is the image a whole run saves, byte for byte;
  - a session resumed from AUTOSAVE.KAI (in a copy of the directory) and a
    re-run in the directory itself print the generators and commutators of
    a clean run, and the re-run reads its results back.
The clean run's generators are those of examples/NAME.log, which
presentcheck confirms in SymPy, so every answer accepted here is checked.

  killcheck.py PATH-TO-KAI-WORKSPACE [--kills N] [--seed S]
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "examples")
SYSTEMS = ["burgers", "kdv", "nldiff"]
# Statement echoes after which a kill is aimed, with the longest delay (s).
PHASES = [("DOKAI();", 0.004), ("DOSOLV()$", 0.006), ("DOVEC();", 0.0015),
          ("RESULTS(R, OUT)$", 0.0008), ("SAVE(WS);", 0.003)]
END_TAG = b"KAI-END "
MARK = 28
CLOSING = b"RDS()$\r\n"


def fnv(data):
    v = 2166136261
    for b in data:
        v = ((v ^ b) * 16777619) & 0xFFFFFFFF
    return v


def mark_fits(data):
    if len(data) < MARK:
        return False
    m = data[-MARK:]
    body = data[:-MARK]
    return (m[0] == 26 and m[1:9] == END_TAG and m[17:18] == b" " and m[26:] == b"\r\n"
            and m[9:17] == b"%08X" % len(body) and m[18:26] == b"%08X" % fnv(body))


def system_lines(name):
    """The example's lines that describe the system (up to DV#)."""
    out = []
    for line in open(os.path.join(EXAMPLES, name + ".ses")):
        if line.startswith(("NIND#", "DE#", "DV#")):
            out.append(line)
    return "".join(out)


def session(name):
    return (system_lines(name) + "DOKAI();\nAUTOSAVE#: TRUE$\nDOSOLV()$\nDOCHECK();\nDOVEC();\n"
            "DONZC();\nRESULTS(R, OUT)$\nSAVE(WS);\n"
            "A0: A#$ V0: V#$ N0: NZC#$ A#: FALSE$ V#: FALSE$ NZC#: FALSE$\n"
            "RDS(R, OUT)$\n[A# = A0, V# = V0, NZC# = N0];\n")


def resume_session(name):
    return (system_lines(name) + "DPNDS()$\nA#: RDISK(AUTOSAVE, KAI)$\nNF#: 1000$\nDOSOLV()$\n"
            "DOCHECK();\nDOVEC();\nDONZC();\n")


def block(text, start):
    """The printed block that starts with the line `start`, up to its @: line."""
    m = re.search("^" + re.escape(start) + r"\n(.*?)^@:", text, re.S | re.M)
    return m.group(1) if m else None


def answers(text):
    return block(text, "Vectors"), block(text, "Non Zero Commutators")


def run(kai, directory, text, timeout=120):
    p = subprocess.run([kai, "-b"], input=text.encode(), cwd=directory, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, timeout=timeout)
    return p.returncode, p.stdout.decode(errors="replace")


def killed_run(kai, directory, text, marker, delay):
    """Kills a run `delay` seconds after the echo of `marker`; whether it was
    killed, and the last statement it had begun."""
    p = subprocess.Popen([kai, "-b"], cwd=directory, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    p.stdin.write(text.encode())
    p.stdin.flush()  # left open: a run that has finished waits for more, to be killed too
    seen = []
    for line in p.stdout:
        seen.append(line)
        if marker.encode() in line:
            time.sleep(delay)
            break
    p.send_signal(signal.SIGKILL)
    seen.append(p.stdout.read())
    p.wait()
    p.stdin.close()
    begun = re.findall(r"^\? (\S+)", b"".join(seen).decode(errors="replace"), re.M)
    return p.returncode == -signal.SIGKILL, begun[-1] if begun else "start"


def check_files(directory, image):
    """Problems with what a killed run left in the directory."""
    problems = []
    for scratch in ("SAVEA#.KAI", "AUTOSAVE.KAI"):
        path = os.path.join(directory, scratch)
        if os.path.exists(path) and not mark_fits(open(path, "rb").read()):
            problems.append(scratch + " damaged")
    path = os.path.join(directory, "R.OUT")
    if os.path.exists(path):
        data = open(path, "rb").read()
        records = data.count(b"A#: \r\n")
        if (not data.endswith(CLOSING) or data.count(CLOSING) != 1 or records == 0
                or data.count(b"V#: \r\n") != records or data.count(b"NZC#: \r\n") != records):
            problems.append("R.OUT holds a part of a record")
    path = os.path.join(directory, "WS.SYS")
    if os.path.exists(path) and open(path, "rb").read() != image:
        problems.append("WS.SYS is not the saved image")
    return problems


def main():
    kai = os.path.abspath(sys.argv[1])
    kills = 120
    seed = 26
    args = sys.argv[2:]
    if "--kills" in args:
        kills = int(args[args.index("--kills") + 1])
    if "--seed" in args:
        seed = int(args[args.index("--seed") + 1])
    rng = random.Random(seed)
    failures = []
    count = {}
    work = tempfile.mkdtemp(prefix="killcheck.")
    try:
        for name in SYSTEMS:
            clean = os.path.join(work, name + ".clean")
            os.mkdir(clean)
            rc, out = run(kai, clean, session(name))
            expected = answers(out)
            log = open(os.path.join(EXAMPLES, name + ".log")).read()
            if rc != 0 or expected != answers(log) or None in expected:
                failures.append(f"{name}: the clean run differs from examples/{name}.log (exit {rc})")
                continue
            image = open(os.path.join(clean, "WS.SYS"), "rb").read()
            directory = os.path.join(work, name)
            os.mkdir(directory)
            for i in range(kills // len(SYSTEMS)):
                marker, longest = PHASES[i % len(PHASES)]
                was_killed, begun = killed_run(kai, directory, session(name), marker,
                                               rng.uniform(0, longest))
                where = f"{name} kill {i} in {begun}"
                if was_killed:
                    count[begun] = count.get(begun, 0) + 1
                for problem in check_files(directory, image):
                    failures.append(f"{where}: {problem}")
                if os.path.exists(os.path.join(directory, "AUTOSAVE.KAI")):
                    copy = directory + ".resume"
                    shutil.rmtree(copy, ignore_errors=True)
                    shutil.copytree(directory, copy)
                    rc, out = run(kai, copy, resume_session(name))
                    if rc != 0 or answers(out) != expected:
                        failures.append(f"{where}: resumed from AUTOSAVE.KAI, other answers (exit {rc})")
                rc, out = run(kai, directory, session(name))
                if rc != 0 or answers(out) != expected or "@: [TRUE, TRUE, TRUE]" not in out:
                    failures.append(f"{where}: the re-run gave other answers (exit {rc})")
                for problem in check_files(directory, image):
                    failures.append(f"{where}, re-run: {problem}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    total = sum(count.values())
    print("kills, by the statement running: " + ", ".join(f"{m} {n}" for m, n in sorted(count.items()))
          + f"; {total} in all")
    for f in failures[:40]:
        print("FAIL", f)
    if total < kills - kills % len(SYSTEMS):
        print("FAIL: a run ended before it was killed")
        failures.append("kills")
    print("killcheck:", "FAIL" if failures else "PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
