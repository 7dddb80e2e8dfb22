#!/usr/bin/env bash
# Sets up, builds and runs every test: the built-in suite and the separate suite, under ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The benchmarks are no tests: they are left out of this build (scripts/build.sh makes them).
ORVANE_BUILD_BENCH=OFF bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
