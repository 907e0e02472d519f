#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitizers/
# and runs every test there. Not part of CI: a run takes several times the usual one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" "$@"
cmake --build build-sanitizers --parallel
# libfaketime, which the whole days preload, must come after the sanitizer's runtime.
TIKOVEC_PRELOAD_FIRST=$(g++ -print-file-name=libasan.so)
export TIKOVEC_PRELOAD_FIRST
# Without a release interval the allocator never reads the clock while it holds its lock:
# libfaketime's first clock reading allocates, which would wait on that lock for ever.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_release_to_os_interval_ms=-1:halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/sanitizers.supp}
cd build-sanitizers
ctest --output-on-failure --timeout 1200 -j "$(nproc)"
