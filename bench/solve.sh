#!/usr/bin/env bash
# The ODE set of tests/algebra/odecheck.py solved by KAI beside SymPy's
# dsolve and Maxima's ode2 (installed from the Debian packages when missing
# and run as root): the number each solves and the time for the whole set.
#   bench/solve.sh [PATH-TO-KAI]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -gt 0 ] && kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if [ "$(id -u)" = 0 ]; then
  python3 -c 'import sympy' 2>/dev/null || apt-get install -y python3-sympy >/dev/null 2>&1 || true
  command -v maxima >/dev/null || apt-get install -y maxima >/dev/null 2>&1 || true
fi
python3 "$here/solve.py" "$kai"
