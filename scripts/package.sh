#!/usr/bin/env bash
# Builds the Debian package BUILD_DIR/inlay_<version>_<arch>.deb with CPack, after setting up
# and building as setup.sh does. Its run-time dependencies are read from the program by
# dpkg-shlibdeps (Debian dpkg-dev). Usage: scripts/package.sh [BUILD_DIR]
# Install it with   sudo apt-get install ./build/inlay_<version>_<arch>.deb
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(mkdir -p "${1:-$ROOT/build}" && cd "${1:-$ROOT/build}" && pwd)"

# dpkg-dev: dpkg-shlibdeps; file: how CPack tells the programs among the files.
source "$ROOT/scripts/install-packages.sh"
install_packages dpkg-dev file

"$ROOT/scripts/setup.sh" "$BUILD_DIR"
cd "$BUILD_DIR"
rm -f inlay_*.deb
cpack -G DEB >/dev/null
deb="$(ls inlay_*.deb)"
echo "Built $BUILD_DIR/$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
