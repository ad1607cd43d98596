#!/usr/bin/env bash
# Builds the engine and the sample game, then plays it: in a window, or, when
# there is no display, five seconds of frames off screen with a capture of
# the last one.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)"
game=build/release/game
if [ -n "${DISPLAY:-}" ]; then
  exec build/release/vemra --game="$game" "$@"
fi
capture=build/release/play-capture
echo "No display: playing 300 frames (five seconds) off screen; the last is $capture/frame-000300.png."
exec build/release/vemra --game="$game" --frames=300 --capture="$capture" "$@"
