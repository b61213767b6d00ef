#!/usr/bin/env bash
# Drives the symmetry solver in a real terminal (tmux): ESC in the middle of
# DOSOLV, then Continue, lets the run finish with the full answer; ESC, a
# Break level where STOP# is set, and leaving the level end the run after
# its current step with A# whole, and DOSOLV goes on from there. The system
# is the heat equation in two space variables, solved over and over so that
# the keys land while a run is going.
# Skips (exit 0) when tmux is not installed. Every step waits for what the
# screen shows, up to KAI_TERMINAL_WAIT seconds (default 600), so a slow or
# busy machine only makes it slower.
#   check_solver.sh PATH-TO-KAI
set -u
command -v tmux >/dev/null || { echo "tmux not installed: solver terminal check skipped"; exit 0; }
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sock=kai-solver-$$
work=$(mktemp -d)
# Each DOSOLV of the loops below prints blank lines, hundreds a second: the
# session's history must hold them all, or the menus counted in it scroll
# out of tmux's default 2,000 lines before a busy machine looks.
conf=$(mktemp)
echo "set -g history-limit 1000000" >"$conf"
t() { tmux -L "$sock" -f "$conf" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work" "$conf"; }
trap cleanup EXIT
fail() { echo "FAIL: $1"; echo "--- screen:"; t capture-pane -t k -p | grep -v '^$'; exit 1; }
screen() { t capture-pane -t k -p; }
limit=${KAI_TERMINAL_WAIT:-600}
# The whole session so far, wrapped lines joined.
session() { t capture-pane -t k -p -J -S -; }
# until COMMAND...: true once COMMAND succeeds, false after the limit.
until_true() {
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do "$@" && return 0; sleep 0.1; done
  return 1
}
shows() { screen | grep -qF -- "$1"; }
wait_for() { until_true shows "$1"; }
menus() { session | grep -c "Abort, Break, Continue, DOS?"; }
at_least_menus() { [ "$(menus)" -ge "$1" ]; }
wait_menu() { until_true at_least_menus "$1"; }  # the n-th menu of the session
# Prompts of the session: lines that start with ? or with a Break level's N?.
prompts() { session | grep -c '^[0-9]*?'; }
more_prompts() { [ "$(prompts)" -gt "$1" ] && session | grep -v '^$' | tail -1 | grep -q '^[0-9]*? *$'; }
# Keys typed while a statement runs are polled away, so a line is typed only
# at a prompt. type_line types it (tmux takes a trailing ; as its own
# separator: it goes as \;); send waits for the prompt after it too, go does
# not (the statement is to be running when the next key comes).
ready() { session | grep -v '^$' | tail -1 | grep -q '^[0-9]*? *$'; }
type_line() {
  local s=$1
  [ "${s: -1}" = ";" ] && s="${s%;}\\;"
  until_true ready || fail "no prompt for: $1"
  before=$(prompts)
  t send-keys -t k -l "$s"
  t send-keys -t k Enter
}
send() { type_line "$1"; until_true more_prompts "$before" || fail "no prompt after: $1"; }
go() { type_line "$1"; sleep 1; }
# A program that carries a workspace ends with its trailer.
tail -c 20 "$kai" | grep -qa KAIFULL1 || { echo "no workspace in $kai: solver terminal check skipped"; exit 0; }
t new-session -d -s k -x 150 -y 50 "cd '$work' && '$kai'; echo EXITED \$?; sleep $((limit + 60))"
wait_for "KAI" || fail "no banner"
until_true ready || fail "no prompt"

send 'NIND#: 3$ NDEP#: 1$ DE#: {U(1,3) - U(1,1,1) - U(1,2,2)}$ DV#: {U(1,3)}$ BELL: FALSE$'
send 'DOKAI()$ S: A#$ DOSOLV: FALSE$ TRYINT#: FALSE$'
# The whole answer leaves one equation (the superposition solution).
send 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, A#: S, DOSOLV(), N: N - 1 ENDLOOP, [LA#(), 4444] ENDFUN$'
go 'REP(100000);'
t send-keys -t k Escape
wait_menu 1 || fail "ESC did not bring the menu during DOSOLV"
t send-keys -t k c
sleep 1
t send-keys -t k Escape
wait_menu 2 || fail "a second ESC did not bring the menu"
t send-keys -t k a
send 'REP(3);'
wait_for "@: [1, 4444]" || fail "DOSOLV after an interrupt and continue did not finish the system"
# Stop a run at a Break level: the loop below ends at the first run that
# was stopped (a stopped run leaves its A# in #STOPA, one that ends of
# itself clears it; the stop may come in the run's last step, which then
# finishes, so the equations left do not tell).
send 'FUNCTION RUNS(), LOOP A#: S, DOSOLV(), WHEN #STOPA, [LA#(), 5555] EXIT ENDLOOP ENDFUN$'
go 'RUNS();'
t send-keys -t k Escape
wait_menu 3 || fail "ESC did not bring the menu in the second loop"
t send-keys -t k b
wait_for "1?" || fail "no Break level"
send 'STOP#: TRUE$'
send 'FALSE_'
wait_for "5555]" || fail "STOP# did not end the run"
send 'STOP#;'
wait_for "@: FALSE" || fail "STOP# was not reset"
# A# is a whole system: the next DOSOLV finishes it.
send 'DOSOLV()$ [LA#(), 6666];'
wait_for "@: [1, 6666]" || fail "DOSOLV did not go on after STOP#"
type_line 'SYSTEM();'
wait_for "EXITED 0" || fail "SYSTEM did not leave"
echo "solver terminal check passed"
