#!/usr/bin/env bash
# The source-line coverage of src/ by the whole test suite: gcc's --coverage
# build in build-coverage/, every test, then gcovr's summary and the lines
# left uncovered, file by file (build-coverage/coverage.txt). The fuzz
# corpora's replays, which the test run takes in the sanitizer build, are
# taken here too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(cat scripts/packages-build.txt scripts/packages-test.txt) gcovr
# The site writes its files from several threads: their counts are
# updated atomically, or two threads' updates at once can leave a count
# that gcovr refuses (a negative one).
cmake -S . -B build-coverage -DCMAKE_BUILD_TYPE=Debug -DDUGOUTWISE_TESTS=ON -DDUGOUTWISE_REPLAY_CORPORA=ON \
  "-DCMAKE_CXX_FLAGS=--coverage -fprofile-update=atomic" -DCMAKE_EXE_LINKER_FLAGS=--coverage >/dev/null
cmake --build build-coverage -j "$(nproc)"
find build-coverage -name '*.gcda' -delete
# Counts are written where the objects are, also by the tests' runs as
# another user (a read-only league folder), and the counting library says
# so on standard error where it cannot, or where two runs write a file at
# once: the tests that look at standard error may then fail here alone. The
# figure is what is asked for, so it is counted all the same.
find build-coverage -type d -exec chmod a+rwx {} +
ctest --test-dir build-coverage -j "$(nproc)" --output-on-failure ||
  echo "coverage: some tests failed in the coverage build (see above); lines counted all the same"
# Headers are reached through the build folder's include links; they count
# under their own names in src/.
gcovr -r . --filter 'src/' --exclude 'build-coverage/' --object-directory build-coverage \
  --print-summary -o build-coverage/coverage.txt
cat build-coverage/coverage.txt
