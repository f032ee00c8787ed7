#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test:
#   1. the whole suite, warnings as errors;
#   2. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the music's unit tests under ThreadSanitizer (clang);
#   4. the game-logic fuzzer for FUZZ_SECONDS (default 60);
#   5. the soak test of the real program for SOAK_SECONDS (default 120).
# KAVRISU_QUICK=1 runs stage 1 only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

# Each stage's heading; the time the one before took is printed first.
stage_name="" stage_start=$SECONDS
stage_done() {
  [ -z "$stage_name" ] || printf '=== %s: %d s ===\n' "$stage_name" $((SECONDS - stage_start))
}
stage() {
  stage_done
  stage_name=$* stage_start=$SECONDS
  printf '\n=== %s ===\n' "$*"
}

stage "build and test"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVRISU_WERROR=ON >/dev/null
cmake --build "$root/build/test"
ctest --test-dir "$root/build/test" --output-on-failure --timeout 600 -j"$jobs"

if [ "${KAVRISU_QUICK:-0}" = 1 ]; then
  stage_done
  exit 0
fi

stage "sanitizers (address, undefined)"
cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKAVRISU_WERROR=ON -DKAVRISU_SANITIZE=ON >/dev/null
cmake --build "$root/build/asan"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build/asan" --output-on-failure --timeout 900 -j"$jobs"

stage "ThreadSanitizer: the music's unit tests"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/tsan" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRISU_TSAN=ON -DKAVRISU_WERROR=ON >/dev/null
cmake --build "$root/build/tsan" --target tst_front_musik
"$root/tests/front/tsan.sh" "$root/build/tsan/tests/front/tst_front_musik"

stage "fuzzing the game logic for ${FUZZ_SECONDS:-60} s"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRISU_FUZZ=ON -DKAVRISU_GUI=OFF -DBUILD_TESTING=OFF \
  -DKAVRISU_WERROR=ON >/dev/null
cmake --build "$root/build/fuzz" --target fuzz_core
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/fuzz/tests/fuzz/fuzz_core" -max_total_time="${FUZZ_SECONDS:-60}" \
  -print_final_stats=1 "$work" "$root/tests/fuzz/corpus" 2>"$work/fuzz.log" ||
  { tail -n 60 "$work/fuzz.log"; exit 1; }
grep -E '^(stat::number_of_executed_units|Done)' "$work/fuzz.log" || true

if [ -x "$root/tests/soak/soak.sh" ]; then
  stage "soak test of the real program for ${SOAK_SECONDS:-120} s"
  "$root/tests/soak/soak.sh" "$root/build/test/front/kavrisu" "${SOAK_SECONDS:-120}"
fi
stage_done
echo
echo "All test stages passed."
