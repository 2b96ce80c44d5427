#!/usr/bin/env bash
# Counts the objects of a build that depend on a header, from the compiler's
# dependency files (make's *.o.d, or ninja's log through `ninja -t deps`):
# how many objects a change to that header rebuilds. The tests' objects are
# left out unless --with-tests is given.
#
# Usage: scripts/header-deps.sh [--build DIR] [--list] [--max N] [--with-tests] HEADER...
#   HEADER     a header's path under src/, e.g. platform/Audio.h
#   --build    the build folder (default: the repository's build/)
#   --list     print the depending objects under each count
#   --max N    fail when a header has more than N depending objects
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
LIST=0
MAX=""
WITH_TESTS=0
HEADERS=()
usage() { sed -n '2,12s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD="${2:?--build needs a folder}"; shift 2 ;;
    --list) LIST=1; shift ;;
    --max) MAX="${2:?--max needs a number}"; shift 2 ;;
    --with-tests) WITH_TESTS=1; shift ;;
    -h | --help) usage ;;
    -*) echo "error: unknown option $1" >&2; usage ;;
    *) HEADERS+=("${1#src/}"); shift ;;
  esac
done
[ "${#HEADERS[@]}" -gt 0 ] || usage
[ -z "$MAX" ] || [[ "$MAX" =~ ^[0-9]+$ ]] || { echo "error: --max takes a whole number, not '$MAX'" >&2; exit 2; }
[ -d "$BUILD" ] || { echo "error: no build folder at $BUILD" >&2; exit 2; }
BUILD="$(cd "$BUILD" && pwd)"
if [ -f "$BUILD/.ninja_deps" ] && ! command -v ninja >/dev/null; then
  echo "error: $BUILD is a ninja build; reading its dependencies needs ninja" >&2
  exit 2
fi

# Every object with its dependencies, one "object<TAB>dependency" line each.
# A make dependency file lies beside its object. Every word in it is listed:
# its rule's target, line continuations and the phony rules of -MP never end
# like a header's path.
object_deps() {
  if [ -f "$BUILD/.ninja_deps" ]; then
    ninja -C "$BUILD" -t deps | awk '
      /^[^ \t].*: #deps/ { object = substr($0, 1, index($0, ": #deps") - 1); next }
      /^[ \t]+[^ \t]/ { sub(/^[ \t]+/, ""); print object "\t" $0 }' || return 1
  fi
  find "$BUILD" -name '*.o.d' -type f -print0 | xargs -0 -r awk -v build="$BUILD/" '
    FNR == 1 { object = substr(FILENAME, length(build) + 1); sub(/\.d$/, "", object) }
    { for (i = 1; i <= NF; i++) print object "\t" $i }'
}

DEPS="$(object_deps)"
[ -n "$DEPS" ] || { echo "error: no dependency files in $BUILD (build it first)" >&2; exit 2; }

status=0
for header in "${HEADERS[@]}"; do
  # A header is seen through the source tree (src/HEADER) and through the
  # build's per-layer include folders (<build>/layers/<layer>/HEADER).
  objects="$(awk -F '\t' -v h="$header" -v tests="$WITH_TESTS" '
    # The path up to the header, when the path ends with "/" and the header.
    function before(path,   at) {
      at = length(path) - length(h)
      return at > 0 && substr(path, at) == "/" h ? substr(path, 1, at - 1) : "-"
    }
    tests == 0 && $1 ~ /(^|\/)tests\// { next }
    { p = before($2) }
    p ~ /(^|\/)src$/ || p ~ /\/layers\/[^\/]+$/ { print $1 }' <<<"$DEPS" | sort -u)"
  count=0
  [ -z "$objects" ] || count="$(wc -l <<<"$objects")"
  if [ "$count" -eq 1 ]; then echo "$header: 1 object"; else echo "$header: $count objects"; fi
  [ "$LIST" -eq 0 ] || [ -z "$objects" ] || sed 's/^/  /' <<<"$objects"
  if [ -n "$MAX" ] && [ "$count" -gt "$MAX" ]; then
    echo "error: $count objects depend on $header, more than $MAX" >&2
    status=1
  fi
done
exit "$status"
