#!/usr/bin/env bash
# The include check passes on the tree and fails on each kind of breach
# planted in a small tree of its own.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/.ci/check-includes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

"$check" >/dev/null || { echo "FAIL: the repository breaks its own layers"; "$check"; failures=1; }

# A tree that keeps the rules: every layer includes downward, platform/ the
# system.
make_tree() {
  rm -rf "$work/tree"; mkdir -p "$work/tree"/{platform/sdl,core,graphics,scene,app,tests}
  cd "$work/tree"
  printf '#include <SDL.h>\n#include <unistd.h>\n' > platform/sdl/window.cpp
  printf '#include "platform/clock.h"\n#include <vector>\n' > core/file.cpp
  printf '#include "core/file.h"\n' > graphics/surface.cpp
  printf '#include "graphics/surface.h"\n#include "app/main.h"\n' > scene/object.cpp
  printf '#include "scene/object.h"\n#include <csignal>\n' > app/main.cpp
  printf '// #include "scene/object.h" in a comment is no include\n' > core/notes.h
}

make_tree
"$check" "$work/tree" >/dev/null || { echo "FAIL: a clean tree was refused"; failures=1; }

# path | line planted into it
breaches=(
  'core/pack.cpp|#include "scene/object.h"'
  'core/pack.cpp|#include "graphics/surface.h"'
  'graphics/draw.h|  #  include "app/main.h"'
  'platform/clock.cpp|#include "core/file.h"'
  'app/window.cpp|#include <SDL.h>'
  'scene/text.cpp|#include <ft2build.h>'
  'tests/x_test.cpp|#include <sys/wait.h>'
  'app/movie.cpp|#include <libavformat/avformat.h>'
  'core/text.cpp|#include <iconv.h>'
)
for row in "${breaches[@]}"; do
  make_tree
  file=${row%%|*}; line=${row#*|}
  mkdir -p "$(dirname "$file")"; printf '%s\n' "$line" >> "$file"
  if "$check" "$work/tree" >/dev/null; then
    echo "FAIL: not caught: $file: $line"; failures=1
  fi
done

exit "$failures"
