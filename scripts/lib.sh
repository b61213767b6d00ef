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

# kai_build DIR [CMAKE-ARGS...]: configure DIR with Ninja and build it on all cores.
kai_build() {
  local dir="$1"
  shift
  cmake -G Ninja -S "$KAI_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
    cmake --build "$dir" -j "$(nproc)"
}

# kai_ctest DIR: run every registered test in DIR; finding none is a failure.
kai_ctest() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$(nproc)"
}
