#!/usr/bin/env bash
# The documents' path check on a small planted repository: every way a
# document names a real path, and every kind of word that is no repository
# path, pass; each planted wrong path fails and is printed with its file and
# line, and nothing else is. Usage: tests/check_doc_paths_test.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CHECK="$ROOT/scripts/check-doc-paths.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

plant() {  # plant DIR: a repository whose documents name only what it holds
  mkdir -p "$1/src/board" "$1/scripts" "$1/docs"
  touch "$1/src/board/Area.cpp" "$1/src/board/Area.h" "$1/scripts/run.sh"
  cat >"$1/docs/notes.md" <<'DOC'
# Notes
The area (`board/Area.cpp`, `src/board/Area.h`, the module `board/Area`) lives in `board/`;
see src/board/Area.cpp, (board/Area.cpp), `board/Area.cpp:7` and the scripts `scripts/*.sh`.
Run `bash ./scripts/run.sh --out build/x.png` or `bash scripts/run.sh`.
Not ours: `build-web/site/`, `~/.local/share/x`, `$XDG_DATA_HOME/x`, `<build>/assets`,
`DIR/share/x`, `/usr/share/x`, http://example.org/a/b.html, `OTHER=some/where`.
Words with a slash that are no path: DRI2/DRI3, 1/1.25, and/or, `A` / `B`.
DOC
  printf '# Planted\n\nStart with `bash scripts/run.sh`; read [the notes](docs/notes.md).\n' >"$1/README.md"
}

plant "$WORK/clean"
out="$(bash "$CHECK" "$WORK/clean" 2>&1)" || fail "a clean repository was refused: $out"

# file|line appended|what the check must print
cases=(
  "docs/notes.md|The gone file \`board/Gone.cpp\`.|docs/notes.md:8: no such path: board/Gone.cpp"
  "docs/notes.md|See scripts/gone.sh, in plain text.|docs/notes.md:8: no such path: scripts/gone.sh"
  "docs/notes.md|A module gone: src/board/Gone.|docs/notes.md:8: no such path: src/board/Gone"
  "docs/notes.md|At a line: \`board/Gone.cpp:12\`.|docs/notes.md:8: no such path: board/Gone.cpp"
  "docs/notes.md|A folder gone: \`tools/gone/\`.|docs/notes.md:8: no such path: tools/gone/"
  "docs/notes.md|A glob of nothing: \`scripts/*.py\`.|docs/notes.md:8: no such path: scripts/*.py"
  "README.md|Then \`bash scripts/gone.sh\`.|README.md:4: no such path: scripts/gone.sh"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file text expected <<<"$c"
  rm -rf "$WORK/wrong"
  plant "$WORK/wrong"
  printf '%s\n' "$text" >>"$WORK/wrong/$file"
  if out="$(bash "$CHECK" "$WORK/wrong" 2>/dev/null)"; then fail "a wrong path passed: $text"; fi
  [ "$out" = "$expected" ] || fail "for '$text' the check printed '$out', not '$expected'"
done

echo "document path check tests passed"
