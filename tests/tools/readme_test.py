#!/usr/bin/env python3
"""The README against the program.

- The command list under "## Commands" must be exactly what HELP(); prints.
- Every session shown in the README (a code block with "? " prompts) is typed
  into the program again, statements and menu keys in order, and must give the
  values it shows, "@: " line by "@: " line. Blocks that need files or run the
  program in another way (RDS, a batch run) are left to the transcripts.
  Every session runs on the given image, which holds every library.

    readme_test.py PATH-TO-KAI-WORKSPACE [README]
"""
import os
import re
import subprocess
import sys
import tempfile

PROMPT = re.compile(r"^(\d*)\? (.*)$")
KEY = re.compile(r"^[ABCD]$")


def run(kai, text):
    with tempfile.TemporaryDirectory() as scratch:
        done = subprocess.run([kai], input=text.encode(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, cwd=scratch, timeout=120)
    return done.stdout.decode(errors="replace").replace("\a", "")


def code_blocks(readme, with_sections=False):
    blocks, current, inside, section = [], [], False, ""
    for line in readme.splitlines():
        if line.startswith("```"):
            if inside:
                blocks.append((section, current) if with_sections else current)
            current, inside = [], not inside
        elif inside:
            current.append(line)
        elif line.startswith("## "):
            section = line
    return blocks


def section_block(readme, title):
    text = readme.split("\n" + title + "\n", 1)
    if len(text) < 2:
        return None
    blocks = code_blocks(text[1].split("\n## ", 1)[0])
    return blocks[0] if blocks else None


def check_commands(kai, readme):
    listed = section_block(readme, "## Commands")
    if listed is None:
        return ["README has no command list under ## Commands"]
    out = run(kai, "HELP();\n").splitlines()
    try:
        start = out.index("? HELP();") + 1
        end = out.index("@: TRUE", start)
    except ValueError:
        return ["HELP(); did not print its list:\n" + "\n".join(out)]
    shown = out[start:end]
    if shown == listed:
        return []
    missing = [l for l in shown if l not in listed]
    extra = [l for l in listed if l not in shown]
    return ["the README's command list and HELP(); differ" +
            "".join("\n  only in HELP():  " + l for l in missing) +
            "".join("\n  only in README:  " + l for l in extra) +
            ("\n  (same lines, another order)" if not missing and not extra else "")]


def check_sessions(kai, readme):
    faults = []
    for section, block in code_blocks(readme, True):
        program = kai
        if not any(PROMPT.match(l) for l in block):
            continue
        if any("RDS(" in l or l.startswith("$ build/kai") for l in block):
            continue
        typed, expected = [], []
        for line in block:
            m = PROMPT.match(line)
            if m:
                if m.group(2):
                    typed.append(m.group(2))
            elif KEY.match(line.strip()):
                typed.append(line.strip())
            elif line.startswith("@:"):
                expected.append(line.rstrip())
            elif line.endswith("DOS? B") or line.endswith("DOS? A") or line.endswith("DOS? C"):
                typed.append(line[-1])
        # Statements that share a line have their prompts run together.
        lines = [re.sub(r"^(\d*\? )+", "", l) for l in run(program, "\n".join(typed) + "\n").splitlines()]
        got = [l.rstrip() for l in lines if l.startswith("@:")]
        if got != expected:
            faults.append("a README session gives other values:\n  typed: " + " | ".join(typed) +
                          "\n  README:  " + " | ".join(expected) + "\n  program: " + " | ".join(got))
    return faults


def main():
    kai = os.path.abspath(sys.argv[1])
    path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
    with open(path) as f:
        readme = f.read()
    faults = check_commands(kai, readme) + check_sessions(kai, readme)
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        return 1
    print("README: command list and sessions agree with the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
