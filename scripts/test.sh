#!/usr/bin/env bash
# Sets the machine up, builds, and runs the whole test suite (unit, driver
# and browser tests) under CTest; then builds the unit tests again with
# clang's address and undefined-behaviour sanitizers, runs them, and runs
# every fuzz target for a few seconds (QUILTANE_FUZZ_SECONDS, default 5).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${QUILTANE_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The sanitizers reserve more address space than the tests that limit it
# allow: those carry a label and are left out here.
sanitize="${QUILTANE_SANITIZE_BUILD_DIR:-$build-sanitize}"
cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILTANE_SANITIZE=address,undefined -DQUILTANE_BUILD_BENCH=OFF
cmake --build "$sanitize"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" -LE address_space_limit
QUILTANE_SANITIZE_BUILD_DIR="$sanitize" "$root/scripts/fuzz.sh" "${QUILTANE_FUZZ_SECONDS:-5}"
