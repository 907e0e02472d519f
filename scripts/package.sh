#!/usr/bin/env bash
# Builds the Debian package build/tikovec_<version>_<arch>.deb with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DTIKOVEC_WARNINGS_AS_ERRORS=OFF
cpack --config build/CPackConfig.cmake -B build
ls build/tikovec_*.deb
