#!/usr/bin/env bash
# The Hensel lifting of several variables (lib/algebra/mlift.lsp) is in no
# shipped workspace, for want of room, so it is checked here: the algebra
# workspace with it in place of SOLDE (the lift workspace) is built in a
# scratch directory, and factorcheck
# runs on it with images of up to 400 coefficients, where the products with
# no numeric leading coefficient go through the lifting.
#   lift_test.sh PATH-TO-KAI [factorcheck arguments]
set -u
kai=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/tools/build_workspace.sh" "$kai" "$work" --workspace lift || exit 1
KAI_FACTOR_IMAGE=400 python3 "$root/tests/algebra/factorcheck.py" "$work/kai-lift-workspace" "$@"
