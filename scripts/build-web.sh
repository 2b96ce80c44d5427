#!/usr/bin/env bash
# Builds Inlay for phone browsers into build-web/: the page with its service
# worker, web app manifest and icons, and the build's files in app-<hash>/,
# servable by any static web server (scripts/serve-web.sh serves it locally).
# Installs what it needs from Debian (with sudo when not root): emscripten for
# the browser build, the compiler, libstb-dev, zlib1g-dev and fonts-dejavu-core
# for the native art generator that makes the pack and the icons first, and
# webp, whose cwebp stores the pictures for the browser.
# Usage: [JOBS=N] scripts/build-web.sh [OUTPUT_DIR]   (JOBS: parallel build jobs, every core by default)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$(mkdir -p "${1:-$ROOT/build-web}" && cd "${1:-$ROOT/build-web}" && pwd)"
WORK="$ROOT/build-web-work"  # build trees, kept apart from what is served
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

PACKAGES=(emscripten build-essential cmake ninja-build libstb-dev zlib1g-dev fonts-dejavu-core webp python3)
source "$ROOT/scripts/install-packages.sh"
install_packages "${PACKAGES[@]}"
# Debian's emscripten finds its JavaScript dependencies here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# 1. The art pack and the icons, made natively by the art generator alone.
NATIVE_SRC="$WORK/artgen-project"
mkdir -p "$NATIVE_SRC"
cat > "$NATIVE_SRC/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(InlayArtgen LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 20)
add_subdirectory("$ROOT/tools/artgen" artgen)
CMAKE
cmake -S "$NATIVE_SRC" -B "$WORK/native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DINLAY_ASSETS_DIR="$WORK/assets" >/dev/null
cmake --build "$WORK/native" --target artgen_pack artgen_web_icons -j "$JOBS"
mkdir -p "$WORK/icons"
"$WORK/native/artgen/artgen_web_icons" "$WORK/icons"

# 2. The browser build.
emcmake cmake -S "$ROOT" -B "$WORK/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DINLAY_WEB_PACK_DIR="$WORK/assets" -DINLAY_WEB_ICONS_DIR="$WORK/icons" -DINLAY_WEB_OUTPUT_DIR="$OUT" >/dev/null
cmake --build "$WORK/web" --target inlay_web_site -j "$JOBS"

# 3. What a phone downloads, compressed as a server would send it (the
# pictures are WebP already and go as they are).
total=0
printf '%-36s %10s %10s\n' file bytes gzip
while IFS= read -r f; do
  raw=$(stat -c %s "$OUT/$f")
  case "$f" in *.bin|*.png|*.ico) gz=$raw ;; *) gz=$(gzip -9 -c "$OUT/$f" | wc -c) ;; esac
  total=$((total + gz))
  printf '%-36s %10d %10d\n' "$f" "$raw" "$gz"
done < <(cd "$OUT" && find . -type f ! -name '*.tmp' -printf '%P\n' | sort)
limit=$((1536 * 1024))
awk -v t="$total" -v l="$limit" 'BEGIN { printf "Total transfer (gzip): %d bytes (%.2f MB); target at most 1.5 MB: %s\n", t, t / 1048576, (t <= l ? "met" : "MISSED") }'
echo "Built $OUT"
