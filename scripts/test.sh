#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzz
# corpora replayed), a clang Release build, and a short fuzzing run of the
# site target (FUZZ_SECONDS, default 60; 0 leaves it out). The steps run
# side by side; each one's log is kept in build-logs/ and shown if it fails.
# The Debian package, the static programs and the site's outside validators
# are judged in the normal build alone: they come out the same whichever
# build folder asks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(cat scripts/packages-build.txt scripts/packages-test.txt)
jobs=$(nproc)
. scripts/steps.sh

normal() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUGOUTWISE_TESTS=ON -DDUGOUTWISE_WERROR=ON
  phase build
  cmake --build build -j "$jobs"
  phase test
  ctest --test-dir build --output-on-failure -j "$jobs"
}

asan() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDUGOUTWISE_SANITIZE=address,undefined \
    -DDUGOUTWISE_WERROR=ON -DDUGOUTWISE_SITE_VALIDATORS=OFF -DDUGOUTWISE_PACKAGE_TESTS=OFF
  phase build
  cmake --build build-asan -j "$jobs"
  phase test
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

# A Release build with the other compiler, so a configuration that stops
# building, or whose optimiser finds what the others do not, is caught.
clang_release() {
  cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
    -DDUGOUTWISE_TESTS=ON -DDUGOUTWISE_WERROR=ON -DDUGOUTWISE_SITE_VALIDATORS=OFF \
    -DDUGOUTWISE_PACKAGE_TESTS=OFF
  phase build
  cmake --build build-clang -j "$jobs"
  phase test
  ctest --test-dir build-clang --output-on-failure -j "$jobs"
}

# A minute's fuzzing reaches new edges only in the site target, the slowest
# a run; the other targets' corpora have every edge such a run finds.
fuzz() {
  FUZZ_QUICK=1 FUZZ_TARGETS=${FUZZ_TARGETS:-site} scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
}

step normal
step asan
step clang_release
step fuzz
finish
