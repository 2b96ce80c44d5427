// Sprite text: glyph lookup in both languages, layout and alignment, the
// running wave, layers and ownership; and the localised text table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "TestScene.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "ui/Text2DBeh.h"
#include "ui/TextFit.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

constexpr float kEps = 1e-4f;

// A glyph `widthPx` pixels wide at 100 pixels per unit, named for lookup checks.
SpritePtr Glyph(const std::string& name, int widthPx = 30) {
    auto texture = std::make_shared<Texture>(widthPx, 40);
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(widthPx), 40}, {0.5f, 0.5f}, 100.0f, name);
}

class TextTest : public testing::SceneTest {
  protected:
    TextTest() {
        // Latin glyphs for codes 33..126, each named after its character.
        for (int c = 33; c <= 126; ++c) latin.push_back(Glyph(std::string(1, static_cast<char>(c))));
        for (int i = 0; i <= 64; ++i) cyrillic.push_back(Glyph("ru" + std::to_string(i)));
        glyphBase = MakePrefab("Glyph", [](GameObject& go) { go.renderer.emplace(); });
        SetLanguage(GameLanguage::English);
    }

    void SetLanguage(GameLanguage lang) {
        GameConfig::textMng = std::make_shared<TextManager>();
        GameConfig::textMng->lang = lang;
    }

    Text2DBeh* MakeText(Vec3 pos = {}) {
        textRef = scene().CreateObject("Text");
        GameObject* go = scene().Get(textRef);
        go->SetPosition(pos);
        auto* t = go->AddComponent<Text2DBeh>();
        t->textSprites = latin;
        t->textRuSprites = cyrillic;
        t->textExtraSprites = {Glyph("dash")};
        t->digitBase = glyphBase;
        return t;
    }

    // The glyph names of each line, lines split where a glyph's height changes.
    std::vector<std::string> Lines(const Text2DBeh& t) {
        std::vector<std::string> lines;
        float y = 0.0f;
        for (ObjectRef ref : t.text) {
            const GameObject* g = scene().Get(ref);
            if (lines.empty() || std::fabs(g->Position().y - y) > kEps) lines.emplace_back();
            y = g->Position().y;
            lines.back() += g->renderer->sprite->name;
        }
        return lines;
    }

    GameObject* GlyphAt(const Text2DBeh& t, size_t i) { return scene().Get(t.text.at(i)); }

    std::string GlyphNames(const Text2DBeh& t) {
        std::string names;
        for (ObjectRef ref : t.text) {
            if (!names.empty()) names += ",";
            names += scene().Get(ref)->renderer->sprite->name;
        }
        return names;
    }

    std::vector<SpritePtr> latin, cyrillic;
    PrefabRef glyphBase;
    ObjectRef textRef;
};

struct LayoutCase {
    const char* name;
    TextAlign align;
    float scale;
    float startShift;  // startPos.x - anchor.x
};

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
    EXPECT_NEAR(t->GetTextWidth("AB C", c.scale), 1.06f * c.scale, kEps);

    t->CreateText(anchor, "AB C", c.align, c.scale, tint);

    EXPECT_NEAR(t->startPos.x, anchor.x + c.startShift, kEps);
    EXPECT_EQ(t->startPos.y, anchor.y);
    ASSERT_EQ(t->text.size(), 3u);
    EXPECT_EQ(GlyphNames(*t), "A,B,C");
    const float centres[] = {0.15f, 0.47f, 0.89f};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* g = GlyphAt(*t, i);
        EXPECT_NEAR(g->Position().x, t->startPos.x + centres[i] * c.scale, kEps) << i;
        EXPECT_NEAR(g->Position().y, anchor.y, kEps);
        EXPECT_NEAR(g->LossyScale().x, c.scale, kEps);
        EXPECT_NEAR(g->LossyScale().y, c.scale, kEps);
        EXPECT_EQ(g->renderer->color, tint);
        EXPECT_EQ(g->Parent(), textRef);
    }
    EXPECT_TRUE(log.All().empty());
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextLayoutTest,
                         ::testing::Values(LayoutCase{"Left", TextAlign::Left, 1.0f, 0.0f},
                                           LayoutCase{"Centred", TextAlign::Center, 1.0f, -0.53f},
                                           LayoutCase{"Right", TextAlign::Right, 1.0f, -1.06f},
                                           LayoutCase{"CentredTwiceAsLarge", TextAlign::Center, 2.0f, -1.06f},
                                           LayoutCase{"LeftHalfSize", TextAlign::Left, 0.5f, 0.0f}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

// Words 1.0, 2.0 and 1.5 wide at scale 1 with spaces of 0.1 (4.7 on one line).
struct FitCase {
    const char* name;
    float room, scale;
    int maxLines;
    float wantScale;
    std::vector<size_t> wantBreaks;
};

TEST(TextFitTest, ShrinksALittleThenWrapsAtSpacesThenShrinksOnlyWhatCannotWrap) {
    const std::vector<float> words = {1.0f, 2.0f, 1.5f};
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
        const TextFit::Lines got = TextFit::Fit(words, 0.1f, c.room, c.scale, c.maxLines);
        EXPECT_NEAR(got.scale, c.wantScale, 1e-4f);
        EXPECT_EQ(got.breaks, c.wantBreaks);
    }
    // An outline's reach counts on every line.
    EXPECT_EQ(TextFit::Fit(words, 0.1f, 4.7f, 1.0f, 3).breaks.size(), 0u);
    EXPECT_NEAR(TextFit::Fit(words, 0.1f, 4.7f, 1.0f, 3, 0.2f).scale, 4.7f / 4.9f, 1e-5f);
    // Told not to shrink, a text that would fit at 90 % wraps instead; one line allowed, it still shrinks.
    const TextFit::Lines wrapped = TextFit::Fit(words, 0.1f, 4.23f, 1.0f, 3, 0.0f, 1.0f);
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
    const float step = TextFit::lineStep;
    for (const Case& c : {Case{TextFlow::Down, 1.0f}, Case{TextFlow::Up, 1.0f + step},
                          Case{TextFlow::Centre, 1.0f + 0.5f * step}}) {
        SCOPED_TRACE(static_cast<int>(c.flow));
        Text2DBeh* t = MakeText();
        t->place = {.maxWidth = 1.7f, .maxLines = 3, .flow = c.flow};
        t->CreateText({0.5f, 1.0f, 0.0f}, "AA BBB C", TextAlign::Center, 1.0f, Color::White());
        // 85 % of 2.12 is still too wide; of the two splits, this one has the narrower widest line.
        EXPECT_EQ(Lines(*t), (std::vector<std::string>{"AA", "BBBC"}));
        EXPECT_EQ(t->GetLineCount(), 2);
        EXPECT_EQ(t->GetScale(), 1.0f);
        EXPECT_NEAR(t->GetShownWidth(), 1.38f, kEps);
        EXPECT_NEAR(GlyphAt(*t, 0)->Position().y, c.firstY, kEps);
        EXPECT_NEAR(GlyphAt(*t, 2)->Position().y, c.firstY - step, kEps);
        // Each line centred on the anchor: "AA" from 0.5 - 0.32, "BBB C" from 0.5 - 0.69.
        EXPECT_NEAR(GlyphAt(*t, 0)->Position().x, 0.5f - 0.32f + 0.15f, kEps);
        EXPECT_NEAR(GlyphAt(*t, 2)->Position().x, 0.5f - 0.69f + 0.15f, kEps);
        scene().Destroy(textRef);
    }
}

TEST_F(TextTest, OutlinesLieUnderTheirGlyphsAndGoWithThem) {
    Text2DBeh* t = MakeText();
    std::vector<SpritePtr> outlines;
    for (int c = 33; c <= 126; ++c) outlines.push_back(Glyph(std::string("o") + static_cast<char>(c), 36));
    t->textOutlines.latin = outlines;
    t->outlineColor = Color(0.1f, 0.1f, 0.2f, 1.0f);
    t->CreateText({}, "AB", TextAlign::Left, 1.0f, Color(1.0f, 1.0f, 1.0f, 0.5f));
    ASSERT_EQ(t->GetOutlines().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const GameObject* glyph = GlyphAt(*t, i);
        const GameObject* outline = scene().Get(t->GetOutlines()[i]);
        EXPECT_EQ(outline->Position(), glyph->Position());
        EXPECT_LT(outline->Serial(), GlyphAt(*t, 0)->Serial()) << "every outline is drawn before the glyphs";
        EXPECT_EQ(outline->renderer->color, Color(0.1f, 0.1f, 0.2f, 0.5f)) << "fades with its text";
    }
    // The outline's reach (0.03 a side) keeps the text 0.1 clear of the view's edge too.
    const float half = engine().camera.orthographicSize * engine().camera.Aspect();
    Text2DBeh* u = MakeText();
    u->textOutlines.latin = outlines;
    u->CreateText({half - TextFit::margin - 0.68f, 0.0f, 0.0f}, "AB", TextAlign::Left, 1.0f, Color::White());
    EXPECT_NEAR(u->GetScale(), 0.68f / 0.70f, kEps);
    t->SetLayer("InterLevel", 7);
    EXPECT_EQ(scene().Get(t->GetOutlines()[0])->renderer->order, 7);
    const ObjectRef outline = t->GetOutlines()[0];
    scene().Destroy(t->ref());
    host.RunFrame();
    EXPECT_FALSE(scene().IsAlive(outline));
}

TEST_F(TextTest, TheDashIsDrawnInEitherLanguage) {
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian}) {
        SetLanguage(lang);
        Text2DBeh* t = MakeText();
        t->CreateText({}, "A \u2014 B", TextAlign::Left, 1.0f, Color::White());
        EXPECT_EQ(GlyphNames(*t), "A,dash,B");
    }
    EXPECT_TRUE(log.All().empty());
}

TEST_F(TextTest, GlyphsKeepTheirWorldPlacementUnderAMovedScaledTextObject) {
    Text2DBeh* t = MakeText(Vec3(-3.0f, 1.0f, 0.0f));
    scene().Get(textRef)->SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    t->CreateText(Vec3(0.0f, 0.0f, 0.0f), "A", TextAlign::Left, 1.0f, Color::White());
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().x, 0.15f, kEps);
    EXPECT_NEAR(GlyphAt(*t, 0)->LossyScale().x, 1.0f, kEps);
}

TEST_F(TextTest, RussianModeUsesCyrillicGlyphsWithYoAfterTheAlphabet) {
    SetLanguage(GameLanguage::Russian);
    Text2DBeh* t = MakeText();
    t->CreateText({}, "ЁАя Z", TextAlign::Left, 1.0f, Color::White());
    EXPECT_EQ(GlyphNames(*t), "ru64,ru0,ru63,Z");
    EXPECT_TRUE(log.All().empty());
}

TEST_F(TextTest, EnglishModeSkipsCyrillicLettersButSpacesStillAdvance) {
    Text2DBeh* t = MakeText();
    t->CreateText({}, "ДА ЁB", TextAlign::Left, 1.0f, Color::White());
    EXPECT_EQ(GlyphNames(*t), "B");
    // Three letters take no room: B starts after the space alone.
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().x, 0.1f + 0.15f, kEps);
    EXPECT_NEAR(t->GetTextWidth("ДА ЁB", 1.0f), 0.1f + 0.32f, kEps);
    EXPECT_EQ(log.InfoCount("Char sprite not found for Д"), 1);
    EXPECT_EQ(log.InfoCount("Char sprite not found for А"), 1);
    EXPECT_EQ(log.InfoCount("Char sprite not found for Ё"), 1);
    EXPECT_EQ(log.All().size(), 3u);
}

// Codes outside both glyph arrays, and entries the scene left empty, are
// skipped with the same message rather than read out of range.
TEST_F(TextTest, CodesWithoutAGlyphAreSkippedSafely) {
    SetLanguage(GameLanguage::Russian);
    latin.resize(60);    // codes 33..92: no '~' (126)
    latin[1] = nullptr;  // '"'
    Text2DBeh* t = MakeText();
    t->CreateText({}, "A\t~\"ѐёЀ€B", TextAlign::Left, 1.0f, Color::White());
    EXPECT_EQ(GlyphNames(*t), "A,B");
    EXPECT_NEAR(GlyphAt(*t, 1)->Position().x, 0.32f + 0.15f, kEps);
    for (const char* c : {"\t", "~", "\"", "ѐ", "ё", "Ѐ", "€"}) {
        EXPECT_EQ(log.InfoCount(std::string("Char sprite not found for ") + c), 1) << c;
    }
}

TEST_F(TextTest, EmptyStringCreatesNothing) {
    Text2DBeh* t = MakeText();
    t->CreateText(Vec3(1, 1, 0), "AB", TextAlign::Left, 1.0f, Color::White());
    t->CreateText(Vec3(5, 5, 0), "", TextAlign::Center, 1.0f, Color::White());
    EXPECT_EQ(t->text.size(), 2u);
    EXPECT_EQ(t->startPos, Vec3(1, 1, 0));
    EXPECT_EQ(log.InfoCount("Empty string."), 1);
}

TEST_F(TextTest, LayerGoesOnEveryGlyphAndGlyphsDieWithTheText) {
    Text2DBeh* t = MakeText();
    t->CreateText({}, "ABC", TextAlign::Center, 1.0f, Color::White());
    t->SetLayer("InterLevel", 100);
    std::vector<ObjectRef> glyphs = t->text;
    for (ObjectRef g : glyphs) {
        EXPECT_EQ(scene().Get(g)->renderer->layer, SortingLayer::InterLevel);
        EXPECT_EQ(scene().Get(g)->renderer->order, 100);
    }
    scene().Destroy(textRef);
    for (ObjectRef g : glyphs) EXPECT_FALSE(scene().IsAlive(g));
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

// Loop 0.5 s, shift 0.03 s: glyph k is at phase waveTime + 0.03 k of a
// triangle that peaks at 0.25.
TEST_F(TextTest, WavesRunATriangleAheadByTheShiftPerGlyph) {
    Text2DBeh* t = MakeText();
    t->CreateText(Vec3(0, 1, 0), "AAAA", TextAlign::Left, 1.0f, Color::White());
    const float xs[] = {GlyphAt(*t, 0)->Position().x, GlyphAt(*t, 3)->Position().x};
    t->AddTextWaves(0.15f, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(t->waveHalfLoopTime, 0.25f);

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
    host.RunFrame();
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().y, 1.15f, kEps);
    host.SetFrameTime(0.25f);
    host.RunFrame();
    EXPECT_NEAR(GlyphAt(*t, 0)->Position().y, 1.0f, kEps);
}

TEST_F(TextTest, BadWaveSettingsAreRefusedAndKeepThePreviousOnes) {
    Text2DBeh* t = MakeText();
    t->AddTextWaves(0.2f, 1.0f, 0.1f);
    t->waveTime = 0.3f;
    struct Bad {
        float height, loop, shift;
        const char* message;
    };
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
    EXPECT_EQ(t->waveFigShift, 0.0f);
    EXPECT_EQ(t->waveTime, 0.3f);
}

TEST_F(TextTest, TextManagerCoversEveryIdInBothLanguages) {
    TextManager mng;
    constexpr int last = static_cast<int>(TextID::StarsOf);
    for (int id = -1; id <= last + 2; ++id) {
        const bool valid = id >= 1 && id <= last;
        mng.lang = GameLanguage::English;
        EXPECT_EQ(!mng.GetText(static_cast<TextID>(id)).empty(), valid) << id;
        mng.lang = GameLanguage::Russian;
        EXPECT_EQ(!mng.GetText(static_cast<TextID>(id)).empty(), valid) << id;
    }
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
TEST_F(TextTest, EveryRussianTextIsDrawnWithoutMissingGlyphs) {
    SetLanguage(GameLanguage::Russian);
    Text2DBeh* t = MakeText();
    for (int id = 1; id <= 66; ++id) {
        const std::string str = GameConfig::textMng->GetText(static_cast<TextID>(id));
        if (!str.empty()) t->CreateText({}, str, TextAlign::Center, 1.0f, Color::White());
    }
    EXPECT_EQ(log.All().size(), 0u) << (log.All().empty() ? "" : log.All().front());
}

// A stored language always wins; without one the system's language decides.
TEST_F(TextTest, LanguageComesFromAndGoesToThePreferenceStore) {
    struct Case {
        int stored;
        bool present;
        const char* system;
        GameLanguage expected;
    };
    for (const Case& c :
         {Case{0, false, "", GameLanguage::English}, Case{0, false, "C", GameLanguage::English},
          Case{0, false, "en_GB.UTF-8", GameLanguage::English},
          Case{0, false, "ru_RU.UTF-8", GameLanguage::Russian},
          Case{0, false, "ru-RU", GameLanguage::Russian}, Case{0, false, "RU", GameLanguage::Russian},
          Case{0, false, "rue_UA", GameLanguage::English}, Case{1, true, "", GameLanguage::Russian},
          Case{2, true, "", GameLanguage::English}, Case{0, true, "ru_RU.UTF-8", GameLanguage::English},
          Case{1, true, "de_DE", GameLanguage::Russian}}) {
        engine().SetPrefs(nullptr);
        engine().systemLanguage = c.system;
        if (c.present) engine().Prefs().SetInt("language", c.stored);
        EXPECT_EQ(TextManager().GetLanguage(), c.expected) << c.stored << " " << c.system;
    }
    engine().systemLanguage.clear();
    TextManager mng;
    mng.SwitchLanguage(GameLanguage::Russian);
    EXPECT_EQ(engine().Prefs().GetInt("language", -1), 1);
    EXPECT_EQ(mng.GetText(TextID::Back), "НАЗАД");
    mng.SwitchLanguage(GameLanguage::English);
    EXPECT_EQ(engine().Prefs().GetInt("language", -1), 0);
    EXPECT_EQ(mng.GetText(TextID::Back), "BACK");
}

}  // namespace
}  // namespace inlay
