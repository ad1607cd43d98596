#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once under
# AddressSanitizer + UndefinedBehaviorSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
# VEMRA_JOBS keeps a run on a shared machine within its share.
jobs=${VEMRA_JOBS:-$(nproc)}

# Window tests need an X display; without one they get a virtual one.
ctest_cmd=(ctest --output-on-failure --timeout 300 -j"$jobs")
if [ -z "${DISPLAY:-}" ]; then
  ctest_cmd=(xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_cmd[@]}")
fi

# CI sets VEMRA_WERROR=ON: a warning there fails the build.
build_and_test() {
  local dir=$1; shift
  local start=$SECONDS
  cmake -S . -B "$dir" -G Ninja -DVEMRA_WERROR="${VEMRA_WERROR:-OFF}" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && "${ctest_cmd[@]}")
  echo "test.sh: $dir built and tested in $((SECONDS - start)) s"
}

build_and_test build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVEMRA_SANITIZE=ON -DVEMRA_BENCH=OFF

# Every test under ThreadSanitizer: the thread and lock tests, the streams'
# refill threads, the mixer, the movie player and every test that starts the
# real program (in the test's own process or as a child, which inherits the
# options). SDL's dummy audio driver gives the program a real mixing thread
# where the machine has no sound card. A race ends the process with code 66.
SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  build_and_test build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMRA_TSAN=ON -DVEMRA_BENCH=OFF
