#!/usr/bin/env bash
# Holds the README's deterministic figures and the difficulty report to a
# fresh run of scripts/readme-figures.sh, and fails on any difference.
#
# In the README a figure stands between two markers that a reader does not
# see, named as readme-figures.sh names it:
#   <!-- figure:soak -->15 games (14 ended), ...<!-- /figure -->
# Every marked figure must read exactly as the fresh run words it (runs of
# spaces and line breaks count as one space), every figure the run prints
# must be quoted at least once, and tools/difficulty/difficulty.md and
# difficulty.png must equal the fresh report byte for byte.
#
# Usage: scripts/check-readme-figures.sh [--update] [BUILD_DIR]
#   --update writes the fresh figures into the README and the fresh report
#   into tools/difficulty/ instead of failing (only after a run with no failure).
# For tests, the fresh run and the checked files can be given instead:
#   --fresh FIGURES_FILE REPORT_DIR   --readme FILE   --report DIR
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
UPDATE=0
FIGURES=""
FRESH_REPORT=""
README="$ROOT/README.md"
REPORT="$ROOT/tools/difficulty"
while [ $# -gt 0 ]; do
  case "$1" in
    --update) UPDATE=1; shift ;;
    --fresh) FIGURES="${2:?}"; FRESH_REPORT="${3:?--fresh needs a figures file and a report folder}"; shift 3 ;;
    --readme) README="${2:?}"; shift 2 ;;
    --report) REPORT="${2:?}"; shift 2 ;;
    -*) echo "error: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

measured=0
if [ -z "$FIGURES" ]; then
  FIGURES="$WORK/figures"
  FRESH_REPORT="$WORK/report"
  bash "$ROOT/scripts/readme-figures.sh" --report-dir "$FRESH_REPORT" "$@" >"$FIGURES" || measured=1
fi

declare -A fresh quoted
while IFS= read -r line; do
  [[ "$line" =~ ^([a-z0-9-]+):\ (.*)$ ]] && fresh["${BASH_REMATCH[1]}"]="${BASH_REMATCH[2]}"
done <"$FIGURES"

if [ "$UPDATE" -eq 1 ]; then
  if [ "$measured" -ne 0 ]; then
    echo "error: a measurement failed, so nothing was updated:" >&2
    cat "$FIGURES" >&2
    exit 1
  fi
  FIGURES="$FIGURES" perl -0777 -i -pe '
    BEGIN { local $/ = "\n"; open my $f, "<", $ENV{FIGURES} or die; while (<$f>) { chomp; $v{$1} = $2 if /^([a-z0-9-]+): (.*)$/ } }
    s{(<!-- figure:([a-z0-9-]+) -->)(.*?)(<!-- /figure -->)}{exists $v{$2} ? "$1$v{$2}$4" : "$1$3$4"}gse' "$README"
  cp "$FRESH_REPORT/difficulty.md" "$FRESH_REPORT/difficulty.png" "$REPORT/"
  echo "Updated $README and $REPORT/difficulty.{md,png} from a fresh run"
fi

problems=0
problem() { echo "MISMATCH: $*" >&2; problems=$((problems + 1)); }

while IFS=$'\t' read -r name text; do
  quoted["$name"]=1
  if [ -z "${fresh[$name]+set}" ]; then
    problem "the README quotes a figure '$name' that the fresh run did not print"
  elif [ "$text" != "${fresh[$name]}" ]; then
    problem "figure '$name'"$'\n'"  README:    $text"$'\n'"  fresh run: ${fresh[$name]}"
  fi
done < <(perl -0777 -ne '
  while (m{<!-- figure:([a-z0-9-]+) -->(.*?)<!-- /figure -->}gs) {
    my ($name, $text) = ($1, $2); $text =~ s/\s+/ /g; $text =~ s/^ | $//g; print "$name\t$text\n";
  }' "$README")

for name in "${!fresh[@]}"; do
  [ -n "${quoted[$name]+set}" ] || problem "the fresh run's figure '$name' is quoted nowhere in the README: ${fresh[$name]}"
done

for file in difficulty.md difficulty.png; do
  if [ ! -f "$FRESH_REPORT/$file" ]; then
    problem "the fresh run wrote no $file"
  elif ! cmp -s "$REPORT/$file" "$FRESH_REPORT/$file"; then
    problem "$REPORT/$file differs from a fresh run (bash scripts/difficulty.sh regenerates it)"
    [ "$file" = difficulty.md ] && diff -u "$REPORT/$file" "$FRESH_REPORT/$file" | head -n 30 >&2
  fi
done

if [ "$problems" -gt 0 ] || [ "$measured" -ne 0 ]; then
  echo "error: $problems of the README's figures and report differ from a fresh run$([ "$measured" -eq 0 ] || echo ', and a measurement failed');" \
    "scripts/check-readme-figures.sh --update takes the fresh ones" >&2
  exit 1
fi
echo "The README's figures ($(printf '%s\n' "${!fresh[@]}" | sort | paste -sd, | sed 's/,/, /g')) and the difficulty report agree with a fresh run"
