#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs each for SECONDS
# (default 60) on its seeds and on what earlier runs found, several at once.
# Prints per target the executions, executions per second and coverage
# (edges reached), and exits non-zero when any target met a crash, a leak, a
# run over 5 s or an allocation over 2 GB; its input is kept in
# build/fuzz/findings/<target>/ (replay: build/fuzz/fuzz/<target> FILE).
#
#   fuzz/run.sh [SECONDS] [TARGET...]
# VEMRA_FUZZ_JOBS (default 8) targets run side by side; CC and CXX pick the
# compilers (default clang-14 and clang++-14).
set -euo pipefail
cd "$(dirname "$0")/.."
./deps.sh
seconds=${1:-60}
shift || true
jobs=${VEMRA_FUZZ_JOBS:-8}
build=$PWD/build/fuzz

mkdir -p "$build"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMRA_FUZZ=ON -DVEMRA_BENCH=OFF \
         -DCMAKE_C_COMPILER="${CC:-clang-14}" -DCMAKE_CXX_COMPILER="${CXX:-clang++-14}" &&
       cmake --build "$build" -j"$jobs" --target vemra_fuzz; } >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "fuzz/run.sh: the fuzz build failed (log: $build/build.log)" >&2
  exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$binary")"); done
fi

# Readers of formats that inflate (packed blocks of the player's files,
# movies) see inputs far past libFuzzer's default length, so that a small
# stored length claiming much can show itself; the others keep the default.
max_len_of() {
  case $1 in
    packed_block_fuzz | config_dat_fuzz | script_dat_fuzz | save_header_fuzz | save_file_fuzz | movie_fuzz | \
      movie_probe_fuzz) echo 1048576 ;;
    *) echo 0 ;;
  esac
}
export -f max_len_of

run_target() {
  local target=$1 seconds=$2 build=$3
  local name=${target%_fuzz}
  local corpus=$build/corpus/$name findings=$build/findings/$target log=$build/logs/$target.log
  mkdir -p "$corpus" "$findings" "$build/logs" "$build/seeds-empty"
  local seeds=$build/fuzz/seeds/$name
  [ -d "$seeds" ] || seeds=$build/seeds-empty
  local status=0 max_len
  max_len=$(max_len_of "$target")
  local options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1)
  [ "$max_len" != 0 ] && options+=(-max_len="$max_len")
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  "$build/fuzz/$target" "${options[@]}" -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$target.status"
}
export -f run_target
# The targets that read files write each input to a scratch folder; memory
# is much faster there than a disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$build"

failed=0
clean=0
printf '%-24s %12s %10s %8s  %s\n' target executions "exec/s" coverage result
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  result=clean
  if [ "$(cat "$build/logs/$target.status")" != 0 ]; then
    failed=1
    finding=$(ls -t "$build/findings/$target" 2>/dev/null | head -1)
    result="FAILED: ${finding:-see $log}"
  else
    clean=$((clean + 1))
  fi
  printf '%-24s %12s %10s %8s  %s\n' "$target" "${executions:--}" "${rate:--}" "${coverage:--}" "$result"
done
echo "fuzz: $clean passed, $((${#targets[@]} - clean)) failed"
exit $failed
