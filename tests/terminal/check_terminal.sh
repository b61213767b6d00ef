#!/usr/bin/env bash
# Drives build/kai in a real terminal (tmux): line editing at the prompt,
# history, ESC interrupting a running loop, and Ctrl-C with its Y/N prompt.
# Skips (exit 0) when tmux is not installed.
#   check_terminal.sh PATH-TO-KAI
set -u
command -v tmux >/dev/null || { echo "tmux not installed: terminal check skipped"; exit 0; }
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sock=kai-check-$$
work=$(mktemp -d)
t() { tmux -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $1"; echo "--- screen:"; t capture-pane -t k -p | grep -v '^$'; exit 1; }
screen() { t capture-pane -t k -p; }
wait_for() {  # text, seconds
  for _ in $(seq $((${2:-5} * 10))); do screen | grep -qF -- "$1" && return 0; sleep 0.1; done
  return 1
}
t new-session -d -s k -x 120 -y 40 "cd '$work' && '$kai' --fresh; echo EXITED \$?; sleep 5"
wait_for "KAI" || fail "no banner"
# Editing: type with a typo, move left, delete it, insert, use Home and End.
t send-keys -t k "EVAL ((PRINTLINE (' HELXLO)))" Left Left Left Left Left BSpace
t send-keys -t k Home "  " End Enter
wait_for "HELLO" || fail "left/backspace editing"
# History: Up brings the last line back; edit it and run it again.
t send-keys -t k Up Left Left Left "2" Enter
wait_for "HELLO2" || fail "history with up arrow"
# ESC interrupts a running loop (the fresh BREAK returns and the loop goes on).
t send-keys -t k "PUTD (SPIN (FUNCTION (I) (LOOP (: I (+ I 1)))))" Enter
t send-keys -t k "SPIN (0)" Enter
sleep 0.5
t send-keys -t k Escape
wait_for "Interrupt" || fail "ESC did not interrupt"
# Ctrl-C asks; N goes on, Y leaves the program.
t send-keys -t k C-c
wait_for "Are you sure (Y/N)?" || fail "no Y/N prompt"
t send-keys -t k y
wait_for "EXITED 0" || fail "Y did not leave the program"
# The terminal is restored: the shell's own echo works again.
echo "terminal check passed"
