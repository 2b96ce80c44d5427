#!/usr/bin/env bash
# Sets up, builds and starts Inlay; extra arguments go to the game. The first
# time it installs what the game needs and builds the game alone (no tests)
# into build/; after that the game starts at once unless its sources changed.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"
GAME="$BUILD_DIR/inlay"
# Written when a build by this script succeeded: the commit it built, and by
# its time, the moment the build began.
STAMP="$BUILD_DIR/.play-built"

commit() { git -C "$ROOT" rev-parse -q --verify HEAD 2>/dev/null || echo none; }

# Nothing the game is built from (nor its set-up) is newer than the last
# build, and the checkout is on the commit it built.
up_to_date() {
  [ -x "$GAME" ] && [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$(commit)" ] &&
    [ -z "$(find "$ROOT/CMakeLists.txt" "$ROOT/src" "$ROOT/tools" "$ROOT/cmake" \
      "$ROOT/scripts/setup.sh" "$ROOT/scripts/install-packages.sh" -newer "$STAMP" -print -quit)" ]
}

if ! up_to_date; then
  mkdir -p "$BUILD_DIR"
  commit >"$STAMP.new"
  "$ROOT/scripts/setup.sh" --game "$BUILD_DIR"
  mv "$STAMP.new" "$STAMP"
fi
exec "$GAME" "$@"
