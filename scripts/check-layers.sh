#!/usr/bin/env bash
# The layer check: every folder of src/ includes only itself and the folders
# below it in LAYERS (the picture in docs/architecture.md). Prints each
# include that points upward, as file:line: text, and fails if there is one.
# Usage: scripts/check-layers.sh [SRC_DIR]   (default: the repository's src/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SRC="${1:-$ROOT/src}"

# From the top down.
LAYERS=(app content game play levels board tiles effects ui config sprites grid platform artgen)

declare -A RANK
for i in "${!LAYERS[@]}"; do RANK[${LAYERS[$i]}]=$i; done

status=0
for folder in "$SRC"/*/; do
  folder="$(basename "$folder")"
  if [ -z "${RANK[$folder]+set}" ]; then
    echo "src/$folder: a folder with no place in the layers; give it one in scripts/check-layers.sh and docs/architecture.md"
    status=1
    continue
  fi
  # file:line:#include "other/..."
  while IFS= read -r hit; do
    text="${hit#*:*:}"
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")"
    [ -n "${RANK[$target]+set}" ] || continue
    if [ "${RANK[$target]}" -lt "${RANK[$folder]}" ]; then
      echo "upward include ($folder -> $target): src/${hit#"$SRC/"}"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' --include='*.h' --include='*.cpp' "$SRC/$folder" || true)
done

if [ "$status" -ne 0 ]; then
  echo "error: the layers run ${LAYERS[*]} from the top; a folder includes only itself and folders below it" >&2
  exit 1
fi
echo "Layers hold: ${LAYERS[*]}"
