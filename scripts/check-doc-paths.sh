#!/usr/bin/env bash
# The documents' path check: every repository path that docs/*.md and
# README.md name must exist, at the top of the repository or under src/
# (`board/BoardAreaRemoval.cpp` stands for src/board/...). Prints each one
# that does not as file:line: path, and fails if there is one.
#
# A path is a word with a '/' that is written as code (`...`), has a file
# extension, or starts with a folder of the repository or of src/. A path
# without an extension may name a module or a program by its sources
# (`platform/DrawChange`, `bench/rest_report`), and a path may be a glob
# (`bench/*_bench`). Not the repository's, and so not checked: build folders
# (build*/), the home folder (~), $VARIABLES, <placeholders>, CAPITAL
# placeholders (DIR/...), absolute paths, addresses (scheme://) and
# assignments (NAME=value, --option=value).
#
# Usage: scripts/check-doc-paths.sh [ROOT]   (default: this repository)
set -euo pipefail
ROOT="$(cd "${1:-"$(dirname "${BASH_SOURCE[0]}")/.."}" && pwd)"

# Every candidate word of a document as "line<TAB>code<TAB>word", code 1
# when the word stands between backquotes.
words() {
  awk '{
    n = split($0, parts, "`")
    for (i = 1; i <= n; i++) {
      m = split(parts[i], w, /[][ \t(),;"|#]+/)
      for (j = 1; j <= m; j++) if (index(w[j], "/")) printf "%d\t%d\t%s\n", NR, i % 2 == 0, w[j]
    }
  }' "$1"
}

# The word without the punctuation around it and a ":line" after it.
tidy() {
  local w="$1"
  w="${w#\'}"
  w="${w#./}"
  while [[ "$w" =~ [.:!?\'*]$ && ! "$w" =~ /\*$ ]]; do w="${w%?}"; done
  [[ "$w" =~ ^(.*):[0-9]+(-[0-9]+)?$ ]] && w="${BASH_REMATCH[1]}"
  printf '%s' "$w"
}

is_placeholder() {
  local w="$1" part
  case "$w" in
    build* | \~* | *'$'* | *'<'* | *'>'* | /* | *://* | *=*) return 0 ;;
  esac
  IFS=/ read -ra parts <<<"$w"
  for part in "${parts[@]}"; do [[ "$part" =~ ^[A-Z][A-Z0-9_]*$ ]] && return 0; done
  return 1
}

is_path() {
  local w="$1" code="$2" first="${1%%/*}"
  [ "$code" = 1 ] && return 0
  [[ "$w" =~ \.[A-Za-z][A-Za-z0-9]*$ ]] && return 0
  [ -n "$first" ] && { [ -d "$ROOT/$first" ] || [ -d "$ROOT/src/$first" ]; }
}

# Bash takes a word without wildcards for a match of itself when it ends in
# '/', so only globs are matched.
matches() {
  if [[ "$1" == *[*?]* ]]; then compgen -G "$1" >/dev/null; else [ -e "$1" ]; fi
}

exists() {
  local w="$1" base
  for base in "$ROOT" "$ROOT/src"; do
    matches "$base/$w" && return 0
    # A module or a program named by its sources.
    [[ "$w" != */ && "${w##*/}" != *.* ]] && compgen -G "$base/$w.*" >/dev/null && return 0
  done
  return 1
}

status=0
checked=0
for doc in "$ROOT"/docs/*.md "$ROOT/README.md"; do
  [ -f "$doc" ] || continue
  while IFS=$'\t' read -r line code word; do
    word="$(tidy "$word")"
    [[ "$word" == */* ]] || continue
    is_placeholder "$word" && continue
    is_path "$word" "$code" || continue
    checked=$((checked + 1))
    if ! exists "$word"; then
      echo "${doc#"$ROOT/"}:$line: no such path: $word"
      status=1
    fi
  done < <(words "$doc")
done

if [ "$status" -ne 0 ]; then
  echo "error: a document names a path that is not in the repository (resolved against the top and src/)" >&2
  exit 1
fi
echo "Document paths hold: $checked checked"
