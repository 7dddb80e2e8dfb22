#!/usr/bin/env bash
# Builds Orvane with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and
# runs the whole test suite there (the built-in suite and the ctest suite). Any report of
# either sanitizer fails the run. Timed checks are skipped: a sanitized build's speed
# means nothing. Uses clang when present, else g++.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
folder="$root/build-sanitize"
compilers=()
if command -v clang++ > /dev/null && command -v clang > /dev/null; then
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF \
  "${compilers[@]}" "${launcher[@]}" > /dev/null
jobs="${JOBS:-$(nproc)}"
cmake --build "$folder" -- -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ORVANE_SKIP_TIMED_CHECKS=1
cd "$folder"
ctest --output-on-failure -j"$jobs"
