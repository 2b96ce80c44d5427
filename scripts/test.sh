#!/usr/bin/env bash
# Sets up and builds everything with the tests (also in a build folder that
# play.sh made without them), then runs every test; a run that finds no test
# fails. Usage: scripts/test.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
shift || true
"$ROOT/scripts/setup.sh" "$BUILD_DIR" -DINLAY_TESTS=ON "$@"
echo "Testing…"
cd "$BUILD_DIR"
ctest --output-on-failure --no-tests=error -j "$(nproc 2>/dev/null || echo 2)"
