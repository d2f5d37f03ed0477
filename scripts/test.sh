#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the suite again with clang's address and
# undefined-behaviour sanitizers (build-asan/) and runs it with the fuzzers. The first run keeps its
# temporary folders on the build's disk (build/tmp), the second on a tmpfs. No test opens a board
# linked at /dev/COM10: the end-to-end tests link their emulated board in a /dev of their own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" tests
cd "$build"
# On the build's disk, always: /tmp may be a tmpfs itself (Debian 13's default), and then no run
# would meet a disk's listing order. Fresh each time, so that no run sees what one before left.
disk_scratch="$build/tmp"
rm -rf "$disk_scratch"
mkdir "$disk_scratch"
if [ "$(stat -f -c %T "$disk_scratch")" = tmpfs ]; then
  echo "build/ is on a tmpfs: neither run meets a disk's listing order"
fi
TMPDIR="$disk_scratch" ctest --output-on-failure -j "$(nproc)"

asan_build="$root/build-asan"
CC=clang CXX=clang++ cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPEN_BUILD_TESTS=ON -DPEN_SANITIZE=ON >/dev/null
cmake --build "$asan_build" -j "$(nproc)"
# Any report fails its test; Mesa's own leak of each OSMesa context is not ours.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$asan_build"
# A folder lists in no set order: a tmpfs lists the newest file first, the disk of the run above
# in an order of its own, so a test that leans on either fails in one of the two runs. The tmpfs
# lies in the build tree, not over /tmp, where Xvfb keeps its sockets and lock files.
scratch="$asan_build/tmpfs"
mkdir -p "$scratch"
if why="$(mount -t tmpfs tmpfs "$scratch" 2>&1)"; then
  # Lazily, so that a stray process cannot keep it mounted; the exit status stays the tests'.
  trap 'umount --lazy "$scratch" || true' EXIT
  export TMPDIR="$scratch"
else
  echo "no tmpfs for the sanitizer run (${why%%$'\n'*}): it keeps TMPDIR ${TMPDIR:-/tmp}"
fi
ctest --output-on-failure -j "$(nproc)"
