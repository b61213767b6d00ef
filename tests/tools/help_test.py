#!/usr/bin/env python3
"""HELP against the programs.

For the shipped workspace and the algebra workspace (beside it):
- HELP(); lists commands under group titles; every command listed there,
  and every command it says another program has, has an entry that
  HELP(NAME) shows, in lines that fit the console (under 80 columns).
- Every entry ends in an example, "e.g. statements", optionally followed by
  "gives value" (on the same line or the next). Each example is typed into
  a fresh batch run (the symmetry group's after the DOKAI example): it must
  end with exit status 0 and no complaint, and the first line of the last
  value shown must be the value given.
- A command the one program says another has is listed by that other one.
- Every command the README names in its command tables and the symmetry
  guide (`NAME(` in backquotes) has an entry.

    help_test.py PATH-TO-KAI-WORKSPACE [README]
"""
import os
import re
import subprocess
import sys
import tempfile

COMPLAINTS = ("Syntax Error", " expects ", "not in this program", "No help for", "Error", "needs ")
# Names in backquotes in the README followed by ( that are not commands: forms
# of the system's data (U(1,2), F#(5, X1), ARB (1)) and list primitives.
NOT_COMMANDS = {"U", "F#", "D#", "DEFINT", "ARB", "VEC#", "NZCOM", "LIST", "GET", "PUT", "QUOTIENT"}


def run(image, text, batch=True, timeout=120):
    with tempfile.TemporaryDirectory() as scratch:
        done = subprocess.run([image] + (["-b"] if batch else []), input=text.encode(),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=scratch, timeout=timeout)
    return done.returncode, done.stdout.decode(errors="replace").replace("\a", "")


def listing(image):
    """(groups: {title: [names]}, elsewhere: {program: [names]}, faults)."""
    _, out = run(image, "HELP();\n")
    lines = out.splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.endswith("HELP();")) + 1
        end = lines.index("@: TRUE", start)
    except (StopIteration, ValueError):
        return {}, {}, ["HELP(); did not print its list:\n" + out]
    groups, elsewhere, faults, title, program = {}, {}, [], None, None
    for line in lines[start:end]:
        if len(line) >= 80:
            faults.append("HELP(); line too long: " + line)
        m = re.match(r"^In (\S+): (.*)$", line)
        if m:
            program = m.group(1)
            elsewhere[program] = m.group(2).split()
        elif line.startswith("   ") and program:
            elsewhere[program] += line.split()
        elif line.startswith("  "):
            name = re.match(r"\s+([A-Z][A-Z0-9#]*)", line).group(1)
            groups.setdefault(title, []).append(name)
        elif line != "HELP(NAME); shows one of them.":
            title, program = line, None
    return groups, elsewhere, faults


def entries(image, names):
    """{name: lines HELP(NAME) printed}, all in one run."""
    _, out = run(image, "".join("HELP(%s);\n" % n for n in names))
    shown, current = {}, None
    for line in out.splitlines():
        m = re.match(r"^\? HELP\(([A-Z0-9#]+)\);$", line)
        if m:
            current = m.group(1)
            shown[current] = []
        elif current and line.startswith("@:"):
            current = None
        elif current:
            shown[current].append(line)
    return shown


def example(lines):
    """(statements, value or None) of an entry's example, or None."""
    text = None
    for line in lines:
        if line.startswith("  e.g. "):
            text = line[len("  e.g. "):]
        elif text is not None and line.startswith("  "):
            text += " " + line.strip()
    if text is None:
        return None
    statements, _, value = text.partition(" gives ")
    return statements, (value or None)


def check_example(image, name, statements, value, prefix):
    try:
        # one statement a line: SAVE keeps the rest of its line for LOAD
        typed = re.sub(r"([;$]) ", "\\1\n", prefix + statements)
        code, out = run(image, "BELL: FALSE$\n" + typed + "\n", timeout=60)
    except subprocess.TimeoutExpired:
        return ["HELP(%s)'s example %r did not end" % (name, statements)]
    faults = []
    if code != 0:
        faults.append("exit status %d" % code)
    faults += ["says %r" % c.strip() for c in COMPLAINTS if c in out.split("BELL: FALSE$", 1)[-1]]
    if value is not None:
        got = [l for l in out.splitlines() if "@: " in l]
        last = got[-1].split("@: ", 1)[1].strip() if got else None
        if last != value:
            faults.append("gives %r, not %r" % (last, value))
    if faults:
        return ["HELP(%s)'s example %r: %s" % (name, statements, "; ".join(faults))]
    return []


def check_program(image):
    groups, elsewhere, faults = listing(image)
    names = [n for g in groups.values() for n in g]
    other = [n for g in elsewhere.values() for n in g]
    shown = entries(image, names + other)
    prefix = ""
    for title, group in groups.items():
        for name in group:
            lines = shown.get(name, [])
            faults += ["HELP(%s) line too long: %s" % (name, l) for l in lines if len(l) >= 80]
            ex = example(lines)
            if ex is None:
                faults.append("HELP(%s) has no example" % name)
                continue
            if name == "DOKAI":
                prefix = ex[0] + "\n"
            faults += check_example(image, name, ex[0], ex[1], prefix if title == "Symmetry" and name != "DOKAI" else "")
    for name in other:
        lines = shown.get(name, [])
        if not any(re.match(r"%s is not in this program; \S+ has it$" % re.escape(name), l) for l in lines):
            faults.append("HELP(%s) does not say where it is:\n  %s" % (name, "\n  ".join(lines)))
    return names, elsewhere, faults


def main():
    kai = os.path.abspath(sys.argv[1])
    readme = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
    # The wide program, and the 16-bit program's two workspaces, which send
    # the user to build/kai for what they lack.
    ws16 = os.path.join(os.path.dirname(kai), "ws16")
    images = {"build/kai": kai, "build/kai16": os.path.join(ws16, "kai-workspace"),
              "build/kai16-algebra": os.path.join(ws16, "kai-algebra-workspace")}
    # The comparison must see a wrong value and a refused statement.
    if not check_example(kai, "INT", "INT(X^2, X, 0, 1);", "1/4", "") or \
            not check_example(kai, "SQRT", "SQRT();", None, ""):
        print("FAIL: a wrong example passed the check")
        return 1
    listed, moved, faults = {}, {}, []
    for program, image in images.items():
        names, moved[program], f = check_program(image)
        listed[program] = set(names)
        faults += ["%s: %s" % (program, x) for x in f]
    for program, elsewhere in moved.items():
        for where, names in elsewhere.items():
            faults += ["%s says %s has %s; it does not list it" % (program, where, n)
                       for n in names if n not in listed.get(where, ())]
    with open(readme) as f:
        text = f.read()
    named = sorted(set(re.findall(r"`([A-Z][A-Z0-9#]*)\(", text)) - NOT_COMMANDS)
    everywhere = set().union(*listed.values())
    shown = entries(kai, named)
    faults += ["the README names %s, which has no HELP entry" % n for n in named
               if not shown.get(n) or shown[n][0].startswith("No help")]
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        return 1
    print("HELP: %d commands, every example gives what it says" % len(everywhere))
    return 0


if __name__ == "__main__":
    sys.exit(main())
