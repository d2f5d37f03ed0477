#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the suite again with clang's address and
# undefined-behaviour sanitizers (build-asan/) and runs it with the fuzzers. No test opens a
# board linked at /dev/COM10: the end-to-end tests link their emulated board in a /dev of their own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" tests
cd "$build"
ctest --output-on-failure -j "$(nproc)"

asan_build="$root/build-asan"
CC=clang CXX=clang++ cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPEN_BUILD_TESTS=ON -DPEN_SANITIZE=ON >/dev/null
cmake --build "$asan_build" -j "$(nproc)"
# Any report fails its test; Mesa's own leak of each OSMesa context is not ours.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$asan_build"
ctest --output-on-failure -j "$(nproc)"
