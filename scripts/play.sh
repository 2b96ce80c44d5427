#!/usr/bin/env bash
# Sets up, builds and starts Inlay. Extra arguments go to the game.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" "$ROOT/build"
exec "$ROOT/build/inlay" "$@"
