#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (fuzz/) and runs each one for
# SECONDS (default 30) from its seed corpus in tests/fixtures/fuzz/.
# Usage: scripts/fuzz.sh [SECONDS] [BUILD_DIR]
# A crash, a failed check or a sanitizer report stops with a non-zero exit
# and leaves the input in BUILD_DIR/artifacts/; replay it with
#   BUILD_DIR/<target> BUILD_DIR/artifacts/<file>
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:-30}"
BUILD_DIR="${2:-$ROOT/build-fuzz}"
TARGETS=(prefs manifest png wav)

CLANG="$(command -v clang++ || command -v clang++-14 || true)"
if [ -z "$CLANG" ] || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing clang and its fuzzing runtime (clang, libclang-rt-14-dev)"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; elif command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: clang and libclang-rt-14-dev are missing; install them with apt-get" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq clang libclang-rt-14-dev cmake
  CLANG="$(command -v clang++ || command -v clang++-14)"
fi

cmake -S "$ROOT/fuzz" -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER="$CLANG" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

mkdir -p "$BUILD_DIR/artifacts"
status=0
for t in "${TARGETS[@]}"; do
  # New inputs go to a working corpus in the build tree, never to the committed seeds.
  corpus="$BUILD_DIR/corpus/$t"
  mkdir -p "$corpus"
  log="$BUILD_DIR/${t}_fuzz.log"
  if "$BUILD_DIR/${t}_fuzz" "$corpus" "$ROOT/tests/fixtures/fuzz/$t" -dict="$ROOT/fuzz/$t.dict" \
      -max_total_time="$SECONDS_EACH" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$BUILD_DIR/artifacts/${t}_" -print_final_stats=1 >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    echo "fuzz $t: ok, ${runs:-?} inputs in ${SECONDS_EACH} s"
  else
    echo "fuzz $t: FAILED (log $log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5 || true
    status=1
  fi
done
exit "$status"
