#!/usr/bin/env bash
# Builds the libFuzzer targets of tst/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs each (or each named after the
# seconds) for the given seconds (default 60), one after the other, starting from its seed
# corpus. New inputs go to build-fuzz/corpus/, not to the repository; a crash, a broken
# invariant or an input slower than its target's limit (5 s, or the target's own below) is
# kept as build-fuzz/findings/<target>-* and fails the run; an input that times out only
# because the machine is busy (it runs alone within the limit of processor time) does not.
# Add such an input to the seed corpus when its fault is mended, so it stays mended.
set -euo pipefail
seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh needs clang (apt-get install clang libclang-rt-dev)" >&2
  exit 1
fi
folder="$root/build-fuzz"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON -DORVANE_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" > /dev/null
targets=$(sed -n '/^set(ORVANE_FUZZ_TARGETS/,/)/p' "$root/tst/fuzz/CMakeLists.txt" | grep -o 'vekFuzz[A-Za-z0-9]*')
# Targets named after the seconds: only those.
if [ $# -gt 0 ]; then
  targets="$*"
fi
cmake --build "$folder" --target $targets -- -j"${JOBS:-$(nproc)}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Targets whose seeds are slow by design under the sanitizers: the pattern engine's deepest
# seeds take seconds there (milliseconds in a release build), more on a loaded machine.
declare -A limits=([vekFuzzPattern]=60 [vekFuzzDIB]=30)
# Targets whose faults need inputs longer than the default 8 KiB: the module-version reader
# reaches its bounds only with many sections over a long string table.
declare -A lengths=([vekFuzzElfVersion]=1048576)
# libFuzzer's time-out counts wall-clock seconds, which a busy machine stretches. An input
# that timed out is run again alone under a limit of processor time: only when it needs that
# much processor time as well is it a finding; otherwise it is set aside as slow under load
# and the target goes on fuzzing for the seconds left.
# Answers 0 when the input finishes within limit seconds of processor time.
finishes_in_cpu_time() {
  local program="$1" limit="$2" input="$3"
  ( ulimit -t "$((limit + 1))"; "$program" -timeout="$((limit * 60))" -runs=1 "$input" ) > /dev/null 2>&1
}
failed=0
mkdir -p "$folder/findings" "$folder/slow-under-load"
for target in $targets; do
  corpus="$folder/corpus/$target"
  mkdir -p "$corpus"
  program="$folder/out/bin/orvane/$target"
  limit="${limits[$target]:-5}"
  length="${lengths[$target]:-8192}"
  echo "== $target: $seconds s"
  started=$SECONDS
  left="$seconds"
  : > "$folder/$target.log"
  while :; do
    before=$(ls "$folder/findings" | grep -c "^$target-timeout-" || true)
    if "$program" "$corpus" "$root/tst/fuzz/corpus/$target" -max_total_time="$left" -timeout="$limit" \
        -max_len="$length" -print_final_stats=1 -artifact_prefix="$folder/findings/$target-" >> "$folder/$target.log" 2>&1; then
      grep -E "stat::number_of_executed_units|cov:" "$folder/$target.log" | tail -2
      break
    fi
    newest=$(ls -t "$folder/findings" | grep "^$target-timeout-" | head -1 || true)
    after=$(ls "$folder/findings" | grep -c "^$target-timeout-" || true)
    if [ "$after" -gt "$before" ] && [ -n "$newest" ] && finishes_in_cpu_time "$program" "$limit" "$folder/findings/$newest"; then
      mv "$folder/findings/$newest" "$folder/slow-under-load/"
      echo "   an input timed out under load and runs alone within $limit s of processor time: set aside in $folder/slow-under-load/"
      left=$((seconds - (SECONDS - started)))
      if [ "$left" -gt 0 ]; then
        continue
      fi
      break
    fi
    echo "FAILED: $target (see $folder/$target.log and $folder/findings/)"
    tail -30 "$folder/$target.log"
    failed=1
    break
  done
done
exit $failed
