#!/usr/bin/env bash
# Builds Dugoutwise and starts it on the demo league, in build/demo: only the
# two programs it takes, with only the packages that building them needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(cat scripts/packages-build.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUGOUTWISE_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target dugoutwise dugoutwise-demo
build/dugoutwise-demo --force build/demo
exec build/dugoutwise build/demo
