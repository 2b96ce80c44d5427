#!/usr/bin/env bash
# Builds Inlay for phone browsers into build-web/: index.html, page.js,
# page.css, inlay.js, inlay.wasm and inlay.data, servable by any static web server, e.g.
#   bash scripts/build-web.sh && python3 -m http.server -d build-web 8000
# Installs what it needs from Debian (with sudo when not root): emscripten for
# the browser build, and the compiler, libstb-dev and fonts-dejavu-core for
# the native art generator that makes the picture pack first, and fonttools,
# which cuts the font down to the glyphs the browser draws with.
# Usage: scripts/build-web.sh [OUTPUT_DIR]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$(mkdir -p "${1:-$ROOT/build-web}" && cd "${1:-$ROOT/build-web}" && pwd)"
WORK="$ROOT/build-web-work"  # build trees, kept apart from what is served
JOBS="$(nproc 2>/dev/null || echo 2)"

PACKAGES=(emscripten build-essential cmake ninja-build libstb-dev fonts-dejavu-core fonttools)
source "$ROOT/scripts/install-packages.sh"
install_packages "${PACKAGES[@]}"
# Debian's emscripten finds its JavaScript dependencies here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# 1. The art pack, made natively by the art generator alone.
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
cmake --build "$WORK/native" --target artgen_pack -j "$JOBS"

# 2. The browser build.
emcmake cmake -S "$ROOT" -B "$WORK/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DINLAY_WEB_PACK_DIR="$WORK/assets" -DINLAY_WEB_OUTPUT_DIR="$OUT" >/dev/null
cmake --build "$WORK/web" --target inlay_web_app -j "$JOBS"

# 3. What a phone downloads, compressed as a server would send it.
total=0
printf '%-12s %10s %10s\n' file bytes gzip
for f in index.html page.js page.css inlay.js inlay.wasm inlay.data; do
  raw=$(stat -c %s "$OUT/$f")
  gz=$(gzip -9 -c "$OUT/$f" | wc -c)
  total=$((total + gz))
  printf '%-12s %10d %10d\n' "$f" "$raw" "$gz"
done
limit=$((1536 * 1024))
awk -v t="$total" -v l="$limit" 'BEGIN { printf "Total transfer (gzip): %d bytes (%.2f MB); target under 1.5 MB: %s\n", t, t / 1048576, (t < l ? "met" : "MISSED") }'
echo "Built $OUT"
