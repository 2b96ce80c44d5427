#!/usr/bin/env bash
# The layer check on small planted trees: a clean one passes; an upward
# include fails and is printed with its file and line; a folder with no place
# in the layers fails. Usage: tests/check_layers_test.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CHECK="$ROOT/scripts/check-layers.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

plant() {  # plant DIR: a tree whose includes all point down or sideways
  mkdir -p "$1/tiles" "$1/board" "$1/platform"
  printf '#include "tiles/TileBeh.h"\n#include "platform/Scene.h"\n#include <vector>\n' >"$1/board/Area.cpp"
  printf '#include "platform/Scene.h"\n' >"$1/tiles/TileBeh.h"
  printf '#include "platform/Log.h"\n' >"$1/platform/Scene.h"
}

plant "$WORK/clean"
bash "$CHECK" "$WORK/clean" >/dev/null || fail "a clean tree was refused"

plant "$WORK/upward"
printf '#include <memory>\n\n  #include "board/Area.h"\n' >>"$WORK/upward/tiles/TileBeh.h"
if out="$(bash "$CHECK" "$WORK/upward" 2>&1)"; then fail "an upward include passed"; fi
grep -qF 'upward include (tiles -> board): src/tiles/TileBeh.h:4:  #include "board/Area.h"' <<<"$out" ||
  fail "the upward include was not printed with its line: $out"
[ "$(grep -c 'upward include' <<<"$out")" -eq 1 ] || fail "more than the planted include was reported: $out"

plant "$WORK/unknown"
mkdir -p "$WORK/unknown/misc"
if out="$(bash "$CHECK" "$WORK/unknown" 2>&1)"; then fail "a folder outside the layers passed"; fi
grep -q "src/misc: a folder with no place in the layers" <<<"$out" || fail "the unknown folder was not named: $out"

echo "layer check tests passed"
