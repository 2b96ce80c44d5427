#!/usr/bin/env bash
# The README figures check on a small planted README and report: figures that
# match pass (also when the README wraps one over lines); a figure changed by
# hand, a figure the run printed that the README leaves out, a figure the run
# did not print, and a changed report each fail and are named; --update
# takes the fresh figures and report and touches nothing else.
# Usage: tests/check_readme_figures_test.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CHECK="$ROOT/scripts/check-readme-figures.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$WORK/figures" <<'EOF'
soak: 15 games (14 ended), 7118 tiles, at most 280 live objects
web-download: 1.26 MB
EOF
mkdir -p "$WORK/fresh"
printf '# Difficulty\n\n| 1 | 100 %% |\n' >"$WORK/fresh/difficulty.md"
printf 'PNG one' >"$WORK/fresh/difficulty.png"

plant() {  # plant DIR: a README and a report that match the fresh run
  mkdir -p "$1/report"
  cat >"$1/README.md" <<'EOF'
# Game

The soak: <!-- figure:soak -->15 games (14 ended), 7118
tiles, at most 280 live objects<!-- /figure -->; RSS 34 MiB.
A phone downloads <!-- figure:web-download -->1.26 MB<!-- /figure --> (gzip);
once more: <!-- figure:web-download -->1.26 MB<!-- /figure -->.
EOF
  cp "$WORK/fresh/difficulty.md" "$WORK/fresh/difficulty.png" "$1/report/"
}

check() {  # check DIR [options]: the check's output; its exit status
  local dir="$1"
  shift
  bash "$CHECK" --fresh "$WORK/figures" "$WORK/fresh" --readme "$dir/README.md" --report "$dir/report" "$@" 2>&1
}

plant "$WORK/clean"
out="$(check "$WORK/clean")" || fail "a matching README was refused: $out"

# Each case, one per line: a name, a change to a planted tree, what the failure
# must say (separated by tabs).
while IFS=$'\t' read -r name change expected; do
  plant "$WORK/$name"
  (cd "$WORK/$name" && eval "$change")
  if out="$(check "$WORK/$name")"; then fail "$name: passed"; fi
  grep -qF "$expected" <<<"$out" || fail "$name: the failure does not say \"$expected\": $out"
  [ "$(grep -c '^MISMATCH' <<<"$out")" -eq 1 ] || fail "$name: more than the planted change was reported: $out"
done <<'CASES'
wrong figure	sed -i 's/7118/7119/' README.md	figure 'soak'
figure left out	sed -i -e '$d' -e 's/A phone downloads.*/A phone downloads little./' README.md	'web-download' is quoted nowhere
figure not measured	echo '<!-- figure:monkey -->209 runs<!-- /figure -->' >>README.md	figure 'monkey' that the fresh run did not print
changed report	echo '| 2 | 95 % |' >>report/difficulty.md	report/difficulty.md differs
changed plot	printf 'PNG two' >report/difficulty.png	report/difficulty.png differs
CASES

# The wrong figure's failure shows both wordings.
grep -qF "README:    15 games (14 ended), 7119 tiles" <<<"$(check "$WORK/wrong figure")" ||
  fail "the README's wording of the wrong figure is not shown"
grep -qF "fresh run: 15 games (14 ended), 7118 tiles" <<<"$(check "$WORK/wrong figure")" ||
  fail "the fresh wording of the wrong figure is not shown"

# --update mends the figure and the report, and changes nothing around them.
plant "$WORK/update"
sed -i 's/7118/7119/; s/RSS 34 MiB/RSS 35 MiB/' "$WORK/update/README.md"
echo changed >"$WORK/update/report/difficulty.md"
out="$(check "$WORK/update" --update)" || fail "--update left a difference: $out"
grep -q '7118' "$WORK/update/README.md" || fail "--update did not write the fresh figure"
grep -q 'RSS 35 MiB' "$WORK/update/README.md" || fail "--update changed text outside the figures"
cmp -s "$WORK/update/report/difficulty.md" "$WORK/fresh/difficulty.md" || fail "--update did not take the fresh report"

echo "README figures check tests passed"
