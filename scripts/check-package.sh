#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, checks the installed game and
# removes it again, leaving nothing behind (also when a check fails). Run by CI, as root or
# with sudo. Usage: scripts/check-package.sh [BUILD_DIR]
#   - from /usr/games: --version, and a headless start to the menu that finds its pack under
#     /usr/share/inlay with no error, in a scratch folder with a scratch HOME;
#   - the menu entry (desktop-file-validate) and the metadata (appstreamcli validate);
#   - under Xvfb the installed game opens its window, and its screenshot equals the build
#     folder's program's for the same seed, frame time and frames;
#   - after removal, none of the package's files is left on disk.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(mkdir -p "${1:-$ROOT/build}" && cd "${1:-$ROOT/build}" && pwd)"
APP_ID="io.github.inlaygame.inlay"
PROGRAM=/usr/games/inlay

source "$ROOT/scripts/install-packages.sh"
install_packages desktop-file-utils appstream xvfb xauth
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

installed() { dpkg-query -W -f='${Status}' inlay 2>/dev/null | grep -q "install ok installed"; }
if installed; then
  echo "error: the package inlay is installed already; remove it first (apt-get remove inlay)." >&2
  exit 1
fi

SCRATCH="$(mktemp -d)"
cleanup() {
  if installed; then
    echo "== removing the package"
    $SUDO apt-get purge -y -qq inlay >/dev/null
  fi
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== building the package"
bash "$ROOT/scripts/package.sh" "$BUILD_DIR"
DEB="$(ls "$BUILD_DIR"/inlay_*.deb)"

echo "== installing $DEB"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$DEB" >/dev/null
dpkg -L inlay >"$SCRATCH/package-files"

# The game as a player starts it: from elsewhere, with its own home and no pack variable.
mkdir -p "$SCRATCH/run" "$SCRATCH/home"
run_installed() {
  (cd "$SCRATCH/run" && env -u INLAY_ASSETS HOME="$SCRATCH/home" XDG_DATA_HOME="$SCRATCH/home/data" \
     SDL_AUDIODRIVER=dummy "$@")
}

echo "== $PROGRAM --version"
version="$(run_installed "$PROGRAM" --version)"
echo "$version"
[ "$version" = "$("$BUILD_DIR/inlay" --version)" ] || fail "the installed --version differs from the build's"

echo "== $PROGRAM --headless --frames 12 --trace"
trace="$(run_installed "$PROGRAM" --headless --frames 12 --trace)"
grep -qx 'frame=[0-9]* t=[0-9.]* event=pack dir=/usr/share/inlay' <<<"$trace" ||
  fail "the installed game did not take its pack from /usr/share/inlay: $(grep event=pack <<<"$trace")"
grep -q 'event=game_state from=Starting to=Menu' <<<"$trace" || fail "the menu was not reached"
! grep -q 'event=error' <<<"$trace" || fail "errors: $(grep event=error <<<"$trace")"

echo "== desktop entry and metadata"
desktop-file-validate "/usr/share/applications/$APP_ID.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$APP_ID.metainfo.xml"

echo "== the installed game's window under Xvfb, against the build folder's"
shot() {  # shot PROGRAM NAME: a windowed run's trace in NAME.trace, its last frame in NAME.png
  mkdir -p "$SCRATCH/$2"
  run_installed env XDG_DATA_HOME="$SCRATCH/$2" xvfb-run -a -s '-screen 0 800x1200x24 -nolisten tcp' \
    "$1" --seed 7 --dt 0.0166667 --frames 120 --trace --screenshot "$SCRATCH/$2.png" >"$SCRATCH/$2.trace"
  grep -q 'event=window ' "$SCRATCH/$2.trace" || fail "$1 opened no window"
  ! grep -q 'event=error' "$SCRATCH/$2.trace" || fail "$1: $(grep event=error "$SCRATCH/$2.trace")"
}
shot "$PROGRAM" installed
shot "$BUILD_DIR/inlay" build
grep -q 'event=pack dir=/usr/share/inlay$' "$SCRATCH/installed.trace" || fail "the window run used another pack"
cmp -s "$SCRATCH/installed.png" "$SCRATCH/build.png" ||
  fail "the installed game's screenshot differs from the build folder's"
echo "window opened; screenshots equal ($(stat -c %s "$SCRATCH/installed.png") bytes)"

echo "== removing the package"
$SUDO apt-get purge -y -qq inlay >/dev/null
left=0
while IFS= read -r path; do
  [ -e "$path" ] || continue
  # Shared folders such as /usr/games stay, owned by other packages.
  if [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  echo "left behind: $path" >&2
  left=$((left + 1))
done <"$SCRATCH/package-files"
[ "$left" -eq 0 ] || fail "$left of the package's paths are still on disk"
echo "removed: none of its $(wc -l <"$SCRATCH/package-files") paths is left"
echo "package check passed"
