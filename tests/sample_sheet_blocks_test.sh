#!/usr/bin/env bash
# The sample's picture programs print the blocks of the sprite sheet's source
# and the table rows that name their cells; demo/ keeps them by hand beside
# the pictures. A block that is not there as printed (a cell moved, a row
# renumbered on one side only) would give the game cells that are not the
# pictures'. A planted change to a copy of the sheet shows the check
# catching it.
#
# Usage: sample_sheet_blocks_test.sh PROGRAM_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp

# Each program, the block it prints and where it stands.
blocks=(
    "vemra-demo-system-bars --sprite 2 29 28"
    "vemra-demo-system-confirm --sprite 5 175 160"
    "vemra-demo-save-list --sprite 6 193 178"
    "vemra-demo-system-config --sprite 7 221 187"
    "vemra-demo-system-gallery --sprite 8 250 216"
)

# Prints what of the programs' output SHEET and TABLE_FILES do not hold.
missing() {
    local sheet_file=$1
    shift
    local sheet
    sheet=$(<"$sheet_file")
    for block in "${blocks[@]}"; do
        read -r -a call <<<"$block"
        local out
        out=$("$bin/${call[0]}" "${call[@]:1}")
        [[ "$sheet" == *"$out"* ]] || echo "${call[*]}: its block is not in $(basename "$sheet_file") as printed"
    done
    # The configuration menu's table rows, each as its own line; the
    # section headings are the program's, not the files'.
    while IFS= read -r line; do
        [[ -z "$line" || "$line" == "#"* ]] && continue
        grep -Fxq -- "$line" "$@" || echo "vemra-demo-system-config --tables 187: not in the tables: $line"
    done < <("$bin/vemra-demo-system-config" --tables 187)
}

tables=("$root/demo/config/tables.txt" "$root/demo/config/game.txt")
problems=$(missing "$root/demo/system/System.sprite.txt" "${tables[@]}")
if [[ -n "$problems" ]]; then
    echo "$problems"
    exit 1
fi

# A planted change: a pattern's size edited in a copy of the sheet.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed '0,/size 720 496/s//size 720 497/' "$root/demo/system/System.sprite.txt" >"$work/System.sprite.txt"
planted=$(missing "$work/System.sprite.txt" "${tables[@]}")
[[ "$planted" == *"vemra-demo-system-config --sprite 7 221 187"* ]] || {
    echo "the planted change to the sheet went unnoticed"
    exit 1
}
echo "every block stands as printed"
