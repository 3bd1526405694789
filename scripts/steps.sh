# A small job runner for scripts/test.sh, sourced by it. Each step is a
# shell function of the same name, run in the background with its output in
# build-logs/NAME.log; a step may wait for others first. The steps share the
# machine: `jobs` (set before this is sourced) is how many processes the
# whole run keeps busy, not each step.
#   step NAME [after OTHER[:PHASE]...]
#                                starts NAME once each OTHER has passed (or,
#                                with :PHASE, has begun that phase having
#                                passed the ones before)
#   phase WHAT                   within a step: WHAT starts now (its log and
#                                the summary show how long each phase took)
#   build DIR [ARGS...]          within a step: cmake --build DIR, its
#                                compiler jobs drawn from the one pool of
#                                `jobs` that every step's build shares
#   tests [--beside] DIR [ARGS...]
#                                within a step: ctest in DIR; the test phases
#                                of the steps take turns where the machine is
#                                small (see test_turns), but for a few quick
#                                tests run --beside the others' turn
#   finish                       waits for every step, telling on the
#                                terminal how each is going at least once a
#                                minute and each failure as soon as it is
#                                seen; then says how each went, shows the
#                                whole log of each that failed, and fails if
#                                any did
# Steps run in process groups of their own, so that an interrupted run ends
# them with everything they started.

steps_dir=$PWD/build-logs
rm -rf "$steps_dir"
mkdir -p "$steps_dir"
step_names=()
step_pids=()
steps_started=$EPOCHREALTIME
set -m
trap 'for pid in "${step_pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done; exit 130' INT TERM

# The pool of compiler jobs: a GNU make jobserver that every make the steps
# start takes its jobs from, `jobs` tokens in all. A build holds one token
# itself for the job make runs without asking, so that all the builds
# together never run more than `jobs` compilers.
mkfifo "$steps_dir/jobserver"
exec {jobserver}<>"$steps_dir/jobserver"
rm "$steps_dir/jobserver"
printf '%*s' "$jobs" '' | tr ' ' + >&"$jobserver"
export MAKEFLAGS="-j$jobs --jobserver-auth=$jobserver,$jobserver"

# Where the machine has few cores, the steps' tests take turns, each run
# with every job; with more, they run side by side, each with a share,
# since one step's last long tests would otherwise leave the rest idle.
if [ "$jobs" -le 4 ]; then
  test_turns=1
  test_jobs=$jobs
else
  test_turns=0
  test_jobs=$(( (jobs * 2 + 2) / 3 ))
fi

phase() {
  echo "-- $1"
  echo "$1 $EPOCHREALTIME" >> "$steps_dir/$step_name.phases"
}

build() {
  local token status=0
  # A make may leave the pool's descriptor non-blocking: no token yet is then
  # a failed read, tried again.
  until read -r -n 1 -u "$jobserver" token 2>/dev/null; do sleep 0.2; done
  cmake --build "$@" || status=$?
  printf %s "$token" >&"$jobserver"
  return "$status"
}

tests() {
  local turns=$test_turns status=0
  [ "$1" = --beside ] && { turns=0; shift; }
  local dir=$1
  shift
  if [ "$turns" = 1 ]; then
    exec {turn}> "$steps_dir/tests.turn"
    flock "$turn"
  fi
  ctest --test-dir "$dir" --output-on-failure -j "$test_jobs" "$@" || status=$?
  [ "$turns" = 1 ] && exec {turn}>&-
  return "$status"
}

# Whether step `other` has reached `what`, the start of one of its phases,
# or else its end having passed (0); has failed short of it (1); or has
# not yet come to it (2).
reached() {
  local other=$1 what=$2
  [ -n "$what" ] && grep -q "^$what " "$steps_dir/$other.phases" 2>/dev/null && return 0
  if [ -e "$steps_dir/$other.status" ]; then
    [ "$(cut -d ' ' -f 1 "$steps_dir/$other.status")" = 0 ] && return 0
    return 1
  fi
  return 2
}

step() {
  local name=$1
  shift
  [ "${1:-}" = after ] && shift
  (
    step_name=$name
    # "STATUS END-TIME", written whole, once the step has ended.
    trap 'echo "$? $EPOCHREALTIME" > "$steps_dir/$name.status.new"; mv "$steps_dir/$name.status.new" "$steps_dir/$name.status"' EXIT
    exec > "$steps_dir/$name.log" 2>&1 < /dev/null
    for other in "$@"; do
      status=2
      echo "waiting for $other" > "$steps_dir/$name.waiting"
      while :; do
        reached "${other%%:*}" "$( [[ $other == *:* ]] && echo "${other#*:}")" && status=0 || status=$?
        [ "$status" = 2 ] || break
        sleep 1
      done
      rm -f "$steps_dir/$name.waiting"
      if [ "$status" != 0 ]; then
        echo "${other%%:*} failed"
        exit 125
      fi
    done
    phase "$name"
    "$name"
  ) &
  step_names+=("$name")
  step_pids+=($!)
}

# "NAME: passed in 41 s (build 24 s, test 17 s)" from a step's phases.
step_times() {
  local name=$1 end=$2
  awk -v name="$name" -v end="$end" '
    { what[NR] = $1; at[NR] = $2 }
    END {
      printf "%s in %.0f s", name, end - at[1]
      if (NR > 1) {
        printf " ("
        for (i = 2; i <= NR; ++i) printf "%s%s %.0f s", (i > 2 ? ", " : ""), what[i], (i < NR ? at[i + 1] : end) - at[i]
        printf ")"
      }
      printf "\n"
    }' "$steps_dir/$name.phases"
}

# How a running step is going, from its log: its phase, and there how far
# the build is or how many of its tests have ended.
step_progress() {
  local name=$1 log=$steps_dir/$1.log phase
  if [ -e "$steps_dir/$name.waiting" ]; then
    cat "$steps_dir/$name.waiting"
    return
  fi
  phase=$(tail -n 1 "$steps_dir/$name.phases" 2>/dev/null | cut -d ' ' -f 1)
  awk -v phase="${phase:-starting}" '
    /^\[ *[0-9]+%\]/ { built = substr($0, 2, index($0, "%") - 1) + 0 }
    /^ *[0-9]+\/[0-9]+ Test +#/ { split($1, n, "/"); ended = n[1]; of = n[2] }
    /^-- / { built = ""; ended = "" }
    END {
      printf "%s", phase
      if (ended != "") printf " %d of %d tests", ended, of
      else if (built != "") printf " %d%%", built
    }' "$log"
}

# Tells each line of a step's log that says a test or a build failed, once.
report_failures() {
  local name=$1 seen=$steps_dir/$1.told
  touch "$seen"
  { grep -E '^ *[0-9]+/[0-9]+ Test +#.*(\*\*\*|Not Run|Failed)|^(g?make|gmake)(\[[0-9]+\])?: \*\*\*|error:' \
    "$steps_dir/$name.log" 2>/dev/null || true; } | head -n 40 | while IFS= read -r line; do
    grep -qxF -- "$line" "$seen" && continue
    printf '%s\n' "$line" >> "$seen"
    printf '  %s: %s\n' "$name" "$(sed -E 's/ \.{3,}/ /' <<< "$line")"
  done
}

elapsed() {
  awk -v from="$steps_started" -v now="$EPOCHREALTIME" 'BEGIN { s = now - from; printf "%d:%02d", s / 60, s % 60 }'
}

finish() {
  local name status end failed=0 running line key last="" told=0 ended=()
  # Tells how the steps are going whenever that changes, and at least once
  # a minute, until all have ended.
  while :; do
    running=0
    line=""
    key=""
    for name in "${step_names[@]}"; do
      report_failures "$name" || true
      if [ -e "$steps_dir/$name.status" ]; then
        read -r status end < "$steps_dir/$name.status"
        if [[ " ${ended[*]} " != *" $name "* ]]; then
          ended+=("$name")
          case $status in
            0) echo "[$(elapsed)] $(step_times "$name" "$end" | sed 's/^/passed: /')" ;;
            125) echo "[$(elapsed)] not run: $name ($(cat "$steps_dir/$name.log"))" ;;
            *) echo "[$(elapsed)] FAILED: $name, status $status; its log is build-logs/$name.log" ;;
          esac
        fi
      else
        running=$((running + 1))
        line+="${line:+ | }$name: $(step_progress "$name" || true)"
        key+=" $name $(tail -n 1 "$steps_dir/$name.phases" 2>/dev/null | cut -d ' ' -f 1 || true)"
      fi
    done
    [ "$running" = 0 ] && break
    if [ "$key" != "$last" ] || [ $((SECONDS - told)) -ge 60 ]; then
      echo "[$(elapsed)] $line"
      last=$key
      told=$SECONDS
    fi
    sleep 5
  done
  for pid in "${step_pids[@]}"; do wait "$pid" || true; done
  echo
  for name in "${step_names[@]}"; do
    read -r status end < "$steps_dir/$name.status"
    if [ "$status" = 0 ]; then
      echo "passed: $(step_times "$name" "$end")"
    elif [ "$status" = 125 ]; then
      echo "not run: $name ($(cat "$steps_dir/$name.log"))"
      failed=1
    else
      echo "==== FAILED: $(step_times "$name" "$end"), status $status; its log:"
      cat "$steps_dir/$name.log"
      echo "==== end of $name's log"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] && echo "all steps passed; their logs are in build-logs/"
  return "$failed"
}
