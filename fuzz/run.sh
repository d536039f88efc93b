#!/usr/bin/env bash
# Builds the fuzz targets with Clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for SECONDS
# (default 60), one after another:
#
#   fuzz/run.sh [SECONDS] [TARGET...]      TARGET: numbers, datetime, format,
#                                          command_line, settings, pages,
#                                          text, graph, delivery (default all)
#
# New inputs go to build-fuzz/corpus/TARGET (the checked-in seeds in
# fuzz/corpus/TARGET are only read), a failing input to
# build-fuzz/findings/TARGET/, the fuzzer's output to build-fuzz/logs/.
# Exits with 1 when a target failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
kyvo_install_packages "${KYVO_PACKAGES[@]}"

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(numbers datetime format command_line settings pages text graph delivery)

build=$root/build-fuzz
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DKYVO_FUZZ=ON -DKYVO_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target kyvo_fuzz

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A request for more memory than there is gets a null pointer, as from the
# system's allocator, rather than counting as a finding (-malloc_limit_mb);
# what is really used still counts against -rss_limit_mb.
export ASAN_OPTIONS=allocator_may_return_null=1
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  log=$build/logs/$t.log
  echo "fuzzing $t for $seconds s"
  # The settings target works through Qt's widgets and settings store, whose
  # caches grow from one input to the next: libFuzzer would search for leaks
  # after nearly every input, at 40 inputs a second.
  extra=()
  [[ $t == settings ]] && extra=(-detect_leaks=0)
  if "$build/fuzz/fuzz_$t" "${extra[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -malloc_limit_mb=1048576 -print_final_stats=1 \
       -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | sed "s/^/  /"
  else
    failed=1
    echo "  $t FAILED: see $log and $build/findings/$t/" >&2
    grep -E 'ERROR|runtime error|failed for|SUMMARY' "$log" | head -5 | sed "s/^/  /" >&2
  fi
done
exit $failed
