#!/usr/bin/env bash
# Takes the same screenshots with two builds of the game and holds them to the
# same picture (bench/screenshot_compare: no channel more than 2 levels apart,
# at most 0.1 % of the pixels different at all): the menu as it fades in and
# at rest, every level early in play and at its end (the result screen, with
# the built-in player), and the endless game, on four screen shapes. For a
# change of the drawing that must not change what the player sees.
#
# Usage: scripts/compare-screenshots.sh OTHER_INLAY [BUILD_DIR]
#   BUILD_DIR (default build) holds this tree's game and, built with
#   -DINLAY_BENCH=ON, the comparer; OUT_DIR (default a temporary folder) keeps
#   the pictures.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OTHER="$(realpath "${1:?usage: scripts/compare-screenshots.sh OTHER_INLAY [BUILD_DIR]}")"
BUILD_DIR="$(realpath "${2:-$ROOT/build}")"
THIS="$BUILD_DIR/inlay"
COMPARE="$BUILD_DIR/bench/screenshot_compare"
[ -x "$COMPARE" ] || { echo "error: no $COMPARE (configure with -DINLAY_BENCH=ON and build)" >&2; exit 1; }
OUT_DIR="${OUT_DIR:-$(mktemp -d)}"
mkdir -p "$OUT_DIR/this" "$OUT_DIR/other"
JOBS="${JOBS:-8}"

shots() {
  local size level
  for size in 540x960 360x800 768x1024 960x540; do
    echo "menu 30 $size"
    echo "menu 240 $size"
    for level in $(seq 1 40); do
      echo "level:$level 200 $size"
      echo "level:$level 3000 $size"
    done
    echo "endless 900 $size"
  done
}

# One moment, taken with both builds, each with a preference file of its own.
shoot() {
  local start="$1" frames="$2" size="$3"
  local name="${start/:/}-$frames-$size"
  for side in this other; do
    local binary="$THIS"
    [ "$side" = other ] && binary="$OTHER"
    "$binary" --headless --autoplay --seed 1 --ads none --start "$start" --frames "$frames" --size "$size" \
      --prefs "$OUT_DIR/$side/$name.prefs" --screenshot "$OUT_DIR/$side/$name.png" >/dev/null 2>&1
  done
  "$COMPARE" "$OUT_DIR/other/$name.png" "$OUT_DIR/this/$name.png"
}
export -f shoot
export THIS OTHER COMPARE OUT_DIR

status=0
shots | xargs -P "$JOBS" -L 1 bash -c 'shoot "$@"' _ >"$OUT_DIR/report.txt" || status=1
sort "$OUT_DIR/report.txt" | grep -c . | xargs echo "Screenshots compared:"
grep "OUT OF BOUNDS" "$OUT_DIR/report.txt" || true
[ "$status" = 0 ] && echo "Every screenshot is the same picture." || echo "Some screenshots differ; pictures in $OUT_DIR"
exit "$status"
