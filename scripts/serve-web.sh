#!/usr/bin/env bash
# Serves the browser build (build-web/, made by scripts/build-web.sh) on this
# machine for playing in a browser: http://localhost:PORT/ (default 8000).
# localhost counts as a secure origin, so the service worker and the screen
# wake lock work as on a real host; a phone on the same network can reach
# it at this machine's address, without them.
# Usage: scripts/serve-web.sh [PORT] [DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PORT="${1:-8000}"
DIR="${2:-$ROOT/build-web}"
if [ ! -f "$DIR/index.html" ]; then
  echo "error: no built page in $DIR: run bash scripts/build-web.sh first" >&2
  exit 1
fi
command -v python3 >/dev/null 2>&1 || { echo "error: python3 is needed (apt-get install python3)" >&2; exit 1; }
echo "Serving $DIR at http://localhost:$PORT/ (Ctrl+C stops)"
exec python3 - "$PORT" "$DIR" <<'PY'
import functools, http.server, sys
port, root = int(sys.argv[1]), sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}
http.server.ThreadingHTTPServer(("", port), functools.partial(Handler, directory=root)).serve_forever()
PY
