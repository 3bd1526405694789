# A small job runner for scripts/test.sh, sourced by it. Each step is a
# shell function of the same name, run in the background with its output in
# build-logs/NAME.log; a step may wait for others to have passed first.
#   step NAME [after OTHER...]   starts NAME (once each OTHER has passed)
#   phase WHAT                   within a step: WHAT starts now (its log and
#                                the summary show how long each phase took)
#   finish                       waits for every step, says how each went,
#                                shows the whole log of each that failed, and
#                                fails if any did
# Steps run in process groups of their own, so that an interrupted run ends
# them with everything they started.

steps_dir=$PWD/build-logs
rm -rf "$steps_dir"
mkdir -p "$steps_dir"
step_names=()
step_pids=()
set -m
trap 'for pid in "${step_pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done; exit 130' INT TERM

phase() {
  echo "-- $1"
  echo "$1 $EPOCHREALTIME" >> "$steps_dir/$step_name.phases"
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
      until [ -e "$steps_dir/$other.status" ]; do sleep 0.2; done
      if [ "$(cut -d ' ' -f 1 "$steps_dir/$other.status")" != 0 ]; then
        echo "$other failed"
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

finish() {
  local pid name status end failed=0
  for pid in "${step_pids[@]}"; do wait "$pid" || true; done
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
