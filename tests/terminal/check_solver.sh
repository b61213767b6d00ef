#!/usr/bin/env bash
# Drives the symmetry solver in a real terminal (tmux): ESC in the middle of
# DOSOLV, then Continue, lets the run finish with the full answer; ESC, a
# Break level where STOP# is set, and leaving the level end the run after
# its current step with A# whole, and DOSOLV goes on from there. The system
# is the heat equation in two space variables, solved over and over so that
# the keys land while a run is going.
# Skips (exit 0) when tmux is not installed.
#   check_solver.sh PATH-TO-KAI
set -u
command -v tmux >/dev/null || { echo "tmux not installed: solver terminal check skipped"; exit 0; }
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sock=kai-solver-$$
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
# tmux takes a trailing ; as its own separator: it goes as \;. Keys typed
# while a statement runs are polled away, so each line waits a little.
menus() { t capture-pane -t k -p -S - | grep -c "Abort, Break, Continue, DOS?"; }
wait_menu() {  # the n-th menu on the screen, counted from the start of the session
  for _ in $(seq 100); do [ "$(menus)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}
send() { local s=$1; [ "${s: -1}" = ";" ] && s="${s%;}\\;"; t send-keys -t k -l "$s"; t send-keys -t k Enter; sleep 0.5; }
t new-session -d -s k -x 150 -y 50 "cd '$work' && '$kai'; echo EXITED \$?; sleep 5"
wait_for "KAI" || fail "no banner"
sleep 0.3
screen | grep -q '^?' || { echo "no workspace in $kai: solver terminal check skipped"; exit 0; }
send 'NIND#: 3$ NDEP#: 1$ DE#: {U(1,3) - U(1,1,1) - U(1,2,2)}$ DV#: {U(1,3)}$ BELL: FALSE$'
send 'DOKAI()$ S: A#$ DOSOLV: FALSE$ TRYINT#: FALSE$'
# The whole answer leaves one equation (the superposition solution).
send 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, A#: S, DOSOLV(), N: N - 1 ENDLOOP, [LA#(), 4444] ENDFUN$'
send 'REP(100000);'
sleep 1
t send-keys -t k Escape
wait_menu 1 || fail "ESC did not bring the menu during DOSOLV"
t send-keys -t k c
sleep 1
t send-keys -t k Escape
wait_menu 2 || fail "a second ESC did not bring the menu"
t send-keys -t k a
sleep 0.5
send 'REP(3);'
wait_for "@: [1, 4444]" 20 || fail "DOSOLV after an interrupt and continue did not finish the system"
# Stop a run at a Break level: the loop below ends at the first run that
# stops before its end.
send 'FUNCTION RUNS(), LOOP A#: S, DOSOLV(), WHEN LA#() > 1, [LA#(), 5555] EXIT ENDLOOP ENDFUN$'
send 'RUNS();'
sleep 1
t send-keys -t k Escape
wait_menu 3 || fail "ESC did not bring the menu in the second loop"
t send-keys -t k b
wait_for "1?" || fail "no Break level"
send 'STOP#: TRUE$'
send 'FALSE_'
wait_for "5555]" 20 || fail "STOP# did not end the run"
send 'STOP#;'
wait_for "@: FALSE" || fail "STOP# was not reset"
# A# is a whole system: the next DOSOLV finishes it.
send 'DOSOLV()$ [LA#(), 6666];'
wait_for "@: [1, 6666]" 20 || fail "DOSOLV did not go on after STOP#"
send 'SYSTEM();'
wait_for "EXITED 0" || fail "SYSTEM did not leave"
echo "solver terminal check passed"
