#!/usr/bin/env bash
# The README's picture: the menu, level 22 in play and level 3 just won, each
# drawn by the game's own --screenshot (headless, seeded, a scratch preference
# file) and set side by side into docs/screenshots.png.
# Usage: scripts/montage.sh [BUILD_DIR] [OUTPUT_PNG]
# Installs ImageMagick (Debian imagemagick) when its montage is missing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
OUT="${2:-$ROOT/docs/screenshots.png}"
INLAY="$BUILD_DIR/inlay"
[ -x "$INLAY" ] || { echo "error: no game at $INLAY: build it first (bash scripts/play.sh --headless --frames 1)" >&2; exit 1; }
if ! command -v montage >/dev/null 2>&1; then
  source "$ROOT/scripts/install-packages.sh"
  install_packages imagemagick
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

shot() {  # shot NAME FRAMES [game options]: the last of FRAMES frames as NAME.png
  local name="$1" frames="$2"
  shift 2
  "$INLAY" --headless --seed 1 --size 540x960 --prefs "$WORK/$name.prefs" --frames "$frames" \
    --screenshot "$WORK/$name.png" "$@" >/dev/null
}

# The frame a trace line first appears on, for a run with the given options.
frame_of() {
  local pattern="$1"
  shift
  "$INLAY" --headless --seed 1 --size 540x960 --prefs "$WORK/probe.prefs" --trace "$@" >"$WORK/probe.trace"
  grep -m1 -F -- "$pattern" "$WORK/probe.trace" | sed -E 's/^frame=([0-9]+) .*/\1/'
}

shot menu 90
shot level 900 --start level:22 --autoplay=0.6
# A second and a half into level 3's result screen: the emblem under its shower of stars.
won="$(frame_of 'to=ResultScreen' --start level:3 --autoplay=0.4 --frames 3000 || true)"
[ -n "$won" ] || { echo "error: level 3 reached no result screen" >&2; exit 1; }
shot won "$((won + 90))" --start level:3 --autoplay=0.4

mkdir -p "$(dirname "$OUT")"
montage "$WORK/menu.png" "$WORK/level.png" "$WORK/won.png" -resize 50% -tile 3x1 -geometry +8+8 \
  -background '#0d2a3a' -alpha remove -alpha off -depth 8 -strip -define png:compression-level=9 "$OUT"
echo "Wrote $OUT"
