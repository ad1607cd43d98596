#!/usr/bin/env bash
# The real program's CPU at rest: the sample game played in a window, on
# both draw paths, while the first page waits for a click (30 s sampled) and
# while pages type (30 s sampled over many pages: each page is sampled from
# just after the key that brings it on until its text is out). CPU is the
# sum over the program's threads of their time on a processor
# (/proc/PID/task/*/schedstat), as a share of one core.
#
# Usage (needs a display; without one: xvfb-run -a -s "-screen 0 1280x1024x24"):
#   bench/program/cpu_at_rest.sh [BUILD_DIR [PROGRAM]]
# BUILD_DIR holds the sample game, its tools and vemra-bench-play (default
# build/release); PROGRAM is the vemra to measure (default BUILD_DIR/vemra).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build/release}" && pwd)
program=${2:-$build/vemra}
idle_seconds=${IDLE_SECONDS:-30}
# Pages per run and runs: visit 1 has six pages brought on by a key; each
# page types for at least 0.35 s at the default text speed.
pages=6
runs=${TYPING_RUNS:-15}
window_ms=${TYPING_WINDOW_MS:-350}
[ -n "${DISPLAY:-}" ] || { echo "cpu_at_rest.sh: no display" >&2; exit 1; }

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# The sample game under a class name of its own: its instance lock is the
# machine's, and someone else may be playing the sample game.
cp -r "$build/game" "$work/game"
sed "s/^ClassName = \"VemraDemo\"/ClassName = \"VemraBench$$\"/" demo/config/game.txt >"$work/game.txt"
"$build/tools/vemra-gamedef" build -o "$work/game/Config.pac" "$work/game.txt" demo/config/tables.txt >/dev/null

# Nanoseconds the process has spent on processors, all threads together.
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$t" 2>/dev/null && total=$((total + run))
    done
    echo "$total"
}

start_game() {  # path docs
    VEMRA_DOCUMENTS_DIR="$2" "$build/bench/vemra-bench-play" settings "$work/game" "$1"
    VEMRA_DOCUMENTS_DIR="$2" "$program" --game="$work/game" >/dev/null 2>&1 &
    echo $!
}

for path in software card; do
    docs=$(mktemp -d -p "$work")
    pid=$(start_game "$path" "$docs")
    sleep 10  # the opening scene, then the first page types and waits
    a=$(cpu_ns "$pid")
    sleep "$idle_seconds"
    b=$(cpu_ns "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    idle=$(awk -v d=$((b - a)) -v s="$idle_seconds" 'BEGIN { printf "%.2f", d / (s * 1e9) * 100 }')

    typed=0
    failed=0
    for ((run = 0; run < runs; ++run)); do
        docs=$(mktemp -d -p "$work")
        pid=$(start_game "$path" "$docs")
        "$build/bench/vemra-bench-play" press "ヴェムラ" 8000 1500 "$pages" &
        driver=$!
        began=$(date +%s%N)
        this_run=0
        for ((page = 0; page < pages; ++page)); do
            # 30 ms after the key, until the window ends.
            at=$((began + (8000 + page * 1500 + 30) * 1000000))
            while [ "$(date +%s%N)" -lt "$at" ]; do sleep 0.005; done
            a=$(cpu_ns "$pid")
            sleep "$(awk -v w="$window_ms" 'BEGIN { printf "%.3f", w / 1000 }')"
            b=$(cpu_ns "$pid")
            this_run=$((this_run + b - a))
        done
        kill "$pid"; wait "$pid" 2>/dev/null || true
        # A run whose keys never reached the window sampled a waiting page,
        # not typing: it is played again rather than counted.
        if wait "$driver"; then
            typed=$((typed + this_run))
        else
            failed=$((failed + 1))
            [ "$failed" -le 5 ] || { echo "cpu_at_rest.sh: the keys did not reach the game in $failed runs" >&2; exit 1; }
            run=$((run - 1))
        fi
    done
    typing=$(awk -v d="$typed" -v s=$((runs * pages * window_ms)) 'BEGIN { printf "%.2f", d / (s * 1e6) * 100 }')
    echo "$path: waiting for a click ${idle}% of one core (${idle_seconds} s); typing ${typing}% ($((runs * pages * window_ms)) ms over $((runs * pages)) pages)"
done
