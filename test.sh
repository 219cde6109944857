#!/usr/bin/env bash
# Builds the program and runs every test, then again under AddressSanitizer
# and UndefinedBehaviorSanitizer. Tests run headless (Qt offscreen platform).
cd "$(dirname "$0")"
source tools/setup.sh
tubrix_install_packages $TUBRIX_TEST_PACKAGES

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== build and test"
# The folder and build type of run.sh: the tests run on what a user gets.
tubrix_build build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

echo "== each test program once as a whole process, in shuffled order"
# ctest runs every test alone; here a test that depends on what an earlier
# one left behind fails. The seed repeats the order.
seed="${TUBRIX_TEST_SEED:-$((RANDOM + 1))}"
for program in build/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    echo "-- $program, seed $seed"
    "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done

echo "== build and test with sanitizers"
# Set before building: test discovery already runs the instrumented binaries.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
tubrix_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTUBRIX_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
