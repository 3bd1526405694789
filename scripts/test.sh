#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer with clang (with the
# fuzz corpora replayed), a clang Release build, and a short fuzzing run of
# the site target (FUZZ_SECONDS, default 60; 0 leaves it out), in the
# sanitizer build, which is built for libFuzzer too. Each step's log
# is kept in build-logs/ and shown if it fails; the terminal is told how the
# steps are going at least once a minute, and of each failure when it is
# seen. The Debian package, the static programs and the site's outside
# validators are judged in the normal build alone: they come out the same
# whichever build folder asks.
#
#   scripts/test.sh [-j N]
#
# The steps share the machine: N processes in all (DUGOUTWISE_JOBS, else
# the cores this process may run on), not N each. Every test's time limit,
# a guard against a hang and never a measure of speed, is scaled by
# DUGOUTWISE_TIMEOUT_SCALE: by default 1 with 8 or more jobs, more with
# fewer (4 with 2), and three times that under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${DUGOUTWISE_JOBS:-}
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=${2:?-j needs a number}; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) echo "test.sh: unknown argument '$1'; see scripts/test.sh --help" >&2; exit 2 ;;
  esac
done
jobs=${jobs:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: the number of jobs must be a whole number above 0, not '$jobs'" >&2
  exit 2
fi
export DUGOUTWISE_JOBS=$jobs
export DUGOUTWISE_TIMEOUT_SCALE=${DUGOUTWISE_TIMEOUT_SCALE:-$(( jobs >= 8 ? 1 : (8 + jobs - 1) / jobs ))}
scripts/ensure-packages.sh $(cat scripts/packages-build.txt scripts/packages-test.txt)
echo "test.sh: $jobs jobs in all, time limits scaled by $DUGOUTWISE_TIMEOUT_SCALE; logs in build-logs/"
. scripts/steps.sh

configure() {
  cmake -S . "$@" -DDUGOUTWISE_TESTS=ON -DDUGOUTWISE_WERROR=ON \
    -DDUGOUTWISE_TIMEOUT_SCALE="$DUGOUTWISE_TIMEOUT_SCALE"
}

# The quick tests first, beside whatever else is being tested, so that a
# fault they find is told within minutes of the build; then the programs'
# own tests.
normal() {
  configure -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  phase build
  build build
  phase quick
  tests --beside build -E '^e2e_'
  phase test
  tests build -R '^e2e_'
}

# Built with clang for libFuzzer too, the instrumentation it needs and the
# fuzzers beside the programs, so that this one build serves the tests under
# the sanitizers and the fuzzing run; optimised as the fuzzers want it, which
# the tests' long runs gain by as well.
asan() {
  configure -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DDUGOUTWISE_SANITIZE=address,undefined -DDUGOUTWISE_FUZZ=ON \
    -DDUGOUTWISE_SITE_VALIDATORS=OFF -DDUGOUTWISE_PACKAGE_TESTS=OFF
  phase build
  build build-asan
  phase test
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    tests build-asan
}

# A Release build with the other compiler, so a configuration that stops
# building, or whose optimiser finds what the others do not, is caught.
clang_release() {
  configure -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
    -DDUGOUTWISE_SITE_VALIDATORS=OFF -DDUGOUTWISE_PACKAGE_TESTS=OFF
  phase build
  build build-clang
  phase test
  tests build-clang
}

# A minute's fuzzing reaches new edges only in the site target, the slowest
# a run; the other targets' corpora have every edge such a run finds. It
# fuzzes the sanitizer build's fuzzers, beside that build's tests.
fuzz() {
  FUZZ_BUILD=build-asan FUZZ_QUICK=1 FUZZ_TARGETS=${FUZZ_TARGETS:-site} scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
}

# The normal build and the sanitizer build, the longest step, start at
# once; the clang Release build once the normal build has built, so that a
# tree that does not build is told of before three builds have tried it;
# the fuzzing once the sanitizer build has built.
step normal
step asan
step clang_release after normal:quick
step fuzz after asan:test
finish
