#!/usr/bin/env bash
# Builds the Debian packages, installs them on this machine, checks them and the installed game
# and removes them again, leaving nothing behind (also when a check fails). Run by CI, as root
# or with sudo. Usage: scripts/check-package.sh [BUILD_DIR]   (default: build-package)
#   - lintian --pedantic on both packages: no error, no warning, no hardening note;
#   - installed over a stand-in for 0.1.0, whose single package held the pack, with the
#     README's command (package.sh --install); the licence in both packages' documentation;
#   - from /usr/games: --version, and a headless start to the menu that finds its pack under
#     /usr/share/inlay with no error, in a scratch folder with a scratch HOME;
#   - the menu entry (desktop-file-validate) and the metadata (appstreamcli validate --pedantic:
#     no issue but the missing screenshots);
#   - under Xvfb the installed game opens its window, and its screenshot equals the build
#     folder's program's for the same seed, frame time and frames;
#   - after removal, none of the packages' files is left on disk.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(mkdir -p "${1:-$ROOT/build-package}" && cd "${1:-$ROOT/build-package}" && pwd)"
APP_ID="io.github.inlaygame.inlay"
OLD_APP_ID="io.github.inlaygame.Inlay"
PROGRAM=/usr/games/inlay
PACKAGES=(inlay inlay-data)

source "$ROOT/scripts/install-packages.sh"
install_packages desktop-file-utils appstream xvfb xauth lintian
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for package in "${PACKAGES[@]}"; do
  if installed "$package"; then
    echo "error: the package $package is installed already; remove it first (apt-get purge ${PACKAGES[*]})." >&2
    exit 1
  fi
done

SCRATCH="$(mktemp -d)"
cleanup() {
  local package
  for package in "${PACKAGES[@]}"; do
    if installed "$package"; then
      echo "== removing $package"
      $SUDO apt-get purge -y -qq "$package" >/dev/null
    fi
  done
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== installing over a stand-in for 0.1.0"
# Its package owned the pack and the menu entry under the old id, as 0.1.0's did.
old="$SCRATCH/old-inlay"
mkdir -p "$old/DEBIAN" "$old/usr/share/inlay" "$old/usr/share/applications"
printf 'inlay-pack 1\n' >"$old/usr/share/inlay/manifest.txt"
printf '[Desktop Entry]\nType=Application\nName=Inlay\nExec=inlay\n' \
  >"$old/usr/share/applications/$OLD_APP_ID.desktop"
printf 'Package: inlay\nVersion: 0.1.0\nArchitecture: %s\nMaintainer: Inlay check <check@example.org>\nDescription: stand-in for Inlay 0.1.0\n' \
  "$(dpkg --print-architecture)" >"$old/DEBIAN/control"
dpkg-deb --build --root-owner-group "$old" "$SCRATCH/inlay_0.1.0.deb" >/dev/null
$SUDO dpkg -i "$SCRATCH/inlay_0.1.0.deb" >/dev/null

echo "== building and installing the packages (package.sh --install)"
bash "$ROOT/scripts/package.sh" --install "$BUILD_DIR"
DEBS=("$BUILD_DIR"/inlay_*.deb "$BUILD_DIR"/inlay-data_*.deb)
for package in "${PACKAGES[@]}"; do
  [ "$(dpkg-query -W -f='${Version}' "$package")" = "$(dpkg-deb --field "${DEBS[0]}" Version)" ] ||
    fail "$package is not the version just built"
  dpkg -L "$package" >"$SCRATCH/$package.files"
  grep -qx "/usr/share/doc/$package/copyright" "$SCRATCH/$package.files" ||
    fail "$package has no /usr/share/doc/$package/copyright"
done
grep -qx /usr/share/inlay/manifest.txt "$SCRATCH/inlay-data.files" || fail "inlay-data does not hold the pack"
[ ! -e "/usr/share/applications/$OLD_APP_ID.desktop" ] || fail "0.1.0's menu entry is left"
cat "$SCRATCH"/*.files >"$SCRATCH/package-files"
echo "installed: $(wc -l <"$SCRATCH/package-files") paths"

echo "== lintian --pedantic"
# lintian warns once that it runs as root; its findings go to standard output.
lintian --pedantic -I --fail-on error,warning "${DEBS[@]}" 2>/dev/null | tee "$SCRATCH/lintian" ||
  fail "lintian found errors or warnings"
! grep -q ' hardening-' "$SCRATCH/lintian" || fail "the program misses a hardening flag"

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
# Every issue but the screenshots the metadata does not have yet.
# Every issue is a line "E|W|I|P: id:line: tag ..."; the status says it failed for any of them.
appstreamcli validate --pedantic --no-net --no-color "/usr/share/metainfo/$APP_ID.metainfo.xml" \
  >"$SCRATCH/appstream" 2>&1 || true
cat "$SCRATCH/appstream"
grep -q 'Validation' "$SCRATCH/appstream" || fail "appstreamcli did not validate the metadata"
issues="$(grep -E '^[EWIP]: ' "$SCRATCH/appstream" | grep -v 'screenshot' || true)"
[ -z "$issues" ] || fail "the metadata has issues: $issues"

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

echo "== removing the packages"
$SUDO apt-get purge -y -qq "${PACKAGES[@]}" >/dev/null
left=0
while IFS= read -r path; do
  [ -e "$path" ] || continue
  # Shared folders such as /usr/games stay, owned by other packages.
  if [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  echo "left behind: $path" >&2
  left=$((left + 1))
done <"$SCRATCH/package-files"
[ "$left" -eq 0 ] || fail "$left of the packages' paths are still on disk"
echo "removed: none of their $(wc -l <"$SCRATCH/package-files") paths is left"
echo "package check passed"
