#!/usr/bin/env bash
# Fuzzes every target with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, in build-fuzz/, or FUZZ_BUILD).
#   scripts/fuzz.sh [SECONDS [JOBS]]   each target for SECONDS (default 60) in
#                                      JOBS processes (default 1), all at once
#   scripts/fuzz.sh --merge            adds what the runs found that reaches
#                                      new edges to tests/fuzz/corpus/TARGET
#   scripts/fuzz.sh --minimise         rewrites tests/fuzz/corpus/TARGET, with
#                                      what the runs found, as the fewest
#                                      inputs that reach all their edges
# Runs start from tests/fuzz/corpus/ and tests/fuzz/regressions/; new inputs
# collect in build-fuzz/corpus/TARGET, and a run starts from them too; a
# finding stops its target and is saved in build-fuzz/findings/. For a
# campaign:
#   FUZZ_TARGETS="league team"   only these targets
#   FUZZ_JOBS_session=8          processes for one target (else JOBS)
#   FUZZ_RUNS=50000000           stop each target after so many executions,
#                                spread over its processes (SECONDS still caps)
#   FUZZ_QUICK=1                 a quick run, as scripts/test.sh makes: it
#                                starts from the kept inputs alone, and what
#                                it finds collects in build-fuzz/quick/TARGET,
#                                emptied first (--merge takes from there too)
#   FUZZ_BUILD=build-asan        a build folder at the top of the tree that
#                                is configured already with DUGOUTWISE_FUZZ
#                                (as scripts/test.sh's sanitizer build is),
#                                in place of build-fuzz/
set -euo pipefail
cd "$(dirname "$0")/.."
mode=fuzz
case "${1:-}" in
  --merge) mode=merge; shift ;;
  --minimise) mode=minimise; shift ;;
esac
seconds=${1:-60}
jobs=${2:-1}
if [ "$mode" = fuzz ] && [ "$seconds" -le 0 ]; then
  echo "fuzzing: skipped"
  exit 0
fi
build=${FUZZ_BUILD:-build-fuzz}
if [[ $build == */* || $build == .* ]]; then
  echo "fuzz.sh: FUZZ_BUILD names a folder at the top of the tree, not '$build'" >&2
  exit 2
fi
if [ "$build" = build-fuzz ]; then
  scripts/ensure-packages.sh clang-14 libclang-rt-14-dev
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DDUGOUTWISE_FUZZ=ON -DDUGOUTWISE_TESTS=ON \
    -DDUGOUTWISE_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
elif ! grep -q '^DUGOUTWISE_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "fuzz.sh: $build is not a build configured with DUGOUTWISE_FUZZ=ON" >&2
  exit 2
fi
targets=${FUZZ_TARGETS:-$(sed -n 's/^set(DW_FUZZ_TARGETS \(.*\))$/\1/p' tests/CMakeLists.txt)}
fuzzers=()
for target in $targets; do fuzzers+=("${target}_fuzzer"); done
# Under scripts/test.sh the build takes its jobs from the run's one pool.
build_jobs=(-j "$(nproc)")
[[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]] && build_jobs=()
cmake --build "$build" "${build_jobs[@]}" --target "${fuzzers[@]}" dugoutwise-demo
cd "$build"
mkdir -p findings
# A run reads every input it starts from before it fuzzes, however long it
# is to take: a quick run leaves out what earlier runs found.
found=corpus
if [ "$mode" = fuzz ] && [ -n "${FUZZ_QUICK:-}" ]; then
  found=quick
  rm -rf quick
fi
for target in $targets; do mkdir -p "$found/$target"; done

# The edges the target's fuzzer reaches over these folders, as libFuzzer
# counts them ("cov:"; code run once a process, such as a cache filled by
# the first input, makes it vary by an edge or two with the order of the
# inputs), and the number of inputs in them.
edges() {
  ./${target}_fuzzer -runs=0 -max_len=8192 "$@" 2>&1 | awk '/DONE/ {for (i = 1; i < NF; ++i) if ($i == "cov:") print $(i + 1)}'
}
inputs() { find "$@" -type f | wc -l; }

# A kept corpus reaches every edge it has reached with as few inputs as
# libFuzzer's merge finds; hit counts are left out (-use_counters=0), so an
# input that only runs a loop more often is not kept. --merge adds the found
# inputs that reach an edge the kept ones do not, and leaves the corpus as it
# is when there are none; --minimise merges kept and found into an empty
# folder, the fewest inputs for all their edges.
merge_target() {
  local kept=../tests/fuzz/corpus/$target work=merged-$target
  mkdir -p "$kept"
  rm -rf "$work"
  local before="$(inputs "$kept") inputs, $(edges "$kept") edges"
  local finds=("corpus/$target")
  [ -d "quick/$target" ] && finds+=("quick/$target")
  if [ "$mode" = merge ]; then
    cp -r "$kept" "$work"
    ./${target}_fuzzer -merge=1 -use_counters=0 -max_len=8192 "$work" "${finds[@]}" > "merge-$target.log" 2>&1
    if [ "$(inputs "$work")" -eq "$(inputs "$kept")" ]; then
      echo "$target: $before; nothing new in $(inputs "${finds[@]}") found"
      return 0
    fi
  else
    mkdir "$work"
    ./${target}_fuzzer -merge=1 -use_counters=0 -max_len=8192 "$work" "$kept" "${finds[@]}" \
      > "merge-$target.log" 2>&1
  fi
  rm -f "$kept"/*
  cp "$work"/* "$kept"/ 2>/dev/null || true
  echo "$target: $before; with $(inputs "${finds[@]}") found, now $(inputs "$kept") inputs, $(edges "$kept") edges"
}

if [ "$mode" != fuzz ]; then
  pids=()
  for target in $targets; do
    merge_target > "merge-$target.summary" &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  for target in $targets; do cat "merge-$target.summary"; done
  exit "$status"
fi

# Seeds, for the targets that run: the demo league's files, and sessions
# that reach every report.
rm -rf seed && ./dugoutwise-demo seed >/dev/null
[ -d "$found/league" ] && cp -n seed/*.lgu "$found/league/"
[ -d "$found/team" ] && cp -n seed/*.tms "$found/team/"
session_seed() {  # a session input with no change to the league: its keys only
  local keys=$1 name=$2
  local length=${#keys}
  printf "$(printf '\\x%02x\\x%02x' $((length & 255)) $((length >> 8)))%s" "$keys" > "$found/session/$name"
}
if [ -d "$found/session" ]; then
  session_seed $'\nc\ns\n1\nh\n4\nb\n15\np\n4\ni\ng\n4\ng\nH\n3\ng\nF\n1\ne\n' every-report
  session_seed $'\np\n0\n' chooser-zero
  session_seed $'\ns\n99\n\n\n33\n\n\n-1\n7\n\n0\n' chooser-message
  session_seed $'xc\nG\nh\n9\ng\nf\n7\nE\n' title-rest-and-schedule
fi

pids=()
for target in $targets; do
  rm -rf "jobs-$target" && mkdir "jobs-$target"
  count=FUZZ_JOBS_$target
  count=${!count:-$jobs}
  # A data file is under 6000 bytes; a session's keys and changes need less.
  max_len=6000
  [ "$target" = session ] && max_len=1024
  options=(-max_total_time="$seconds" -max_len=$max_len -timeout=10 -rss_limit_mb=4096
           -print_final_stats=1 -artifact_prefix="$PWD/findings/$target-")
  [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs=$(( (FUZZ_RUNS + count - 1) / count )))
  [ "$count" -gt 1 ] && options+=(-jobs="$count" -workers="$count")
  # The first folder takes what is found; the kept ones only give inputs.
  inputs=(../$found/$target)
  for kept in ../../tests/fuzz/corpus/$target ../../tests/fuzz/regressions/$target; do
    [ -d "jobs-$target/$kept" ] && inputs+=("$kept")
  done
  (cd "jobs-$target" && ../${target}_fuzzer "${options[@]}" "${inputs[@]}" > ../$target.log 2>&1) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
shopt -s nullglob
for target in $targets; do
  # With several processes the main log repeats theirs: count theirs only.
  logs=(jobs-$target/fuzz-*.log)
  [ ${#logs[@]} -eq 0 ] && logs=("$target.log")
  executions=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  rate=$(cat "${logs[@]}" | awk '/stat::average_exec_per_sec/ {n += $2} END {print n + 0}')
  coverage=$(cat "${logs[@]}" | awk '{for (i = 1; i < NF; ++i) if ($i == "cov:" && $(i + 1) > m) m = $(i + 1)} END {print m + 0}')
  # The edges of the inputs it started from, once read: the least of the
  # processes' (each reads them all).
  started=$(cat "${logs[@]}" | awk '/INITED/ {for (i = 1; i < NF; ++i) if ($i == "cov:" && (m == "" || $(i + 1) < m)) m = $(i + 1)} END {print m + 0}')
  new=""
  [ "$coverage" -gt "$started" ] && new="; $((coverage - started)) new, kept by$( [ "$build" = build-fuzz ] || echo " FUZZ_BUILD=$build") scripts/fuzz.sh --merge"
  echo "$target: $executions executions, $rate per second, coverage $coverage edges ($started from its inputs$new)"
done
[ "$status" -eq 0 ] && echo "fuzzing: no finding" || echo "fuzzing: FINDING, see $build/findings/"
exit "$status"
