#!/usr/bin/env bash
# The header count on small planted builds: make's dependency files (a header
# seen through the source tree and through a layer's include folder, a phony
# rule, same-named headers elsewhere, a test's object)
# and ninja's log (read through a stand-in ninja). Usage: tests/header_deps_test.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COUNT="$ROOT/scripts/header-deps.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() {  # expect WANTED OUTPUT
  grep -qxF "$1" <<<"$2" || fail "wanted '$1' in: $2"
}

MAKE="$WORK/make"
mkdir -p "$MAKE/CMakeFiles/inlay_ui.dir/src/ui" "$MAKE/CMakeFiles/inlay_platform.dir/src/platform" \
  "$MAKE/CMakeFiles/inlay_tests.dir/tests"
cat >"$MAKE/CMakeFiles/inlay_ui.dir/src/ui/Sound.cpp.o.d" <<'EOF'
CMakeFiles/inlay_ui.dir/src/ui/Sound.cpp.o: /tree/src/ui/Sound.cpp \
 /tree/build/layers/ui/platform/Audio.h /usr/include/c++/12/vector \
 /tree/build/layers/ui/platform/AudioFwd.h
EOF
cat >"$MAKE/CMakeFiles/inlay_platform.dir/src/platform/Mixer.cpp.o.d" <<'EOF'
CMakeFiles/inlay_platform.dir/src/platform/Mixer.cpp.o: /tree/src/platform/Mixer.cpp \
 /tree/src/platform/Audio.h /tree/src/platform/Preferences.h \
 /tree/build/layers/platform/platform/Audio.h
/tree/src/platform/Audio.h:
EOF
cat >"$MAKE/CMakeFiles/inlay_platform.dir/src/platform/Other.cpp.o.d" <<'EOF'
CMakeFiles/inlay_platform.dir/src/platform/Other.cpp.o: /tree/src/platform/Other.cpp \
 /usr/include/platform/Audio.h /tree/src/artgen/audio.h /tree/src/platform/AudioFwd.h
EOF
cat >"$MAKE/CMakeFiles/inlay_tests.dir/tests/audio_test.cpp.o.d" <<'EOF'
CMakeFiles/inlay_tests.dir/tests/audio_test.cpp.o: /tree/tests/audio_test.cpp \
 /tree/build/layers/app/platform/Audio.h
EOF

out="$(bash "$COUNT" --build "$MAKE" platform/Audio.h src/platform/Preferences.h platform/Ads.h)"
expect "platform/Audio.h: 2 objects" "$out"
expect "platform/Preferences.h: 1 object" "$out"
expect "platform/Ads.h: 0 objects" "$out"

out="$(bash "$COUNT" --build "$MAKE" --with-tests --list platform/Audio.h)"
expect "platform/Audio.h: 3 objects" "$out"
expect "  CMakeFiles/inlay_tests.dir/tests/audio_test.cpp.o" "$out"
expect "  CMakeFiles/inlay_ui.dir/src/ui/Sound.cpp.o" "$out"
[ "$(grep -c 'Mixer.cpp.o' <<<"$out")" -eq 1 ] || fail "an object was listed twice: $out"

bash "$COUNT" --build "$MAKE" --max 2 platform/Audio.h >/dev/null || fail "a count at the limit failed"
if out="$(bash "$COUNT" --build "$MAKE" --max 1 platform/AudioFwd.h platform/Audio.h 2>&1)"; then
  fail "a count over the limit passed"
fi
expect "error: 2 objects depend on platform/Audio.h, more than 1" "$out"
grep -q "depend on platform/AudioFwd.h" <<<"$out" || fail "only the header over the limit is an error: $out"

NINJA="$WORK/ninja-build"
mkdir -p "$NINJA" "$WORK/bin"
touch "$NINJA/.ninja_deps"
cat >"$WORK/bin/ninja" <<'EOF'
#!/bin/sh
cat <<'DEPS'
CMakeFiles/inlay_game.dir/src/game/Menu.cpp.o: #deps 2, deps mtime 1 (VALID)
    /tree/src/game/Menu.cpp
    /tree/build/layers/game/platform/Ads.h

CMakeFiles/inlay_game.dir/src/game/Help.cpp.o: #deps 1, deps mtime 1 (VALID)
    /tree/src/game/Help.cpp

DEPS
EOF
chmod +x "$WORK/bin/ninja"
out="$(PATH="$WORK/bin:$PATH" bash "$COUNT" --build "$NINJA" --list platform/Ads.h)"
expect "platform/Ads.h: 1 object" "$out"
expect "  CMakeFiles/inlay_game.dir/src/game/Menu.cpp.o" "$out"

mkdir -p "$WORK/empty"
if bash "$COUNT" --build "$WORK/empty" platform/Audio.h >/dev/null 2>&1; then
  fail "a build without dependency files gave a count"
fi

echo "header count tests passed"
