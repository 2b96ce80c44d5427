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

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
  elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "error: these Debian packages are missing: ${missing[*]}" >&2
    echo "Run this script as root, or install sudo, or install them yourself with apt-get." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

JOBS="$(nproc 2>/dev/null || echo 2)"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
