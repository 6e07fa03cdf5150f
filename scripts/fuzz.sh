#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with Debian's clang and runs each one
# for a bounded time, starting from the seed corpus in tests/fuzz/corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 60);
#                                           TARGET: SettingsFuzzer, InputScriptFuzzer, ReplayFuzzer (default all)
# New inputs go to build/fuzz/corpus/<target>, crashes to build/fuzz/crash-<target>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(SettingsFuzzer InputScriptFuzzer ReplayFuzzer)

if ! command -v clang++ > /dev/null; then
  echo "error: the fuzz targets need clang: install the Debian packages clang and libclang-rt-14-dev" >&2
  echo "  (scripts/deps.sh installs them when run as root)" >&2
  exit 1
fi
fuzzer_lib="$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a"
if [ ! -f "$fuzzer_lib" ]; then
  echo "error: clang has no libFuzzer ($fuzzer_lib): install the Debian package libclang-rt-14-dev" >&2
  exit 1
fi

build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ > "$build.configure.log" 2>&1 ||
    { cat "$build.configure.log" >&2; exit 1; }
fi
cmake --build "$build" --parallel "${FISH_JOBS:-$(nproc)}" > "$build.build.log" 2>&1 ||
  { cat "$build.build.log" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in "${targets[@]}"; do
  case "$target" in
    SettingsFuzzer) name=settings ;;
    InputScriptFuzzer) name=input_script ;;
    ReplayFuzzer) name=replay ;;
    *) echo "error: unknown fuzz target $target" >&2; exit 2 ;;
  esac
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/$name.log"
  if "$build/$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
      -dict="tests/fuzz/$name.dict" -artifact_prefix="$build/crash-$name-" \
      "$corpus" "tests/fuzz/corpus/$name" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, no fault"
  else
    echo "fuzz $target: FAILED (log: $log; the input is saved as $build/crash-$name-*)" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|runtime error' "$log" | head -20 >&2
    failed=1
  fi
done
exit "$failed"
