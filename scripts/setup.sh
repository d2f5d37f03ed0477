#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/: with
# "program" the operator program alone (scripts/programPackages.txt), with "tests" also the tests,
# their tools and the benchmarks (and scripts/testPackages.txt). Sourced by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

# A list's line names a package, optionally followed by the only case it is needed in:
#   if-no-display   no display is set (the program runs under xvfb-run)
#   if-no-command   no command of the package's name is on the PATH (a machine's own Node.js
#                   brings npm; only where there is none, Debian's npm brings both)
# A '#' starts a comment.
wanted_packages() {
  local list="$1" line package condition
  while IFS= read -r line; do
    read -r package condition <<<"${line%%#*}"
    [ -z "$package" ] && continue
    case "$condition" in
      '') ;;
      if-no-display) [ -n "${DISPLAY:-}" ] && continue ;;
      if-no-command) command -v "$package" >/dev/null && continue ;;
      *) echo "$list: $package: unknown condition '$condition'" >&2; return 1 ;;
    esac
    echo "$package"
  done < "$list"
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing_packages() {
  local list package
  for list in "$@"; do wanted_packages "$list"; done | sort -u | while read -r package; do
    is_installed "$package" || echo "$package"
  done
}

install_missing_packages() {
  local missing
  missing="$(missing_packages "$@" | tr '\n' ' ')"
  [ -z "${missing// /}" ] && return 0
  echo "installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

# The option is passed each time: run.sh and test.sh share build/.
configure_and_build() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEN_BUILD_TESTS="$1" >/dev/null
  cmake --build "$build" -j "$(nproc)"
}

case "${1:-}" in
  program)
    install_missing_packages "$root/scripts/programPackages.txt"
    configure_and_build OFF ;;
  tests)
    install_missing_packages "$root/scripts/programPackages.txt" "$root/scripts/testPackages.txt"
    configure_and_build ON ;;
  *) echo "setup.sh: give 'program' or 'tests'" >&2; return 2 ;;
esac
