# Shared by the bench scripts: where things are, a build when the program is
# missing, a scratch directory removed at exit, and a clock in seconds.
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
kai="${KAI_BUILD:-$root/build}/kai"
[ -x "$kai" ] || { cmake -G Ninja -S "$root" -B "$root/build" >/dev/null && cmake --build "$root/build" >/dev/null; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
