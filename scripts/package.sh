#!/usr/bin/env bash
# Builds the Debian packages as Debian builds its own: the game alone (no tests) compiled with
# the hardening flags dpkg-buildflags gives (stack protector, fortify, bind-now, PIE), in a
# build folder of its own, then CPack makes
#   BUILD_DIR/inlay_<version>_<arch>.deb     the program, menu entry, icon, metadata, manual
#   BUILD_DIR/inlay-data_<version>_all.deb   the art and sound pack, the same for every machine
# With --install it installs the two it has just built, as root or through sudo, over any
# installed build of the same version.
# Usage: scripts/package.sh [--install] [BUILD_DIR]   (default BUILD_DIR: build-package)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
INSTALL=0
if [ "${1:-}" = "--install" ]; then
  INSTALL=1
  shift
fi
BUILD_DIR="$(mkdir -p "${1:-$ROOT/build-package}" && cd "${1:-$ROOT/build-package}" && pwd)"

# dpkg-dev: dpkg-buildflags and dpkg-shlibdeps; file: how CPack tells the programs among the files.
source "$ROOT/scripts/install-packages.sh"
install_packages dpkg-dev file

# Run from the source folder, so that the flags map its path in the debug information to ".".
# CMake reads no CPPFLAGS (where fortify is): they go in front of the compiler flags.
flag() { (cd "$ROOT" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
CPPFLAGS="$(flag CPPFLAGS)"
"$ROOT/scripts/setup.sh" "$BUILD_DIR" -DINLAY_TESTS=OFF \
  -DCMAKE_C_FLAGS="$CPPFLAGS $(flag CFLAGS)" -DCMAKE_CXX_FLAGS="$CPPFLAGS $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)"

cd "$BUILD_DIR"
rm -f ./*.deb
if ! cpack -G DEB >cpack.log 2>&1; then
  tail -n 20 cpack.log >&2
  echo "error: CPack could not make the packages; the whole output is in $BUILD_DIR/cpack.log" >&2
  exit 1
fi
debs=(inlay_*.deb inlay-data_*.deb)
for deb in "${debs[@]}"; do
  echo "Built $BUILD_DIR/$deb"
  dpkg-deb --field "$deb" Package Version Architecture Depends | sed 's/^/  /'
done
[ "$INSTALL" -eq 1 ] || exit 0

# As install_packages does: root installs itself, anyone else through sudo. apt installs a
# package of the version already installed again only when asked to (--reinstall); it waits
# up to 10 minutes for another apt or dpkg to let go of the package database.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: installing the packages needs root; run this script as root, or install sudo." >&2
    exit 1
  fi
  as_root=(sudo)
fi
log="$BUILD_DIR/install.log"
echo "Installing ${debs[*]}…"
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall \
     -o DPkg::Lock::Timeout=600 "${debs[@]/#/./}" >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "error: the packages could not be installed; the whole output is in $log" >&2
  exit 1
fi
echo "Installed: run inlay, or find Inlay among the games in the menu."
