#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh) and runs the browser test in Debian's
# Chromium through playwright-core. Installs what it needs: chromium and, if
# missing, node and npm (Debian, with sudo when not root), and the pinned
# playwright-core (npm). INLAY_WEB_DIR=DIR tests an already built page instead.
# Screenshots land in web/test/screenshots (or INLAY_SCREENSHOT_DIR).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"

need=()
command -v chromium >/dev/null 2>&1 || need+=(chromium)
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)
if [ "${#need[@]}" -gt 0 ]; then
  echo "Installing missing packages: ${need[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "error: install ${need[*]} (apt-get) first" >&2; exit 1; }
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${need[@]}"
fi

if [ -z "${INLAY_WEB_DIR:-}" ]; then
  bash "$ROOT/scripts/build-web.sh" "$ROOT/build-web"
  export INLAY_WEB_DIR="$ROOT/build-web"
fi

cd "$HERE"
npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 browser.test.mjs
