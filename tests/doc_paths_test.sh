#!/usr/bin/env bash
# Every file and folder that docs/ARCHITECTURE.md names in backticks is in
# the tree: as a path from the root or from inside a folder ("fake/fake_clock.h"
# under platform/), as a name anywhere ("span_plain.cpp"), through a
# pattern's "*" or without its extension ("scene/fade.*", "scene/spm_file"),
# or a name cut to its tail ("_stretch.cpp" after "memory_surface_blt.cpp").
# What a build makes (build/...) and templates ("commands_<family>.cpp") are
# not names of the tree. A planted document shows the check catching a name
# that is gone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

entries=$(find . \( -path ./build -o -path ./.git \) -prune -o \( -type d -printf '%P/\n' -o -printf '%P\n' \))

# Prints each name of the document that is not in the tree.
missing_names() {
  grep -o '`[^`]*`' "$1" | tr -d '`' | grep -E '^[A-Za-z0-9_.*/-]+$' |
    grep -E '/|\.(h|cpp|hpp|sh|cmake|vss|tbl|md)$|\.\*$' | sort -u |
    while IFS= read -r name; do
      case "$name" in build/*) continue ;; esac
      # The name as a regular expression: "*" stands for any part of a name.
      pattern=$(printf '%s' "$name" | sed -e 's/[.[\^$+?(){}|]/\\&/g' -e 's/\*/[^\/]*/g')
      case "$name" in
        _*) regex="${pattern}$" ;;
        *) regex="(^|/)${pattern}(\\.[^/]*)?/?$" ;;
      esac
      grep -qE "$regex" <<<"$entries" || echo "$name"
    done
}

failures=0
missing=$(missing_names docs/ARCHITECTURE.md)
if [ -n "$missing" ]; then
  echo "docs/ARCHITECTURE.md names paths the tree does not have:"
  echo "$missing"
  failures=1
fi

planted=$(mktemp)
trap 'rm -f "$planted"' EXIT
cat >"$planted" <<'DOC'
`core/pack.h`, `scene/fade.*`, `fake/fake_clock.h`, `_stretch.cpp`, `build/<type>/game`,
`script/commands_<family>.cpp`, `g_pMain`, `app/`; gone: `app/main_gone.cpp`, `gone_helper.h`.
DOC
expected=$'app/main_gone.cpp\ngone_helper.h'
if [ "$(missing_names "$planted")" != "$expected" ]; then
  echo "FAIL: the planted document gave: $(missing_names "$planted" | tr '\n' ' ')"
  failures=1
fi
exit "$failures"
