#!/usr/bin/env bash
# Builds Dugoutwise and starts it on the demo league, in build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(cat scripts/packages-build.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
cd build/demo
exec ../dugoutwise
