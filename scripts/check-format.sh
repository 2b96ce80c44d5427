#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format
# says; lists the files that are not and fails. With --fix it formats them.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

CLANG_FORMAT="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$CLANG_FORMAT" ]; then
  source "$ROOT/scripts/install-packages.sh"
  install_packages clang-format
  CLANG_FORMAT="$(command -v clang-format || command -v clang-format-14)"
fi

mapfile -t FILES < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$CLANG_FORMAT" -i "${FILES[@]}"
  echo "Formatted ${#FILES[@]} files"
  exit 0
fi

unformatted=()
for f in "${FILES[@]}"; do
  "$CLANG_FORMAT" "$f" | cmp -s - "$f" || unformatted+=("$f")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  echo "error: ${#unformatted[@]} of ${#FILES[@]} files differ from .clang-format; run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "All ${#FILES[@]} files formatted"
