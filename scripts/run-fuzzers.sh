#!/usr/bin/env bash
# Usage: scripts/run-fuzzers.sh [BUILD_DIR] [SECONDS]
# Runs every fuzz target (one per tests/fuzz/fuzz_*.cpp, built in BUILD_DIR, default build/fuzz)
# for SECONDS each (default 60, or $FUZZ_SECONDS), seeded from tests/fuzz/corpus/<name>/ where
# <name> is the target's name without "fuzz_". Fails on any crash, leak, timeout or sanitizer
# report; the input that caused it is kept in BUILD_DIR/artifacts/.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/fuzz}" 2>/dev/null && pwd) || {
  echo "run-fuzzers: no fuzz build in ${1:-$root/build/fuzz}" >&2
  exit 1
}
seconds=${2:-${FUZZ_SECONDS:-60}}

shopt -s nullglob
sources=("$root"/tests/fuzz/fuzz_*.cpp)
if ((${#sources[@]} == 0)); then
  echo "run-fuzzers: no fuzz targets (tests/fuzz/fuzz_*.cpp)" >&2
  exit 1
fi

mkdir -p "$dir/artifacts" "$root/build/logs"
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Undefined behaviour must stop the run like a crash does, not scroll past as a warning.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}

failed=()
for src in "${sources[@]}"; do
  target=$(basename "$src" .cpp)
  name=${target#fuzz_}
  binary="$dir/$target"
  log="$root/build/logs/$target.log"
  if [[ ! -x "$binary" ]]; then
    echo "==> $target: not built ($binary)" >&2
    failed+=("$target")
    continue
  fi
  # New inputs go to a scratch corpus; the committed seeds are only read, so a run never dirties
  # the work tree.
  corpora=("$work/$name")
  mkdir -p "$work/$name"
  seeds="$root/tests/fuzz/corpus/$name"
  [[ -d "$seeds" ]] && corpora+=("$seeds")

  printf '==> fuzzing %s for %s s ... ' "$target" "$seconds"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$name-" "${corpora[@]}" >"$log" 2>&1 </dev/null
  rc=$?
  # A sanitizer that was told to go on would leave a zero exit code; its report still fails us.
  if ((rc == 0)) && grep -qE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer' "$log"; then
    rc=1
  fi
  if ((rc == 0)); then
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1)
    echo "ok (${runs:-?} runs)"
  else
    echo "FAILED (exit code $rc)"
    grep -E 'ERROR:|runtime error:|Test unit written to|SUMMARY:' "$log" | head -n 20
    echo "--- last lines of $log:"
    tail -n 25 "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "run-fuzzers: failed: ${failed[*]}" >&2
  exit 1
fi
