#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Kaleidra and runs every test: the normal build, then the
# sanitizer build (ASan + UBSan, clang) with the fuzz targets replaying their seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# A compiler cache, where one is installed, makes a second run quick; nothing depends on it.
cache=()
command -v ccache >/dev/null && cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

echo "== Build and test (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cache[@]}" >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Debian package"
scripts/check-package.sh build

echo "== Build and test under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DKALEIDRA_SANITIZE=ON -DKALEIDRA_FUZZ=ON -DKALEIDRA_BENCH=OFF "${cache[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One test writes every format in one process, the videos through the video module loaded at run
# time; at its exit clang 14's LeakSanitizer reads a stale dynamic-TLS entry of the main thread and
# crashes in its own tracer ("Tracer caught signal 11"), after the test has passed. It runs under
# ASan and UBSan all the same, without the exit-time leak scan; every other test keeps it.
bez_lsan=FormatyEksportu.KazdyFormatPiszeSwojPlikZZadania
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E "^${bez_lsan}\$"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --test-dir build-asan --output-on-failure -R "^${bez_lsan}\$"

echo "== Fuzz targets: seed corpus, then a short run each"
for para in qlm:qlm spakowany:cdf dane:dane schowek:schowek petmate:petmate zrodloc:zrodloc seq:seq prg:prg \
    gif:gif obraz:obraz wideo:wideo; do
  cel=${para%%:*}
  korpus=tests/fuzz_corpus/${para##*:}
  roboczy=$(mktemp -d)
  build-asan/bin/fuzz_$cel -runs=0 -malloc_limit_mb=64 -rss_limit_mb=1024 "$korpus"
  # Inputs up to 1 MB reach the small-file-large-memory cases; no input may take more than
  # 64 MB in one allocation or 1 GB in all.
  build-asan/bin/fuzz_$cel -max_total_time=15 -malloc_limit_mb=64 -rss_limit_mb=1024 -max_len=1048576 \
    "$roboczy" "$korpus" 2>&1 | tail -n 2
  rm -rf "$roboczy"
done
echo "All tests passed."
