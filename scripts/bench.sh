#!/usr/bin/env bash
# Builds the benchmarks (bench/*_bench.cpp, Google Benchmark) with the game's
# release settings and prints the median of REPETITIONS runs of each one.
# Usage: scripts/bench.sh [BUILD_DIR] [benchmark options, e.g. --benchmark_filter=Endless]
# REPETITIONS (default 5) sets the runs per benchmark.
# Then the game at rest and starting in a window is measured from outside
# (bench/rest_report, under xvfb-run when it is there, with a display that
# stays up between runs as a desktop's does); OTHER_INLAY=path/to/inlay
# measures a second build alongside, run by run, and prints the ratios.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
shift || true
"$ROOT/scripts/setup.sh" "$BUILD_DIR" -DINLAY_BENCH=ON
REPETITIONS="${REPETITIONS:-5}"
status=0
for exe in "$BUILD_DIR"/bench/*_bench; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe") (median of $REPETITIONS runs)"
  out="$("$exe" --benchmark_repetitions="$REPETITIONS" --benchmark_display_aggregates_only=true "$@" 2>&1)" || status=1
  printf '%s\n' "$out" | grep -E "^(Benchmark|-{10,}|Run on|\*\*\*WARNING)" | head -3 || true
  printf '%s\n' "$out" | grep -E "_median|ERROR|error" || true
done
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$BUILD_DIR/bench/rest_report" --runs "$REPETITIONS" \
    ${OTHER_INLAY:+--vs "$OTHER_INLAY"} "$BUILD_DIR/inlay" || status=1
else
  echo "== rest_report skipped: it needs xvfb-run (Debian package xvfb)"
fi
exit "$status"
