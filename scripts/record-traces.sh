#!/usr/bin/env bash
# Records the trace of the built-in player on every level and the endless game,
# for seeds 1 to 3, into OUT_DIR: one <start>-seed<N>.trace (stdout) and
# .log (stderr) per run. Two folders recorded from two trees compare with
# `diff -r`; a restructuring that changes nothing of the game leaves them equal.
#
# Usage: scripts/record-traces.sh OUT_DIR [INLAY_BINARY]
#   INLAY_BINARY defaults to build/inlay.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT_DIR="${1:?usage: scripts/record-traces.sh OUT_DIR [INLAY_BINARY]}"
BINARY="$(realpath "${2:-$ROOT/build/inlay}")"
[ -x "$BINARY" ] || { echo "error: no game binary at $BINARY (build first)" >&2; exit 1; }

# The longest level takes about 2,600 frames of the built-in player; 6,000
# plays every level to its end and into the next. The endless game gets ten
# minutes of game time, some 2,000 completed tiles.
LEVEL_FRAMES=6000
ENDLESS_FRAMES=36000
JOBS="${JOBS:-8}"

mkdir -p "$OUT_DIR"
OUT_DIR="$(realpath "$OUT_DIR")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

runs() {
  local seed level
  for seed in 1 2 3; do
    for level in $(seq 1 40); do echo "level:$level $seed $LEVEL_FRAMES"; done
    echo "endless $seed $ENDLESS_FRAMES"
  done
}

# One run, with a preference file of its own so that no run sees another's
# progress (and none touches the user's).
record_one() {
  local start="$1" seed="$2" frames="$3"
  local name="${start/:/}-seed$seed"
  "$BINARY" --headless --autoplay --start "$start" --seed "$seed" --frames "$frames" --trace \
    --prefs "$WORK/$name.prefs" >"$OUT_DIR/$name.trace" 2>"$OUT_DIR/$name.log"
  if [ "${start%%:*}" = level ] && ! grep -q "event=level_end level=${start#level:} " "$OUT_DIR/$name.trace"; then
    echo "error: $name did not reach the end of its level in $frames frames" >&2
    return 1
  fi
}
export -f record_one
export BINARY OUT_DIR WORK

runs | xargs -P "$JOBS" -L 1 bash -c 'record_one "$@"' _
echo "Recorded $(find "$OUT_DIR" -name '*.trace' | wc -l) traces into $OUT_DIR"
