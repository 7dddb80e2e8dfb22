#!/usr/bin/env bash
# sanitize.sh [address|thread]
#
# address (the default): builds Orvane with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs the whole test suite there (the built-in suite and the ctest suite).
# thread: builds the program, its plug-ins, the simulator and the tests with ThreadSanitizer in
# build-tsan/ and runs there the platform tests and every test that starts threads through the
# program (ctest label "thread": the proxy, relay, Mill, script, comparator, Gage and report tests, a pipelined
# converter case among them), with their loads cut to a twentieth (ORVANE_LOAD_PERCENT) so the run
# stays within reason; reports wholly inside Qt or Perl (not built for it) are suppressed by
# tsan.supp. JOBS limits the build's and the run's jobs (default: the processors).
# Any report of a sanitizer fails the run. Timed checks are skipped: a sanitized build's speed
# means nothing. Uses clang when present, else g++.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-address}"
case "$mode" in
  address) folder="$root/build-sanitize" ;;
  thread) folder="$root/build-tsan" ;;
  *) echo "usage: $0 [address|thread]" >&2; exit 2 ;;
esac
bash "$root/scripts/setup.sh"
compilers=()
if command -v clang++ > /dev/null && command -v clang > /dev/null; then
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
jobs="${JOBS:-$(nproc)}"
export ORVANE_SKIP_TIMED_CHECKS=1
if [ "$mode" = thread ]; then
  cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TSAN=ON -DORVANE_BENCH=OFF \
    "${compilers[@]}" "${launcher[@]}" > /dev/null
  cmake --build "$folder" --target orvane_tst_platform orvane orvane_tst vekMill qoIPPCompare ippsim -- -j"$jobs"
  # Every process writes its reports here, the programs the tests start included (their exit
  # codes are not what the tests look at): any report fails the run.
  reports="$folder/tsan-reports"
  rm -rf "$reports"
  mkdir -p "$reports"
  export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:log_path=$reports/report"
  export ORVANE_LOAD_PERCENT=5
  cd "$folder"
  failed=0
  ctest --output-on-failure -j"$jobs" -L 'platform|thread' || failed=1
  if compgen -G "$reports/report.*" > /dev/null; then
    echo "ThreadSanitizer reports (all in $reports):"
    for report in "$reports"/report.*; do head -n 40 "$report"; done
    failed=1
  fi
  exit "$failed"
fi
cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF \
  "${compilers[@]}" "${launcher[@]}" > /dev/null
cmake --build "$folder" -- -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$folder"
ctest --output-on-failure -j"$jobs"
