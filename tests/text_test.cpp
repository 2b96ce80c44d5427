// Sprite text: glyph lookup in both languages, layout and alignment, the
// running wave, layers and ownership; and the localised text table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "TestScene.h"
#include "pack/PackNames.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "ui/Text2DBeh.h"
#include "ui/TextFit.h"
#include "ui/TextManager.h"
#include "ui/Utf8.h"

namespace inlay {
namespace {

// Tolerance for world coordinates. Advances such as 0.32 have no exact binary form, so sums and
// products of them are compared with this slack, while values that should pass through untouched
// are compared exactly.
constexpr float kEps = 1e-4f;

// A glyph `widthPx` pixels wide at 100 pixels per unit, named for lookup checks.
SpritePtr Glyph(const std::string& name, int widthPx = 30) {
    // At 100 pixels per unit, 30 pixels give a glyph 0.3 units wide. The pivot in the middle makes
    // Position() the glyph's centre, which is why the first glyph of a left-aligned text is
    // expected at 0.15 and not at 0.
    auto texture = std::make_shared<Texture>(widthPx, 40);
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(widthPx), 40}, {0.5f, 0.5f}, 100.0f, name);
}

// Fixture that gives each test a full font, an empty glyph prefab and a fresh English text
// manager. The glyph sprites carry their character as their name, so a test can read back from the
// scene what was drawn.
class TextTest : public testing::SceneTest {
  protected:
    TextTest() {
        // A glyph for every character of the font, each named after its character.
        for (char32_t c : packnames::kGlyphCodes) font.push_back(Glyph(EncodeUtf8(c)));
        // The prefab brings an empty renderer, because the helpers below read the sprite, colour
        // and layer of a glyph through it without checking that it is there.
        glyphBase = MakePrefab("Glyph", [](GameObject& go) { go.renderer.emplace(); });
        SetLanguage(GameLanguage::English);
    }

    // Puts a new manager in place instead of changing the old one, so nothing carries over from
    // the language before. It sets lang directly and does not go through SwitchLanguage, whose job
    // includes writing to the preference store.
    void SetLanguage(GameLanguage lang) {
        GameConfig::textMng = std::make_shared<TextManager>();
        GameConfig::textMng->lang = lang;
    }

    // Creates a text object wired to the fixture's font and prefab. textRef is overwritten on each
    // call and names the latest text, so a test with two texts must keep the earlier one by its
    // pointer. A test that needs a different font edits `font` before calling this.
    Text2DBeh* MakeText(Vec3 pos = {}) {
        textRef = scene().CreateObject("Text");
        GameObject* go = scene().Get(textRef);
        go->SetPosition(pos);
        auto* t = go->AddComponent<Text2DBeh>();
        t->textSprites = font;
        t->digitBase = glyphBase;
        return t;
    }

    // The glyph names of each line, lines split where a glyph's height changes.
    std::vector<std::string> Lines(const Text2DBeh& t) {
        std::vector<std::string> lines;
        float y = 0.0f;
        for (ObjectRef ref : t.text) {
            const GameObject* g = scene().Get(ref);
            // The first glyph opens a line because the list is still empty; after that a glyph is
            // compared with the one just before it. Spaces have no object, so "BBB C" reads back
            // as "BBBC". The split relies on level lines and would break on a text with a running
            // wave.
            if (lines.empty() || std::fabs(g->Position().y - y) > kEps) lines.emplace_back();
            y = g->Position().y;
            lines.back() += g->renderer->sprite->name;
        }
        return lines;
    }

    // at() throws on a bad index, so a text with too few glyphs fails its test instead of reading
    // past the list.
    GameObject* GlyphAt(const Text2DBeh& t, size_t i) { return scene().Get(t.text.at(i)); }

    // Joins the sprite names in drawing-list order with commas. Spaces and skipped characters
    // leave no entry, so "AB C" gives "A,B,C".
    std::string GlyphNames(const Text2DBeh& t) {
        std::string names;
        for (ObjectRef ref : t.text) {
            if (!names.empty()) names += ",";
            names += scene().Get(ref)->renderer->sprite->name;
        }
        return names;
    }

    // Same order as packnames::kGlyphCodes, starting at code 33, so index 0 is '!' and index 1 the
    // double quote.
    std::vector<SpritePtr> font;
    PrefabRef glyphBase;
    ObjectRef textRef;
};

// One row of the layout table. The name becomes part of the test's name, and the shift is what the
// alignment does to the start of the line once the scale has been applied.
struct LayoutCase {
    const char* name;
    TextAlign align;
    float scale;
    float startShift;  // startPos.x - anchor.x
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "align " << static_cast<int>(c.align) << " scale " << c.scale;
}

class TextLayoutTest : public TextTest, public ::testing::WithParamInterface<LayoutCase> {};

// "AB C" with glyphs 0.3 wide: centres at 0.15, 0.47 and 0.89 from the start,
// width 1.06; everything scales with the text.
TEST_P(TextLayoutTest, PlacesGlyphsFromTheAlignedStart) {
    const LayoutCase& c = GetParam();
    Text2DBeh* t = MakeText();
    const Vec3 anchor(1.0f, 2.0f, 0.5f);
    const Color tint(0.2f, 0.4f, 0.6f, 0.8f);
    // A letter advances 0.32 (0.30 of glyph and a gap of 0.02) and a space 0.1, so the width is 3
    // * 0.32 + 0.1 = 1.06. The gap after the last letter counts: C itself ends at 1.04.
    EXPECT_NEAR(t->GetTextWidth("AB C", c.scale), 1.06f * c.scale, kEps);

    t->CreateText(anchor, "AB C", c.align, c.scale, tint);

    EXPECT_NEAR(t->startPos.x, anchor.x + c.startShift, kEps);
    EXPECT_EQ(t->startPos.y, anchor.y);
    // Four characters but three glyphs, as the space only moves the pen. This is an ASSERT because
    // the loop below indexes the glyphs.
    ASSERT_EQ(t->text.size(), 3u);
    EXPECT_EQ(GlyphNames(*t), "A,B,C");
    // The third centre is two letters and a space further on: 2 * 0.32 + 0.1 + 0.15 = 0.89.
    const float centres[] = {0.15f, 0.47f, 0.89f};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* g = GlyphAt(*t, i);
        EXPECT_NEAR(g->Position().x, t->startPos.x + centres[i] * c.scale, kEps) << i;
        EXPECT_NEAR(g->Position().y, anchor.y, kEps);
        EXPECT_NEAR(g->LossyScale().x, c.scale, kEps);
        EXPECT_NEAR(g->LossyScale().y, c.scale, kEps);
        EXPECT_EQ(g->renderer->color, tint);
        // The parent link is what makes the glyphs go when the text object is destroyed.
        EXPECT_EQ(g->Parent(), textRef);
    }
    // A space has no sprite, yet it must not be reported as a missing character.
    EXPECT_TRUE(log.All().empty());
}

// The shift is the share of the scaled width that lies left of the anchor: none for Left, half for
// Center, the whole for Right. Centring at scale 2 gives 1.06 * 2 / 2 = 1.06, the same shift as
// Right at scale 1.
INSTANTIATE_TEST_SUITE_P(Alignments, TextLayoutTest,
                         ::testing::Values(LayoutCase{"Left", TextAlign::Left, 1.0f, 0.0f},
                                           LayoutCase{"Centred", TextAlign::Center, 1.0f, -0.53f},
                                           LayoutCase{"Right", TextAlign::Right, 1.0f, -1.06f},
                                           LayoutCase{"CentredTwiceAsLarge", TextAlign::Center, 2.0f, -1.06f},
                                           LayoutCase{"LeftHalfSize", TextAlign::Left, 0.5f, 0.0f}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs the names to differ, so a new case must not use a spaced
                             // phrase like those in the FitCase table.
                             return std::string(info.param.name);
                         });

// Words 1.0, 2.0 and 1.5 wide at scale 1 with spaces of 0.1 (4.7 on one line).
struct FitCase {
    const char* name;
    // room is the width the text may take, where 0 stands for a width that is not known; scale is
    // the one asked for, before any shrinking.
    float room, scale;
    int maxLines;
    float wantScale;
    // Indices of the words that begin a new line. {2} puts the words 1.0 and 2.0 on the first line
    // and 1.5 on the second; an empty list means a single line.
    std::vector<size_t> wantBreaks;
};

TEST(TextFitTest, ShrinksALittleThenWrapsAtSpacesThenShrinksOnlyWhatCannotWrap) {
    const std::vector<float> words = {1.0f, 2.0f, 1.5f};
    // Shrinking is tried first: 4.23 / 4.7 = 0.9 is accepted, 3.9 / 4.7 = 0.83 is not. Breaking
    // before word 2 gives lines of 3.1 and 1.5, breaking before word 1 gives 1.0 and 3.6, so {2}
    // wins. At scale 2 a room of 4.0 holds 2.0 unscaled, less than 3.1, hence three lines. A room
    // of 1.6 cannot hold the word of 2.0 on any line, so the text shrinks to 1.6 / 2.0 = 0.8.
    const FitCase cases[] = {
        {"fits as it is", 5.0f, 1.0f, 3, 1.0f, {}},
        {"fits at 90 %", 4.23f, 1.0f, 3, 0.9f, {}},
        {"wraps at full size rather than shrink below 85 %", 3.9f, 1.0f, 3, 1.0f, {2}},
        {"the narrowest split of two lines", 3.2f, 1.0f, 3, 1.0f, {2}},
        {"three lines at scale 2", 4.0f, 2.0f, 3, 2.0f, {1, 2}},
        {"one line allowed: it shrinks", 2.35f, 1.0f, 1, 0.5f, {}},
        {"a word wider than the room shrinks the text", 1.6f, 1.0f, 3, 0.8f, {1, 2}},
        {"no room known fits anything", 0.0f, 1.5f, 3, 1.5f, {}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument from the left is the room and the fourth the wanted scale; 0.1 is the
        // space between words, which a line break drops.
        const TextFit::Lines got = TextFit::Fit(words, 0.1f, c.room, c.scale, c.maxLines);
        EXPECT_NEAR(got.scale, c.wantScale, 1e-4f);
        EXPECT_EQ(got.breaks, c.wantBreaks);
    }
    // An outline's reach counts on every line.
    EXPECT_EQ(TextFit::Fit(words, 0.1f, 4.7f, 1.0f, 3).breaks.size(), 0u);
    // The same room that just held the text exactly is now too small, since the reach adds 0.2 to
    // the line: 4.7 + 0.2 = 4.9. The result, about 0.96, is above 85 %, so the text shrinks and
    // does not wrap.
    EXPECT_NEAR(TextFit::Fit(words, 0.1f, 4.7f, 1.0f, 3, 0.2f).scale, 4.7f / 4.9f, 1e-5f);
    // Told not to shrink, a text that would fit at 90 % wraps instead; one line allowed, it still shrinks.
    const TextFit::Lines wrapped = TextFit::Fit(words, 0.1f, 4.23f, 1.0f, 3, 0.0f, 1.0f);
    // The last argument, 1.0, takes the place of the 85 % limit. A scale of 0.9 is then too small
    // to accept, so the text breaks before word 2 and keeps its size.
    EXPECT_NEAR(wrapped.scale, 1.0f, 1e-4f);
    EXPECT_EQ(wrapped.breaks, std::vector<size_t>{2});
    EXPECT_NEAR(TextFit::Fit(words, 0.1f, 2.35f, 1.0f, 1, 0.0f, 1.0f).scale, 0.5f, 1e-4f);
}

// Glyphs 0.3 wide: "AA BBB C" is 2.12 wide at scale 1, 0.32 a letter and 0.1 a space.
TEST_F(TextTest, ALongTextWrapsAtSpacesWithItsLinesAlignedAndFlowingFromTheAnchor) {
    struct Case {
        TextFlow flow;
        float firstY;  // the first line's baseline, for an anchor at y = 1
    };
    // Both lines are one step apart. Flowing down, the first line sits on the anchor; flowing up,
    // the second does, so the first is a whole step higher; centred, the two lie half a step above
    // and below it.
    const float step = TextFit::lineStep;
    for (const Case& c : {Case{TextFlow::Down, 1.0f}, Case{TextFlow::Up, 1.0f + step},
                          Case{TextFlow::Centre, 1.0f + 0.5f * step}}) {
        SCOPED_TRACE(static_cast<int>(c.flow));
        Text2DBeh* t = MakeText();
        // 1.7 / 2.12 is about 0.80, under the 85 % limit, so the text has to wrap. "AA" and "BBB
        // C" are 0.64 and 1.38 wide; "AA BBB" and "C" would be 1.70 and 0.32. The first split has
        // the smaller widest line.
        t->place = {.maxWidth = 1.7f, .maxLines = 3, .flow = c.flow};
        t->CreateText({0.5f, 1.0f, 0.0f}, "AA BBB C", TextAlign::Center, 1.0f, Color::White());
        // 85 % of 2.12 is still too wide; of the two splits, this one has the narrower widest line.
        EXPECT_EQ(Lines(*t), (std::vector<std::string>{"AA", "BBBC"}));
        EXPECT_EQ(t->GetLineCount(), 2);
        EXPECT_EQ(t->GetScale(), 1.0f);
        // The shown width is that of the widest line, here "BBB C": 4 * 0.32 + 0.1 = 1.38.
        EXPECT_NEAR(t->GetShownWidth(), 1.38f, kEps);
        EXPECT_NEAR(GlyphAt(*t, 0)->Position().y, c.firstY, kEps);
        EXPECT_NEAR(GlyphAt(*t, 2)->Position().y, c.firstY - step, kEps);
        // Each line centred on the anchor: "AA" from 0.5 - 0.32, "BBB C" from 0.5 - 0.69.
        EXPECT_NEAR(GlyphAt(*t, 0)->Position().x, 0.5f - 0.32f + 0.15f, kEps);
        // Glyph 2 is the first B, since the space between the words has no glyph. Its line starts
        // half of 1.38 left of the anchor.
        EXPECT_NEAR(GlyphAt(*t, 2)->Position().x, 0.5f - 0.69f + 0.15f, kEps);
        // The next round overwrites textRef, so the text is destroyed while the fixture still
        // names it.
        scene().Destroy(textRef);
    }
}

TEST_F(TextTest, OutlinesLieUnderTheirGlyphsAndGoWithThem) {
    Text2DBeh* t = MakeText();
    std::vector<SpritePtr> outlines;
    // Outline sprites follow the font's order, so that one index finds a glyph and its outline. At
    // 36 pixels against 30 they stick out by 3 pixels, or 0.03 units, on either side.
    for (char32_t c : packnames::kGlyphCodes) outlines.push_back(Glyph("o" + EncodeUtf8(c), 36));
    t->textOutlines = outlines;
    t->outlineColor = Color(0.1f, 0.1f, 0.2f, 1.0f);
    // The text's alpha of 0.5 multiplies the outline's own 1.0, which gives the 0.5 expected
    // below, while the outline keeps its own red, green and blue.
    t->CreateText({}, "AB", TextAlign::Left, 1.0f, Color(1.0f, 1.0f, 1.0f, 0.5f));
    ASSERT_EQ(t->GetOutlines().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const GameObject* glyph = GlyphAt(*t, i);
        const GameObject* outline = scene().Get(t->GetOutlines()[i]);
        EXPECT_EQ(outline->Position(), glyph->Position());
        // Compared with the first glyph and not with its own: the outline of B must also come
        // before A, or it would cover the edge of A.
        EXPECT_LT(outline->Serial(), GlyphAt(*t, 0)->Serial()) << "every outline is drawn before the glyphs";
        EXPECT_EQ(outline->renderer->color, Color(0.1f, 0.1f, 0.2f, 0.5f)) << "fades with its text";
    }
    // The outline's reach (0.03 a side) keeps the text 0.1 clear of the view's edge too.
    const float half = engine().camera.orthographicSize * engine().camera.Aspect();
    Text2DBeh* u = MakeText();
    u->textOutlines = outlines;
    // No maximum width is set here, so the limit comes from the view. From the start to the edge
    // less the margin there is 0.68, and "AB" needs 0.64 plus 2 * 0.03 of outline, 0.70 in all.
    // With no space to wrap at, it shrinks.
    u->CreateText({half - TextFit::margin - 0.68f, 0.0f, 0.0f}, "AB", TextAlign::Left, 1.0f, Color::White());
    EXPECT_NEAR(u->GetScale(), 0.68f / 0.70f, kEps);
    t->SetLayer("InterLevel", 7);
    EXPECT_EQ(scene().Get(t->GetOutlines()[0])->renderer->order, 7);
    const ObjectRef outline = t->GetOutlines()[0];
    // Destroyed through the component's own ref, because textRef has named the second text since
    // MakeText was called again.
    scene().Destroy(t->ref());
    host.RunFrame();
    EXPECT_FALSE(scene().IsAlive(outline));
}

TEST_F(TextTest, GlyphsKeepTheirWorldPlacementUnderAMovedScaledTextObject) {
    Text2DBeh* t = MakeText(Vec3(-3.0f, 1.0f, 0.0f));
    // A parent scaled by 2 would double its children, so the glyph needs a local scale of 0.5 to
    // show at 1. CreateText takes world coordinates, and the parent's offset of -3 must not show
    // in the result either.
    scene().Get(textRef)->SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    t->CreateText(Vec3(0.0f, 0.0f, 0.0f), "A", TextAlign::Left, 1.0f, Color::White());
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().x, 0.15f, kEps);
    EXPECT_NEAR(GlyphAt(*t, 0)->LossyScale().x, 1.0f, kEps);
}

// One font for every language: a language's name shows in its own letters on any screen.
TEST_F(TextTest, EveryLetterOfTheFontIsDrawnInEveryLanguage) {
    // The same string is drawn under each of the three languages with the same outcome, so the
    // glyph lookup must not depend on the language that is set.
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian, GameLanguage::Turkish}) {
        SetLanguage(lang);
        Text2DBeh* t = MakeText();
        t->CreateText({}, "ЁАя ĞİŞ ßÇ «A — ґ»", TextAlign::Left, 1.0f, Color::White());
        EXPECT_EQ(GlyphNames(*t), "Ё,А,я,Ğ,İ,Ş,ß,Ç,«,A,—,ґ,»");
    }
    EXPECT_TRUE(log.All().empty());
}

// A no-break space (French puts one before "!") advances as a space but never starts a line.
TEST_F(TextTest, ANoBreakSpaceKeepsItsWordsOnOneLine) {
    Text2DBeh* t = MakeText();
    // "AAA", the space and "!" take 4 * 0.32 + 0.1 = 1.38, well over the room of 1.0, and two
    // lines are allowed. An ordinary space would therefore be a place to wrap; the no-break one
    // has to hold the line together.
    t->place = {.maxWidth = 1.0f, .maxLines = 2};
    EXPECT_NEAR(t->GetTextWidth("A\u00A0B", 1.0f), t->GetTextWidth("A B", 1.0f), kEps);
    t->CreateText({}, "AAA\u00A0!", TextAlign::Left, 1.0f, Color::White());
    EXPECT_EQ(t->GetLineCount(), 1);
    EXPECT_EQ(GlyphNames(*t), "A,A,A,!");
    EXPECT_TRUE(log.All().empty());
}

// Codes outside the font, and entries the scene left empty, are skipped
// with the same message rather than read out of range; spaces still advance.
TEST_F(TextTest, CodesWithoutAGlyphAreSkippedSafely) {
    // Both kinds of gap are made before MakeText hands the font over: a list that ends early, and
    // an empty entry inside it. A and B, codes 65 and 66, stay within the first 60.
    font.resize(60);    // codes 33..92: no '~' (126) and nothing beyond
    font[1] = nullptr;  // '"'
    Text2DBeh* t = MakeText();
    t->CreateText({}, "A\t~\"ѐ Ω€B", TextAlign::Left, 1.0f, Color::White());
    EXPECT_EQ(GlyphNames(*t), "A,B");
    // The skipped characters take no room. B comes after the advance of A and one space, so its
    // centre is at 0.32 + 0.1 + 0.15 = 0.57.
    EXPECT_NEAR(GlyphAt(*t, 1)->Position().x, 0.32f + 0.1f + 0.15f, kEps);
    for (const char* c : {"\t", "~", "\"", "ѐ", "Ω", "€"}) {
        EXPECT_EQ(log.InfoCount(std::string("Char sprite not found for ") + c), 1) << c;
    }
}

TEST_F(TextTest, EmptyStringCreatesNothing) {
    Text2DBeh* t = MakeText();
    t->CreateText(Vec3(1, 1, 0), "AB", TextAlign::Left, 1.0f, Color::White());
    // The empty string is refused before anything is touched: the glyphs and the start position of
    // the earlier text stay as they were, and one message is logged.
    t->CreateText(Vec3(5, 5, 0), "", TextAlign::Center, 1.0f, Color::White());
    EXPECT_EQ(t->text.size(), 2u);
    EXPECT_EQ(t->startPos, Vec3(1, 1, 0));
    EXPECT_EQ(log.InfoCount("Empty string."), 1);
}

TEST_F(TextTest, LayerGoesOnEveryGlyphAndGlyphsDieWithTheText) {
    Text2DBeh* t = MakeText();
    t->CreateText({}, "ABC", TextAlign::Center, 1.0f, Color::White());
    t->SetLayer("InterLevel", 100);
    // A copy of the refs, because the text component and its own list are gone by the time they
    // are checked after Destroy.
    std::vector<ObjectRef> glyphs = t->text;
    for (ObjectRef g : glyphs) {
        EXPECT_EQ(scene().Get(g)->renderer->layer, SortingLayer::InterLevel);
        EXPECT_EQ(scene().Get(g)->renderer->order, 100);
    }
    scene().Destroy(textRef);
    // No frame is run in between, so the glyphs have to die within the Destroy call itself.
    for (ObjectRef g : glyphs) EXPECT_FALSE(scene().IsAlive(g));
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

// Loop 0.5 s, shift 0.03 s: glyph k is at phase waveTime + 0.03 k of a
// triangle that peaks at 0.25.
TEST_F(TextTest, WavesRunATriangleAheadByTheShiftPerGlyph) {
    Text2DBeh* t = MakeText();
    t->CreateText(Vec3(0, 1, 0), "AAAA", TextAlign::Left, 1.0f, Color::White());
    // Taken before the wave starts. The end of the test compares them exactly, as the wave may
    // move glyphs up and down but not sideways.
    const float xs[] = {GlyphAt(*t, 0)->Position().x, GlyphAt(*t, 3)->Position().x};
    t->AddTextWaves(0.15f, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(t->waveHalfLoopTime, 0.25f);

    // The expected height as a share of the wave's height, worked out apart from the tested code.
    // With waveTime 0.4, glyph 3 is at phase 0.49 and the rise is 1 - 0.24 / 0.25 = 0.04, so y is
    // 1.006. With 0.5, glyph 1 is at 0.53, which wraps to 0.03 and rises 0.12.
    auto riseAfter = [&](float waveTime, int k) {
        float p = waveTime + 0.03f * static_cast<float>(k);
        if (p > 0.5f) p = std::fmod(p, 0.5f);
        return p <= 0.25f ? p / 0.25f : 1.0f - (p - 0.25f) / 0.25f;
    };
    host.SetFrameTime(0.1f);
    float waveTime = 0.0f;
    for (int frame = 0; frame < 7; ++frame) {  // 0.7 s: wraps past the loop
        host.RunFrame();
        waveTime += 0.1f;
        // The comparison is strict, so a time of exactly 0.5 stays. Five steps of 0.1 land next to
        // that border, where rounding decides; the height is the baseline on both sides, but the
        // clocks would differ by a whole loop if the two sums went different ways.
        if (waveTime > 0.5f) waveTime = std::fmod(waveTime, 0.5f);
        EXPECT_NEAR(t->waveTime, waveTime, kEps);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(GlyphAt(*t, k)->Position().y, 1.0f + 0.15f * riseAfter(waveTime, k), kEps)
                << frame << k;
        }
    }
    EXPECT_EQ(GlyphAt(*t, 0)->Position().x, xs[0]);
    EXPECT_EQ(GlyphAt(*t, 3)->Position().x, xs[1]);

    // Phase 0.25 is the top, 0 and 0.5 the baseline.
    host.SetFrameTime(0.25f - t->waveTime);
    // After seven frames the clock stands near 0.2, so this frame lasts about 0.05 s and brings
    // glyph 0 to the peak: 1 + 0.15. The frame after it runs the other half of the loop, down to
    // 0.5 and the baseline.
    host.RunFrame();
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().y, 1.15f, kEps);
    host.SetFrameTime(0.25f);
    host.RunFrame();
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().y, 1.0f, kEps);
}

TEST_F(TextTest, BadWaveSettingsAreRefusedAndKeepThePreviousOnes) {
    Text2DBeh* t = MakeText();
    t->AddTextWaves(0.2f, 1.0f, 0.1f);
    // A clock value that is neither 0 nor a multiple of anything set here, so that a reset would
    // show in the last check.
    t->waveTime = 0.3f;
    struct Bad {
        float height, loop, shift;
        const char* message;
    };
    // The checks run in the order height, loop time, shift, and stop at the first failure. The
    // second case breaks all three rules and reports the height; the third also has a bad shift
    // but reports the time.
    for (const Bad& b : {Bad{0.0f, 1.0f, 0.0f, "Text wave height less or equal zero."},
                         Bad{-1.0f, -1.0f, -1.0f, "Text wave height less or equal zero."},
                         Bad{0.1f, 0.0f, -1.0f, "Text wave time less or equal zero."},
                         Bad{0.1f, 0.5f, -0.01f, "Text wave shift less than zero."}}) {
        log.Clear();
        t->AddTextWaves(b.height, b.loop, b.shift);
        EXPECT_EQ(log.All(), std::vector<std::string>{b.message});
        EXPECT_EQ(t->waveHeight, 0.2f);
        EXPECT_EQ(t->waveLoopTime, 1.0f);
        EXPECT_EQ(t->waveFigShift, 0.1f);
    }
    // Valid settings replace the old ones but keep the clock running.
    t->AddTextWaves(0.15f, 0.5f, 0.0f);
    // A shift of zero is valid, unlike a height or loop time of zero: the glyphs then rise and
    // fall together.
    EXPECT_EQ(t->waveFigShift, 0.0f);
    EXPECT_EQ(t->waveTime, 0.3f);
}

TEST_F(TextTest, TextManagerCoversEveryIdInBothLanguages) {
    TextManager mng;
    constexpr int last = static_cast<int>(kLastTextID);
    // The range goes past both ends on purpose. Ids from 1 to the last have a text, while -1, 0
    // and the two numbers after the last must give an empty string and not a read outside the
    // table.
    for (int id = -1; id <= last + 2; ++id) {
        const bool valid = id >= 1 && id <= last;
        mng.lang = GameLanguage::English;
        EXPECT_EQ(!mng.GetText(static_cast<TextID>(id)).empty(), valid) << id;
        mng.lang = GameLanguage::Russian;
        EXPECT_EQ(!mng.GetText(static_cast<TextID>(id)).empty(), valid) << id;
    }
    // Spot checks that tie ids to their words, which the loop above cannot do: it would still pass
    // if two texts changed places. Help1_str2 and Help1_str3 share their wording, and Level
    // differs from LevelBig in its case.
    struct Sample {
        TextID id;
        const char* english;
        const char* russian;
    };
    for (const Sample& s :
         {Sample{TextID::Save, "SAVE", "ИГРА"},
          Sample{TextID::Score, "SCORE", "СЧЁТ"},
          Sample{TextID::Help1_str2, "COLORS AND DISTANCE DON'T MATTER.", "ЦВЕТ И РАССТОЯНИЕ НЕ ВАЖНЫ."},
          Sample{TextID::Help1_str3, "COLORS AND DISTANCE DON'T MATTER.", "ЦВЕТ И РАССТОЯНИЕ НЕ ВАЖНЫ."},
          Sample{TextID::Help4_str1, "MAINTAIN PRESSURE IN A GAUGE TO AVOID",
                 "ПОДДЕРЖИВАЙ ДАВЛЕНИЕ В МАНОМЕТРЕ,"},
          Sample{TextID::Draw, "DRAW", "НИЧЬЯ"},
          Sample{TextID::LevelBig, "LEVEL", "УРОВЕНЬ"},
          Sample{TextID::Hint1, "TAP A GEM AND A HOLE OF THE SAME SHAPE",
                 "НАЖМИ НА КАМЕНЬ И НА ЛУНКУ ТОЙ ЖЕ ФОРМЫ"},
          Sample{TextID::Hint2, "COLORS DON'T MATTER", "ЦВЕТ НЕ ВАЖЕН"},
          Sample{TextID::Hint3, "DON'T LET THE TILES SINK TO THE EDGE", "НЕ ДАЙ ПЛИТКАМ ОПУСТИТЬСЯ ДО КРАЯ"},
          Sample{TextID::Play, "PLAY", "ИГРАТЬ"},
          Sample{TextID::Endless, "ENDLESS", "БЕЗ КОНЦА"},
          Sample{TextID::Exit, "EXIT", "ВЫХОД"},
          Sample{TextID::SpeedBonus, "SPEED BONUS!", "БОНУС ЗА СКОРОСТЬ!"},
          Sample{TextID::Gratz1, "ALL LEVELS COMPLETED.", "ВСЕ УРОВНИ ПРОЙДЕНЫ."},
          Sample{TextID::Gratz2, "NOW EVERYTHING IS IN PLACE!", "ТЕПЕРЬ ВСЁ НА СВОИХ МЕСТАХ!"},
          Sample{TextID::Gratz3, "MORE LEVELS ARE COMING SOON!", "СКОРО БУДУТ НОВЫЕ УРОВНИ!"},
          Sample{TextID::Completed, "CLEARED", "ВЫПОЛНЕНО"},
          Sample{TextID::Level, "Level", "Уровень"},
          Sample{TextID::Gratz4, "CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!"},
          Sample{TextID::BonusPoints, "SPEED BONUSES", "БОНУСЫ ЗА СКОРОСТЬ"},
          Sample{TextID::NewBestScore, "NEW BEST SCORE!", "НОВЫЙ РЕКОРД!"}}) {
        mng.lang = GameLanguage::English;
        EXPECT_EQ(mng.GetText(s.id), s.english);
        mng.lang = GameLanguage::Russian;
        EXPECT_EQ(mng.GetText(s.id), s.russian);
    }
}

// Every Russian text is drawable: each character has a glyph (Latin below
// 1000, capital Yo, or the 64 letters from capital A to small ya).
TEST_F(TextTest, EveryTextOfEveryLanguageIsDrawnWithoutMissingGlyphs) {
    for (GameLanguage lang : TextManager::Languages()) {
        SetLanguage(lang);
        Text2DBeh* t = MakeText();
        for (int id = 1; id <= static_cast<int>(kLastTextID); ++id) {
            const std::string str = GameConfig::textMng->GetText(static_cast<TextID>(id));
            // An empty string would make CreateText log "Empty string.", and the check at the end
            // takes any log line as a failure.
            if (!str.empty()) t->CreateText({}, str, TextAlign::Center, 1.0f, Color::White());
        }
        scene().Destroy(textRef);
    }
    // The log is gathered over the languages and checked once. The message shows its first line,
    // which names the character when a glyph was missing.
    EXPECT_EQ(log.All().size(), 0u) << (log.All().empty() ? "" : log.All().front());
}

// Every catalogue translates every text: none is missing, and none is shown as its English
// is, but for the words listed here, which are those languages' own words too.
TEST(TextCatalogues, EveryLanguageHasItsOwnTextForEveryId) {
    // The exceptions hold in both directions. A text equal to its English without an entry here
    // fails, and so does an entry whose translation has come to differ, so the list has to follow
    // the catalogues.
    const std::set<std::pair<GameLanguage, TextID>> sameAsEnglish = {
        {GameLanguage::German, TextID::LevelBig},
        {GameLanguage::German, TextID::Level},
        {GameLanguage::German, TextID::Pause},
        {GameLanguage::German, TextID::Vibration},
        {GameLanguage::Spanish, TextID::Tutorial},
        {GameLanguage::BrazilianPortuguese, TextID::Tutorial},
        {GameLanguage::Italian, TextID::Tutorial},
        {GameLanguage::French, TextID::Menu},
        {GameLanguage::BrazilianPortuguese, TextID::Menu},
        {GameLanguage::Italian, TextID::Menu},
        {GameLanguage::Polish, TextID::Menu},
    };
    int ids = 0;
    for (int n = 1; n <= static_cast<int>(kLastTextID); ++n) {
        const auto id = static_cast<TextID>(n);
        const std::string english = TextManager::GetText(id, GameLanguage::English);
        if (english.empty()) continue;  // a number no text has
        ++ids;
        for (GameLanguage lang : TextManager::Languages()) {
            if (lang == GameLanguage::English) continue;
            SCOPED_TRACE(std::string(TextManager::Code(lang)) + ".po, " + TextManager::IdName(id));
            EXPECT_TRUE(TextManager::HasText(id, lang)) << "no message";
            EXPECT_EQ(TextManager::GetText(id, lang) == english, sameAsEnglish.count({lang, id}) == 1)
                << "\"" << TextManager::GetText(id, lang) << "\"";
        }
    }
    // Guards against a loop that skipped each id and so checked nothing.
    EXPECT_GT(ids, 0);
    // Each language is named in its own words, all of them different.
    std::set<std::string> names;
    // A set drops repeats, so two languages with the same name would leave it smaller than the
    // list of languages.
    for (GameLanguage lang : TextManager::Languages())
        names.insert(TextManager::GetText(TextID::LanguageName, lang));
    EXPECT_EQ(names.size(), TextManager::Languages().size());
    EXPECT_EQ(TextManager::GetText(TextID::LanguageName, GameLanguage::German), "Deutsch");
    EXPECT_EQ(TextManager::GetText(TextID::LanguageName, GameLanguage::Ukrainian), "Українська");
}

// The desktop reads the first of LC_ALL, LC_MESSAGES and LANG that is set, as gettext does.
TEST_F(TextTest, TheDesktopLocaleIsTheFirstOfLcAllLcMessagesAndLang) {
    struct Case {
        const char *all, *messages, *lang;
        GameLanguage expected;
    };
    // An empty variable counts as not set, so LANG decides in the third case. "C" in LC_ALL does
    // count: it hides the Russian LANG and gives English. The encoding and the part after '@' play
    // no role in the choice.
    for (const Case& c : {Case{nullptr, nullptr, nullptr, GameLanguage::English},
                          Case{nullptr, nullptr, "de_DE.UTF-8", GameLanguage::German},
                          Case{"", "", "de_DE.UTF-8", GameLanguage::German},
                          Case{nullptr, "pl_PL.UTF-8", "de_DE.UTF-8", GameLanguage::Polish},
                          Case{"tr_TR.UTF-8", "pl_PL.UTF-8", "de_DE.UTF-8", GameLanguage::Turkish},
                          Case{"C", nullptr, "ru_RU.UTF-8", GameLanguage::English},
                          Case{nullptr, nullptr, "uk_UA.UTF-8@euro", GameLanguage::Ukrainian}}) {
        // Stands in for the environment, so the process's own variables neither affect the test
        // nor get changed by it. A name outside the three yields null, the same as a variable that
        // is not set.
        const auto env = [&c](const char* name) -> const char* {
            const std::string n = name;
            return n == "LC_ALL" ? c.all : n == "LC_MESSAGES" ? c.messages : n == "LANG" ? c.lang : nullptr;
        };
        EXPECT_EQ(TextManager::SystemLanguage(TextManager::PosixLanguages(env)), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// A locale name or the browser's tags, most wanted first: the first the game speaks decides.
TEST_F(TextTest, TheFirstSystemLanguageTheGameSpeaksDecides) {
    struct Case {
        std::vector<std::string> wanted;
        GameLanguage expected;
    };
    // Case does not matter ("RU"), but the language part must match as a whole: "rue" is not
    // Russian. Portuguese of either country gives the Brazilian texts. Unknown languages are
    // passed over, so "ja-JP", "ko", "uk-UA" ends at Ukrainian; with "en-GB" first, English is a
    // match and the German after it is not reached.
    for (const Case& c :
         {Case{{}, GameLanguage::English}, Case{{"C"}, GameLanguage::English},
          Case{{"C.UTF-8"}, GameLanguage::English}, Case{{"ru_RU.UTF-8"}, GameLanguage::Russian},
          Case{{"RU"}, GameLanguage::Russian}, Case{{"rue_UA"}, GameLanguage::English},
          Case{{"fr_CA.UTF-8"}, GameLanguage::French}, Case{{"es-419"}, GameLanguage::Spanish},
          Case{{"pt-BR"}, GameLanguage::BrazilianPortuguese},
          Case{{"pt-PT"}, GameLanguage::BrazilianPortuguese}, Case{{"it_IT@euro"}, GameLanguage::Italian},
          Case{{"pl-PL", "en-US"}, GameLanguage::Polish},
          Case{{"ja-JP", "ko", "uk-UA", "ru"}, GameLanguage::Ukrainian},
          Case{{"ja", "zh-CN"}, GameLanguage::English}, Case{{"en-GB", "de"}, GameLanguage::English},
          Case{{"tr"}, GameLanguage::Turkish}}) {
        std::string wanted;
        for (const std::string& w : c.wanted) wanted += w + ",";
        EXPECT_EQ(TextManager::SystemLanguage(c.wanted), c.expected) << wanted;
    }
}

// A stored language always wins; without one (or with a number no language has) the system's decides.
TEST_F(TextTest, LanguageComesFromAndGoesToThePreferenceStore) {
    struct Case {
        int stored;
        bool present;
        const char* system;
        GameLanguage expected;
    };
    // The row with a stored 0 and a Russian system shows that 0 is a real choice, English, and not
    // a sign of nothing stored. 10 and -1 belong to no language and are treated as if nothing were
    // stored.
    for (const Case& c :
         {Case{0, false, "", GameLanguage::English}, Case{0, false, "ru_RU.UTF-8", GameLanguage::Russian},
          Case{1, true, "", GameLanguage::Russian}, Case{9, true, "", GameLanguage::Turkish},
          Case{0, true, "ru_RU.UTF-8", GameLanguage::English}, Case{1, true, "de_DE", GameLanguage::Russian},
          Case{10, true, "de_DE", GameLanguage::German}, Case{-1, true, "", GameLanguage::English}}) {
        engine().SetPrefs(nullptr);
        engine().systemLanguages = {c.system};
        if (c.present) engine().Prefs().SetInt("language", c.stored);
        EXPECT_EQ(TextManager().GetLanguage(), c.expected) << c.stored << " " << c.system;
    }
    // With no system language left, a value read back below cannot have come from there.
    engine().systemLanguages.clear();
    TextManager mng;
    for (GameLanguage lang : TextManager::Languages()) {
        mng.SwitchLanguage(lang);
        EXPECT_EQ(engine().Prefs().GetInt("language", -1), static_cast<int>(lang));
        // A new manager is made for the check, so the language has to come out of the store and
        // not from the state of mng.
        EXPECT_EQ(TextManager().GetLanguage(), lang) << "read back as it was stored";
    }
    mng.SwitchLanguage(GameLanguage::Russian);
    EXPECT_EQ(mng.GetText(TextID::Back), "НАЗАД");
    mng.SwitchLanguage(GameLanguage::English);
    EXPECT_EQ(mng.GetText(TextID::Back), "BACK");
}

// Capitals as each language writes them: Turkish dotted and dotless i, German sharp s.
TEST_F(TextTest, TextsShownInCapitalsAreUpperCasedByTheirLanguage) {
    struct Case {
        GameLanguage lang;
        const char *in, *out;
    };
    for (const Case& c : {Case{GameLanguage::Turkish, "Seviye ılık iğne", "SEVİYE ILIK İĞNE"},
                          Case{GameLanguage::English, "Level with i", "LEVEL WITH I"},
                          Case{GameLanguage::German, "Großer Spaß für Äpfel", "GROSSER SPASS FÜR ÄPFEL"},
                          Case{GameLanguage::Polish, "żółć gęś źle ńą", "ŻÓŁĆ GĘŚ ŹLE ŃĄ"},
                          Case{GameLanguage::French, "cœur élève à çà ï", "CŒUR ÉLÈVE À ÇÀ Ï"},
                          Case{GameLanguage::Ukrainian, "ґанок їжак єнот ірис", "ҐАНОК ЇЖАК ЄНОТ ІРИС"},
                          Case{GameLanguage::Russian, "ёлка — «щи»", "ЁЛКА — «ЩИ»"},
                          Case{GameLanguage::Spanish, "¿niño? ¡sí! 99 %", "¿NIÑO? ¡SÍ! 99 %"}}) {
        EXPECT_EQ(TextManager::ToUpper(c.in, c.lang), c.out) << c.in;
    }
    // Where the game shows a text in capitals, the text manager upper-cases it in its language.
    for (GameLanguage lang : TextManager::Languages()) {
        const std::string shown = TextManager::GetText(TextID::LevelBig, lang);
        // Upper-casing a text that is already in capitals must change nothing, so equality here
        // shows that LevelBig comes back fully in capitals.
        EXPECT_EQ(shown, TextManager::ToUpper(shown, lang)) << TextManager::Code(lang);
        EXPECT_EQ(TextManager::GetText(TextID::Level, lang) == shown, false) << "\"Level\" keeps its case";
    }
    EXPECT_EQ(TextManager::GetText(TextID::LevelBig, GameLanguage::Turkish), "SEVİYE");
}

}  // namespace
}  // namespace inlay
