#!/usr/bin/env bash
# Installs the Debian packages Inlay needs (when missing), then configures and
# builds it, one line a step; the detail goes to BUILD_DIR/setup.log.
# Usage: scripts/setup.sh [--game] [BUILD_DIR] [extra cmake options...]
#   everything: the packages for the game and its tests, configured every
#     time (with the extra options), everything built;
#   --game: only what the game needs, configured without the tests when the
#     build folder is new (an existing one keeps its settings), only the game
#     and its art pack built.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME_ONLY=""
if [ "${1:-}" = "--game" ]; then
  GAME_ONLY=1
  shift
fi
BUILD_DIR="${1:-$ROOT/build}"
shift || true

# The compiler, CMake, SDL2, and stb, zlib and a font for the art generator; Python, which makes
# the text table from the catalogues of po/; gettext and appstream (its rules for the AppStream
# file), which merge the catalogues into the menu entry and the software centre's file.
GAME_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libstb-dev zlib1g-dev fonts-dejavu-core python3 gettext appstream)
# The tests and benchmarks; xvfb, xauth and xdotool: the desktop window test
# runs the game on a virtual X display and clicks through a level (it is
# skipped without them); openbox: a small window manager on that display, for
# full screen and the window's frame; python3: the test of the page's picture
# bundle.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool openbox python3)

source "$ROOT/scripts/install-packages.sh"
setup_log "$BUILD_DIR/setup.log"

JOBS="$(nproc 2>/dev/null || echo 2)"
if [ -n "$GAME_ONLY" ]; then
  install_packages --lean "${GAME_PACKAGES[@]}"
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    step "Configuring…" cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINLAY_TESTS=OFF "$@"
  fi
  step "Building the game and its art…" cmake --build "$BUILD_DIR" --target inlay -j "$JOBS"
else
  install_packages --lean "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  step "Configuring…" cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  step "Building everything…" cmake --build "$BUILD_DIR" -j "$JOBS"
fi
