#!/usr/bin/env bash
# Sets up, builds and runs every test; a compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DTIKOVEC_WARNINGS_AS_ERRORS=ON
cd build
ctest --output-on-failure --timeout 600 -j "$(nproc)"
