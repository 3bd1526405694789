#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing
# run of each data file reader (FUZZ_SECONDS, default 60). The Debian package
# and the static programs are built from the sources in the normal build's
# tests alone: they are the same whichever build folder asks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(cat scripts/packages-build.txt scripts/packages-test.txt)
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUGOUTWISE_TESTS=ON -DDUGOUTWISE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
package_tests='^e2e_(package|static)$'
ctest --test-dir build --output-on-failure -j "$jobs" -E "$package_tests"

# The site's outside validators judge pages that every build writes alike:
# the first build runs them, the others do not.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDUGOUTWISE_SANITIZE=address,undefined \
  -DDUGOUTWISE_WERROR=ON -DDUGOUTWISE_SITE_VALIDATORS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# The package tests, which build the programs again, run beside the
# sanitizer build's tests: the longest of those keeps one core busy for
# minutes and leaves the others idle.
ctest --test-dir build --output-on-failure -j 2 -R "$package_tests" > build/package-tests.log 2>&1 &
package_tests_pid=$!
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "$package_tests"
package_tests_status=0
wait "$package_tests_pid" || package_tests_status=$?
cat build/package-tests.log
[ "$package_tests_status" -eq 0 ]

# A Release build with the other compiler, so a configuration that stops
# building, or whose optimiser finds what the others do not, is caught.
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DDUGOUTWISE_TESTS=ON -DDUGOUTWISE_WERROR=ON -DDUGOUTWISE_SITE_VALIDATORS=OFF >/dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs" -E "$package_tests"

scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
