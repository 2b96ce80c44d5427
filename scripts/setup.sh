#!/usr/bin/env bash
# Installs the Debian packages Inlay needs (when missing), then configures and
# builds it. Usage: scripts/setup.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
shift || true

# xvfb, xauth and xdotool: the desktop window test runs the game on a virtual
# X display and clicks through a level (it is skipped without them).
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libstb-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool)

source "$ROOT/scripts/install-packages.sh"
install_packages "${PACKAGES[@]}"

JOBS="$(nproc 2>/dev/null || echo 2)"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
