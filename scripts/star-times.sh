#!/usr/bin/env bash
# The times each level's stars are won within: the built-in player at its
# fastest pace (one tap every 0.4 s) wins every level over 10 seeds, and the
# difficulty tool writes 1.3 and 2 times its median time from the first tap
# to the win into src/levels/StarTimes.inc, which the catalogue reads. The
# runs are the same on every machine, so a second run writes the same table.
# Usage: scripts/star-times.sh [BUILD_DIR] [--check]
#   --check: write nothing; fail if src/levels/StarTimes.inc is not what the
#            levels give now (CI can run this after a level changes).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"
CHECK=0
for arg in "$@"; do
  case "$arg" in
    --check) CHECK=1 ;;
    *) BUILD_DIR="$arg" ;;
  esac
done
TABLE="$ROOT/src/levels/StarTimes.inc"
"$ROOT/scripts/setup.sh" --game "$BUILD_DIR"
cmake -S "$ROOT/tools/difficulty" -B "$BUILD_DIR/difficulty-tool" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR/difficulty-tool" >/dev/null
OUT="$BUILD_DIR/star-times"
mkdir -p "$OUT"
"$BUILD_DIR/difficulty-tool/difficulty" --inlay "$BUILD_DIR/inlay" --out "$OUT" --paces 0.4 --seeds 10 --jobs 6 \
  --star-times "$OUT/StarTimes.inc" >/dev/null
if [ "$CHECK" = 1 ]; then
  if ! diff -u "$TABLE" "$OUT/StarTimes.inc"; then
    echo "star-times: src/levels/StarTimes.inc is out of date; run bash scripts/star-times.sh" >&2
    exit 1
  fi
  echo "star-times: src/levels/StarTimes.inc is current"
else
  cp "$OUT/StarTimes.inc" "$TABLE"
  echo "star-times: wrote src/levels/StarTimes.inc"
fi
