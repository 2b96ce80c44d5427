#!/usr/bin/env bash
# Measures every figure the README quotes, afresh, and prints each one as
#   NAME: TEXT
# where TEXT is the README's own wording of it. These runs are seeded and
# deterministic, so the same tree prints the same lines on any machine, and
# scripts/check-readme-figures.sh holds the README to them:
#   soak                 the two-hour endless soak (INLAY_SOAK_MINUTES=120)
#   monkey               the million-frame monkey run (INLAY_MONKEY_FRAMES=1000000)
#   difficulty-summary   the one-sentence summary of the difficulty report
#   web-download         what a phone downloads of the browser build (gzip)
# The difficulty report itself (difficulty.md and difficulty.png) is written
# afresh into REPORT_DIR when given, else into a scratch folder.
#
# With --timings it then measures what depends on the machine, for a person
# to copy into the README by hand with the commit named: the soak's memory,
# the benchmarks (scripts/bench.sh) and the phone page (web/test/bench.mjs).
#
# Usage: scripts/readme-figures.sh [--timings] [--report-dir REPORT_DIR] [BUILD_DIR]
# Builds what it needs: the game with its tests into BUILD_DIR (default
# build/), the browser build into build-web/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TIMINGS=0
REPORT_DIR=""
while [ $# -gt 0 ]; do
  case "$1" in
    --timings) TIMINGS=1; shift ;;
    --report-dir) REPORT_DIR="${2:?--report-dir needs a folder}"; shift 2 ;;
    -*) echo "error: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
BUILD_DIR="$(mkdir -p "${1:-$ROOT/build}" && cd "${1:-$ROOT/build}" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
[ -n "$REPORT_DIR" ] || REPORT_DIR="$WORK/difficulty"
mkdir -p "$REPORT_DIR"
status=0

# Build and set-up output goes to a log; on failure its end is shown.
quietly() {  # quietly LOG COMMAND...
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "error: $* failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
}

quietly "$BUILD_DIR/readme-figures-build.log" "$ROOT/scripts/setup.sh" "$BUILD_DIR" -DINLAY_TESTS=ON

# A test's printed figures, or the failure that stopped it.
run_test() {  # run_test NAME FILTER: its output in $WORK/NAME.out
  if ! "$BUILD_DIR/inlay_tests" --gtest_filter="$2" >"$WORK/$1.out" 2>&1; then
    echo "$1: the run failed"
    echo "error: $1 failed ($BUILD_DIR/inlay_tests --gtest_filter='$2'); the end of its output:" >&2
    tail -n 15 "$WORK/$1.out" >&2
    status=1
    return 1
  fi
}

# [soak] end  120.0 min  games 15 started, 14 ended  tiles 7118  objects 232 (peak 280)  rss 35416 KiB
if INLAY_SOAK_MINUTES=120 run_test soak 'Soak*'; then
  start="$(grep -m1 '^\[soak\] start' "$WORK/soak.out")"
  end="$(grep -m1 '^\[soak\] end' "$WORK/soak.out")"
  read -r started ended tiles objects peak < <(sed -E \
    's/.*games ([0-9]+) started, ([0-9]+) ended +tiles ([0-9]+) +objects ([0-9]+) \(peak ([0-9]+)\).*/\1 \2 \3 \4 \5/' <<<"$end")
  first="$(sed -E 's/.*objects ([0-9]+) \(peak.*/\1/' <<<"$start")"
  echo "soak: $started games ($ended ended), $tiles tiles, at most $peak live objects ($first after the first minute, $objects at the end)"
fi

# [monkey] seed 20240611, 1000000 frames, 209 runs, peak 802 objects; ...
if INLAY_MONKEY_FRAMES=1000000 run_test monkey 'Monkey*'; then
  sed -nE 's/^\[monkey\] .* ([0-9]+) runs, peak ([0-9]+) objects.*/monkey: \1 runs of the program, at most \2 live objects/p' \
    "$WORK/monkey.out" | head -n 1
fi

if quietly "$BUILD_DIR/readme-figures-difficulty.log" "$ROOT/scripts/difficulty.sh" "$BUILD_DIR" \
    --out "$REPORT_DIR" --csv "$WORK/difficulty.csv"; then
  sed -n 's/^\*\*In short\.\*\* /difficulty-summary: /p' "$REPORT_DIR/difficulty.md"
else
  echo "difficulty-summary: the run failed"
  status=1
fi

# Total transfer (gzip): 1321205 bytes (1.26 MB); target at most 1.5 MB: met
if quietly "$BUILD_DIR/readme-figures-web.log" "$ROOT/scripts/build-web.sh" "$ROOT/build-web"; then
  sed -nE 's/^Total transfer \(gzip\): [0-9]+ bytes \(([0-9.]+ MB)\).*/web-download: \1/p' "$BUILD_DIR/readme-figures-web.log"
else
  echo "web-download: the build failed"
  status=1
fi

if [ "$TIMINGS" -eq 1 ]; then
  commit="$(git -C "$ROOT" rev-parse --short HEAD)"
  [ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ] || commit="$commit with changes"
  echo
  echo "== measured on commit $commit; these depend on the machine and are not compared"
  # The soak's memory, and how long each run took.
  grep -h -E '^\[soak\]|^\[ +OK \] (Soak|Monkey)' "$WORK/soak.out" "$WORK/monkey.out" || true
  bash "$ROOT/scripts/bench.sh" "$BUILD_DIR" || status=1
  if command -v chromium >/dev/null 2>&1 && [ -d "$ROOT/web/test/node_modules" ]; then
    node "$ROOT/web/test/bench.mjs" "$ROOT/build-web" || status=1
  else
    echo "phone page: not measured; bash web/test/run.sh installs Chromium and playwright-core for it"
  fi
fi
exit "$status"
