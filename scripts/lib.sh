# shellcheck shell=bash
# Shared by scripts/run and scripts/test; source it, don't run it.

KAI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KAI_PACKAGES=(cmake g++ ninja-build libgtest-dev)

kai_cd_root() {
  cd "$KAI_ROOT" || exit 1
}

# True when the Debian package is installed; without dpkg, look for what it provides.
kai_have_package() {
  if command -v dpkg-query >/dev/null 2>&1; then
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
    return
  fi
  case "$1" in
    ninja-build)  command -v ninja >/dev/null 2>&1 ;;
    libgtest-dev) [ -f /usr/include/gtest/gtest.h ] ;;
    *)            command -v "$1" >/dev/null 2>&1 ;;
  esac
}

# Install the missing build packages as root; otherwise say how and fail.
kai_ensure_packages() {
  local missing=() p
  for p in "${KAI_PACKAGES[@]}"; do
    kai_have_package "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update && apt-get install -y "${missing[@]}"
  else
    echo "missing build packages: ${missing[*]}" >&2
    echo "sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# The outside checks of the mathematics need python3 with SymPy and mpmath.
# Use the first python3 on PATH that has both, else Debian's; as root, install
# Debian's python3-sympy and python3-mpmath when neither has them. Sets
# KAI_PYTHON3 (empty when none could be found, and the checks then fail).
KAI_PYTHON_PACKAGES=(python3 python3-sympy python3-mpmath)
kai_python_ok() {
  "$1" -c 'import sympy, mpmath' >/dev/null 2>&1
}
kai_ensure_python() {
  local p
  for p in "$(command -v python3 2>/dev/null)" /usr/bin/python3; do
    if [ -n "$p" ] && kai_python_ok "$p"; then
      KAI_PYTHON3=$p
      return 0
    fi
  done
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing ${KAI_PYTHON_PACKAGES[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    { apt-get install -y "${KAI_PYTHON_PACKAGES[@]}" ||
      { apt-get update && apt-get install -y "${KAI_PYTHON_PACKAGES[@]}"; }; } >&2
    if kai_python_ok /usr/bin/python3; then
      KAI_PYTHON3=/usr/bin/python3
      return 0
    fi
  else
    echo "missing python3 modules sympy and mpmath for the checks" >&2
    echo "sudo apt-get install -y ${KAI_PYTHON_PACKAGES[*]}"
  fi
  KAI_PYTHON3=
  return 1
}

# kai_build DIR [CMAKE-ARGS...]: configure DIR with Ninja and build it on all cores.
kai_build() {
  local dir="$1"
  shift
  local py=()
  [ -n "${KAI_PYTHON3:-}" ] && py=(-DKAI_PYTHON3="$KAI_PYTHON3")
  cmake -G Ninja -S "$KAI_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${py[@]}" "$@" &&
    cmake --build "$dir" -j "$(nproc)"
}

# kai_ctest DIR [CTEST-ARGS...]: run the registered tests in DIR (all of
# them unless CTEST-ARGS select some); finding none is a failure.
kai_ctest() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
}
