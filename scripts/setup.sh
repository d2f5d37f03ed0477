#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Sourced by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

missing_packages() {
  local pkg
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done < "$root/scripts/packages.txt"
}

install_missing_packages() {
  local missing
  missing="$(missing_packages | tr '\n' ' ')"
  # The emulated board's firmware is fetched with npm, which comes with the machine's Node.js;
  # only where there is none, Debian's npm brings both.
  command -v npm >/dev/null || missing="$missing npm"
  [ -z "${missing// /}" ] && return 0
  echo "installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

configure_and_build() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)"
}

install_missing_packages
configure_and_build
