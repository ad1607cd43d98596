#!/usr/bin/env bash
# Builds the engine and the sample game, then plays it: in a window, or on a
# virtual display (with a screenshot) when there is no display.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)"
game=build/release/game
if [ -n "${DISPLAY:-}" ]; then
  exec build/release/vemra --game="$game" "$@"
fi
echo "No display: playing on a virtual one for a few seconds."
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/vemra --game="$game" --headless-seconds=5 "$@"
