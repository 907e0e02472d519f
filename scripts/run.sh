#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DTIKOVEC_WARNINGS_AS_ERRORS=OFF
exec ./build/tikovec
