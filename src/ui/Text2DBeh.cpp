/*
 * Draws a UTF-8 string as a row of sprite objects. CreateText decodes the string, finds a sprite
 * for each code through FindGlyph and lets AddGlyph clone one object for it, recorded in text.
 * SetLayer, the wave animation and OnDestroy all work on that list, so they reach only glyphs
 * already made. The wave also needs startPos, which CreateText sets. Which sprites can be found
 * depends on the language of the shared text manager at the time of the call.
 */
#include "ui/Text2DBeh.h"

#include <cmath>

#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

constexpr char32_t kSpace = 32;
constexpr char32_t kReplacement = 0xFFFD;
// Codes below this come from the Latin array in either language.
constexpr char32_t kFirstNonLatin = 1000;
constexpr int kRussianLetters = 64;

// Code points of a UTF-8 string; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < s.size() && j <= i + static_cast<size_t>(extra); ++j) {
            const auto cont = static_cast<unsigned char>(s[j]);
            // Stops at the byte that does not belong, which is then read as the next lead, so a
            // cut-off sequence does not swallow the character after it.
            if ((cont & 0xC0) != 0x80) break;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (j != i + 1 + static_cast<size_t>(extra)) cp = kReplacement;
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Takes a signed index so that codes below an array's first one, which come out negative, give
// null like those past the end.
SpritePtr At(const std::vector<SpritePtr>& sprites, long index) {
    if (index < 0 || index >= static_cast<long>(sprites.size())) return nullptr;
    return sprites[static_cast<size_t>(index)];
}

bool RussianMode() {
    return SharedConfig::textMng && SharedConfig::textMng->GetLanguage() == GameLanguage::Russian;
}

}  // namespace

std::string Text2DBeh::GetText(TextID id) {
    return SharedConfig::textMng ? SharedConfig::textMng->GetText(id) : "";
}

// The Latin array starts at code 33, so 'A' (65) is sprite 32. Cyrillic is found only in Russian
// mode. Capital Yo (1025) lies before the letter range and would give -15, hence its own test;
// small yo (1105) gives 65 and has no glyph.
SpritePtr Text2DBeh::FindGlyph(char32_t code) const {
    if (code < kFirstNonLatin) return At(textSprites, static_cast<long>(code) - textSpaceNextIndex);
    if (!RussianMode()) return nullptr;
    if (code == static_cast<char32_t>(textRuCapitalYe)) return At(textRuSprites, textRuCapitalYeSprite);
    const long index = static_cast<long>(code) - textRuFirst;
    // Only the 64 letters from capital A to small ya; the slot after them is Yo.
    if (index >= kRussianLetters) return nullptr;
    return At(textRuSprites, index);
}

// Must step exactly as CreateText does, or centred and right-aligned text shifts. Codes without a
// glyph add nothing in both. Glyphs 0.3 and 0.5 wide with a space between give 0.32 + 0.1 + 0.52 =
// 0.94 at scale 1.
float Text2DBeh::GetTextWidth(const std::string& str, float scale) const {
    float advance = 0.0f;
    for (char32_t c : DecodeUtf8(str)) {
        if (c == kSpace) {
            advance += spaceWidth * scale;
        } else if (SpritePtr glyph = FindGlyph(c)) {
            advance += (glyph->WorldSize().x + intercharWidth) * scale;
        }
    }
    return advance;
}

void Text2DBeh::CreateText(Vec3 anchor, const std::string& str, TextAlign align, float scale, Color color) {
    if (str.empty()) {
        Log::Info("Empty string.");
        return;
    }
    // Kept after the call as the left end and as the height the waves start from. Glyphs of an
    // earlier call stay in text; the new ones are added behind them.
    startPos = anchor;
    if (align == TextAlign::Center) startPos.x -= GetTextWidth(str, scale) * 0.5f;
    if (align == TextAlign::Right) startPos.x -= GetTextWidth(str, scale);

    float advance = 0.0f;
    for (char32_t c : DecodeUtf8(str)) {
        if (c == kSpace) {
            advance += spaceWidth * scale;
            continue;
        }
        SpritePtr glyph = FindGlyph(c);
        if (!glyph) {
            Log::Info("Char sprite not found for " + EncodeUtf8(c));
            continue;
        }
        const float w = glyph->WorldSize().x;
        // Half the scaled width is added because x places the object itself: with a centred pivot
        // the sprite's left edge then falls on advance.
        AddGlyph(glyph, advance + w * 0.5f * scale, scale, color);
        advance += (w + intercharWidth) * scale;
    }
}

void Text2DBeh::AddGlyph(const SpritePtr& glyph, float x, float scale, Color color) {
    if (!digitBase) return;
    Scene& sc = scene();
    ObjectRef ref = digitBase->Instantiate(sc, startPos + Vec3(x, 0.0f, 0.0f));
    GameObject* go = sc.Get(ref);
    if (!go) return;
    // A template without a renderer is given one, so it need not hold a picture.
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = glyph;
    go->renderer->color = color;
    go->SetLocalScale(Vec3(scale, scale, scale));
    go->SetParent(gameObject()->ref(), true);
    text.push_back(ref);
}

void Text2DBeh::SetLayer(const std::string& name, int order) {
    for (ObjectRef ref : text) {
        GameObject* go = scene().Get(ref);
        if (!go || !go->renderer) continue;
        go->renderer->SetLayer(name);
        go->renderer->order = order;
    }
}

// The clone is returned even when it has no Text2DBeh or str is empty. An order given without a
// layer is ignored.
ObjectRef Text2DBeh::Spawn(const PrefabRef& base, Scene& scene, Vec3 pos, const std::string& str,
                           TextAlign align, float scale, Color color, const std::string& layer, int order) {
    if (!base) return {};
    ObjectRef ref = base->Instantiate(scene, pos);
    if (auto* text = scene.Get<Text2DBeh>(ref)) {
        text->CreateText(pos, str, align, scale, color);
        // Only the glyphs CreateText made take the layer.
        if (!layer.empty()) text->SetLayer(layer, order);
    }
    return ref;
}

void Text2DBeh::AddTextWaves(float height, float loopTime, float figShift) {
    // Written as a negation so that NaN is refused too. A refused call leaves a running wave as it
    // was; the positive loop time is needed for the divisions in UpdateWaves.
    if (!(height > 0.0f)) {
        Log::Info("Text wave height less or equal zero.");
        return;
    }
    if (!(loopTime > 0.0f)) {
        Log::Info("Text wave time less or equal zero.");
        return;
    }
    if (!(figShift >= 0.0f)) {
        Log::Info("Text wave shift less than zero.");
        return;
    }
    waveHeight = height;
    waveLoopTime = loopTime;
    waveHalfLoopTime = loopTime * 0.5f;
    waveFigShift = figShift;
    textWaves = true;
}

void Text2DBeh::Update(float deltaTime) {
    if (!textWaves) return;
    waveTime += deltaTime;
    // Keeps the time within one loop: with a loop of 2, 2.2 becomes 0.2.
    if (waveTime > waveLoopTime) waveTime = std::fmod(waveTime, waveLoopTime);
    UpdateWaves();
}

// A triangle wave: each glyph rises to waveHeight and back once per loop,
// ahead of its left neighbour by waveFigShift.
void Text2DBeh::UpdateWaves() {
    float t = waveTime;
    for (ObjectRef ref : text) {
        if (GameObject* go = scene().Get(ref)) {
            // For a loop of 2, height 0.4, shift 0.25 and time 0.9, the first glyph rises 0.9 *
            // 0.4 = 0.36. The second is at 1.15, already falling, and stands at 0.85 * 0.4 = 0.34.
            const float p = t > waveLoopTime ? std::fmod(t, waveLoopTime) : t;
            const float rise = p <= waveHalfLoopTime ? p / waveHalfLoopTime
                                                     : 1.0f - (p - waveHalfLoopTime) / waveHalfLoopTime;
            Vec3 pos = go->Position();
            // Built from startPos rather than from the last height, so the rise does not add up
            // from frame to frame.
            pos.y = startPos.y + waveHeight * rise;
            go->SetPosition(pos);
        }
        // Counted for a vanished glyph as well, so the others keep their phase.
        t += waveFigShift;
    }
}

void Text2DBeh::OnDestroy() {
    for (ObjectRef ref : text) scene().Destroy(ref);
    text.clear();
}

}  // namespace inlay
