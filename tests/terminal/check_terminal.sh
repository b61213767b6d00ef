#!/usr/bin/env bash
# Drives build/kai in a real terminal (tmux): line editing at the prompt,
# lines longer than the console buffer, history, ESC interrupting a running loop, and Ctrl-C with its Y/N prompt;
# first in a fresh interpreter, then (when the program carries the shipped
# workspace) at the surface language's prompt with its one-key menu.
# Skips (exit 0) when tmux is not installed. tmux takes a trailing ; as its
# own separator, so statements are sent with \; at the end. Every step waits
# for what the screen shows, up to KAI_TERMINAL_WAIT seconds (default 600),
# so a slow or busy machine only makes it slower.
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
limit=${KAI_TERMINAL_WAIT:-600}
wait_for() {  # text
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do screen | grep -qF -- "$1" && return 0; sleep 0.1; done
  return 1
}
# The screen shows TEXT with a prompt line (one starting with "?") after
# it: an Abort drops what was typed ahead of its prompt, so the next line is
# typed only once the prompt is there.
prompt_after() {  # text
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    screen | awk -v t="$1" 'index($0, t) { f = 1; next } f && /^\?/ { ok = 1 } END { exit !ok }' && return 0
    sleep 0.1
  done
  return 1
}
# ESC for a statement that runs until it is interrupted: pressed again every
# few seconds until the screen shows TEXT, in case the first one came before
# the statement ran.
interrupt_until() {  # text
  local end=$((SECONDS + limit)) next=0
  while [ $SECONDS -lt $end ]; do
    if [ $SECONDS -ge $next ]; then
      t send-keys -t k Escape
      next=$((SECONDS + 5))
    fi
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
t new-session -d -s k -x 120 -y 40 "cd '$work' && '$kai' --fresh; echo EXITED \$?; sleep $((limit + 60))"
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
interrupt_until "Interrupt" || fail "ESC did not interrupt"
# Ctrl-C asks; N goes on, Y leaves the program.
t send-keys -t k C-c
wait_for "Are you sure (Y/N)?" || fail "no Y/N prompt"
t send-keys -t k y
wait_for "EXITED 0" || fail "Y did not leave the program"
# The surface language, when the program carries the workspace.
t kill-session -t k 2>/dev/null
t new-session -d -s k -x 120 -y 40 "cd '$work' && '$kai'; echo EXITED \$?; sleep $((limit + 60))"
wait_for "KAI" || fail "no banner (workspace)"
# A program that carries a workspace ends with its trailer.
if tail -c 20 "$kai" | grep -qa KAIFULL1; then
  wait_for_prompt() { local end=$((SECONDS + limit)); while [ $SECONDS -lt $end ]; do screen | grep -q '^?' && return 0; sleep 0.1; done; return 1; }
  wait_for_prompt || fail "no ? prompt (workspace)"
  t send-keys -t k -l '20+4\;'
  t send-keys -t k Left Left BSpace
  t send-keys -t k -l 3
  t send-keys -t k Enter
  wait_for "@: 2034" || fail "editing at the ? prompt"
  # A line longer than the console's 255 characters loses nothing, not even
  # the number that straddles the 255th: 1100 + 1 and then 5.
  t send-keys -t k -l "0+$(printf '11+%.0s' $(seq 100))1\;"
  t send-keys -t k Enter
  wait_for "@: 1101" || fail "a long typed line lost characters"
  t send-keys -t k -l '5\;'
  t send-keys -t k Enter
  wait_for "@: 5" || fail "the line after a long one"
  t send-keys -t k -l 'LOOP 1 ENDLOOP\;'
  t send-keys -t k Enter
  sleep 0.5
  interrupt_until "Abort, Break, Continue, DOS?" || fail "ESC did not bring the menu"
  t send-keys -t k a  # one key, no Enter
  prompt_after "Abort, Break, Continue, DOS? A" || fail "Abort gave no prompt"
  t send-keys -t k -l '6*7\;'
  t send-keys -t k Enter
  wait_for "@: 42" || fail "Abort did not return to the prompt"
  t send-keys -t k C-c
  wait_for "Are you sure (Y/N)?" || fail "no Y/N prompt (workspace)"
  t send-keys -t k y
  wait_for "EXITED 0" || fail "Y did not leave the workspace"
else
  echo "no ? prompt: the program carries no workspace, surface part skipped"
fi
echo "terminal check passed"
