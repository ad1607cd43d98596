#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once under
# AddressSanitizer + UndefinedBehaviorSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs=$(nproc)

# Window tests need an X display; without one they get a virtual one.
ctest_cmd=(ctest --output-on-failure --timeout 300 -j"$jobs")
if [ -z "${DISPLAY:-}" ]; then
  ctest_cmd=(xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_cmd[@]}")
fi

# CI sets VEMRA_WERROR=ON: a warning there fails the build.
build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVEMRA_WERROR="${VEMRA_WERROR:-OFF}" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && "${ctest_cmd[@]}")
}

build_and_test build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVEMRA_SANITIZE=ON -DVEMRA_BENCH=OFF

# The streamed sounds' refill threads and the loading animation's thread
# under ThreadSanitizer: only their tests run, so this stays quick.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMRA_TSAN=ON -DVEMRA_BENCH=OFF \
  -DVEMRA_WERROR="${VEMRA_WERROR:-OFF}" >/dev/null
cmake --build build/tsan -j"$jobs" --target vemra_audio_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/vemra_audio_tests --gtest_filter='WaveStream*'
cmake --build build/tsan -j"$jobs" --target vemra_app_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/vemra_app_tests --gtest_filter='LoadingThread*'
