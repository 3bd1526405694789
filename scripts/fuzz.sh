#!/usr/bin/env bash
# Fuzzes the league and team readers and reports with libFuzzer.
#   scripts/fuzz.sh [SECONDS] [JOBS [JOBS]]   each target for SECONDS (default
#       60), the league target in JOBS processes, the team target in the
#       second JOBS (default 1 each)
# New inputs collect in build-fuzz/corpus/; a finding stops the run and is
# saved in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if [ "$seconds" -le 0 ]; then
  echo "fuzzing: skipped"
  exit 0
fi
league_jobs=${2:-1}
team_jobs=${3:-$league_jobs}
scripts/ensure-packages.sh clang-14 libclang-rt-14-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DDUGOUTWISE_FUZZ=ON \
  -DDUGOUTWISE_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target league_fuzzer team_fuzzer dugoutwise-demo
cd build-fuzz
mkdir -p seed corpus/league corpus/team findings
tools/demo/dugoutwise-demo --force seed
cp -n seed/*.lgu ../tests/fuzz/regressions/league/* corpus/league/ 2>/dev/null || true
cp -n seed/*.tms ../tests/fuzz/regressions/team/* corpus/team/ 2>/dev/null || true
pids=()
for target in league team; do
  rm -rf "jobs-$target" && mkdir "jobs-$target"
  options=(-max_total_time="$seconds" -max_len=6000 -timeout=10 -print_final_stats=1
           -artifact_prefix="$PWD/findings/$target-")
  jobs=$league_jobs
  [ "$target" = team ] && jobs=$team_jobs
  [ "$jobs" -gt 1 ] && options+=(-jobs="$jobs" -workers="$jobs")
  (cd "jobs-$target" && ../tests/${target}_fuzzer "${options[@]}" ../corpus/$target \
     > ../$target.log 2>&1) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
shopt -s nullglob
for target in league team; do
  # With several processes the main log repeats theirs: count theirs only.
  logs=(jobs-$target/fuzz-*.log)
  [ ${#logs[@]} -eq 0 ] && logs=("$target.log")
  executions=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  rate=$(cat "${logs[@]}" | awk '/stat::average_exec_per_sec/ {n += $2} END {print n + 0}')
  coverage=$(cat "${logs[@]}" | awk '{for (i = 1; i < NF; ++i) if ($i == "cov:" && $(i + 1) > m) m = $(i + 1)} END {print m + 0}')
  echo "$target: $executions executions, $rate per second, coverage $coverage edges"
done
[ "$status" -eq 0 ] && echo "fuzzing: no finding" || echo "fuzzing: FINDING, see build-fuzz/findings/"
exit "$status"
