#!/usr/bin/env bash
# Sets up, builds and runs every test: the built-in suite and the separate suite, under ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
