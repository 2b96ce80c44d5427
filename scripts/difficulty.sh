#!/usr/bin/env bash
# The difficulty report: every level played by the built-in player at one
# tap per 1.0, 0.6 and 0.4 s over 20 seeds, many headless games at a time.
# Writes tools/difficulty/difficulty.md (the table) and difficulty.png (the
# plot), and every run to BUILD_DIR/difficulty.csv.
# Usage: scripts/difficulty.sh [BUILD_DIR] [difficulty options, e.g. --seeds 5 --levels 20-40]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
shift || true
"$ROOT/scripts/setup.sh" "$BUILD_DIR"
cmake -S "$ROOT/tools/difficulty" -B "$BUILD_DIR/difficulty-tool" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR/difficulty-tool" >/dev/null
"$BUILD_DIR/difficulty-tool/difficulty" --inlay "$BUILD_DIR/inlay" --out "$ROOT/tools/difficulty" \
  --csv "$BUILD_DIR/difficulty.csv" "$@"
