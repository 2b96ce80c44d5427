/*
 * Draws a UTF-8 string as one scene object per glyph, plus one per outline, cloned from digitBase.
 * CreateText splits the string into words, measures them at scale 1, lets TextFit choose the line
 * breaks and the scale, has Place work out the positions and AddGlyph make the objects. It appends
 * to text, outlines and baselines together, so one index means the same glyph in all three, which
 * UpdateWaves relies on. The member place must be set before CreateText, as Spawn does, and
 * SetLayer reaches only glyphs that already exist.
 */
#include "ui/Text2DBeh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "config/SharedConfig.h"
#include "pack/PackNames.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "ui/TextFit.h"
#include "ui/TextManager.h"
#include "ui/Utf8.h"

namespace inlay {
namespace {

constexpr char32_t kSpace = 32;
// A space that joins its neighbours into one word (French puts one before ! ? : ;).
constexpr char32_t kNoBreakSpace = 0xA0;

// Both spaces take up width and have no glyph, but only kSpace splits words, so a line never
// breaks at a no-break space.
bool IsSpace(char32_t c) {
    return c == kSpace || c == kNoBreakSpace;
}

SpritePtr At(const std::vector<SpritePtr>& sprites, long index) {
    // Out of range gives null, so the outline list may be shorter than the fill list.
    if (index < 0 || index >= static_cast<long>(sprites.size())) return nullptr;
    return sprites[static_cast<size_t>(index)];
}

// The words of a line, split at every space (two spaces in a row make an empty word).
std::vector<std::u32string> SplitWords(const std::u32string& str) {
    std::vector<std::u32string> words(1);
    for (char32_t c : str) {
        if (c == kSpace) {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// The lines the words make when each break starts a new line.
std::vector<std::u32string> JoinLines(const std::vector<std::u32string>& words,
                                      const std::vector<size_t>& breaks) {
    std::vector<std::u32string> lines(1);
    size_t next = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        // Breaks hold the index of the word that opens each new line and must ascend, since next
        // moves on only at a match. Words a, b, c with a break at 2 give "a b" and "c"; the space
        // at the break is dropped.
        if (next < breaks.size() && breaks[next] == i) {
            lines.emplace_back();
            ++next;
        } else if (i > 0) {
            lines.back() += kSpace;
        }
        lines.back() += words[i];
    }
    return lines;
}

}  // namespace

float Text2DBeh::CaptionScale(float scale) {
    return IsLandscape(Engine::Get().screen) ? scale * landscapeCaptionGrowth : scale;
}

std::string Text2DBeh::GetText(TextID id) {
    // Without a text manager the result is empty, and CreateText draws nothing for an empty
    // string.
    return SharedConfig::textMng ? SharedConfig::textMng->GetText(id) : "";
}

Text2DBeh::Glyph Text2DBeh::FindGlyph(char32_t code) const {
    const long index = packnames::GlyphIndex(code);
    if (index < 0) return {};
    return {At(textSprites, index), At(textOutlines, index)};
}

float Text2DBeh::WidthAtOne(const std::u32string& str) const {
    float advance = 0.0f;
    for (char32_t c : str) {
        if (IsSpace(c)) {
            advance += spaceWidth;
        } else if (SpritePtr glyph = FindGlyph(c).fill) {
            advance += glyph->WorldSize().x + intercharWidth;
        }
    }
    return advance;
}

float Text2DBeh::GetTextWidth(const std::string& str, float scale) const {
    return WidthAtOne(DecodeUtf8(str)) * scale;
}

float Text2DBeh::OutlineReach() const {
    // Judged from the first glyph alone: an outline picture 0.6 wide round a fill 0.5 wide reaches
    // 0.05 beyond it on each side.
    if (textOutlines.empty() || textSprites.empty() || !textOutlines[0] || !textSprites[0]) return 0.0f;
    return 0.5f * (textOutlines[0]->WorldSize().x - textSprites[0]->WorldSize().x);
}

float Text2DBeh::GetLineStep() const {
    return TextFit::lineStep * drawnScale;
}

void Text2DBeh::CreateText(Vec3 anchor, const std::string& str, TextAlign align, float scale, Color color) {
    if (str.empty()) {
        Log::Info("Empty string.");
        return;
    }
    const std::vector<std::u32string> words = SplitWords(DecodeUtf8(str));
    std::vector<float> widths;
    for (const std::u32string& word : words) widths.push_back(WidthAtOne(word));
    float room = TextFit::RoomInView(anchor.x, align);
    // A view room of zero or less is not taken as a limit here, so maxWidth then applies alone.
    if (place.maxWidth > 0.0f) room = room > 0.0f ? std::min(room, place.maxWidth) : place.maxWidth;
    // A short landscape window draws the view small: shrinking a text of ordinary size there takes
    // it below readable, so it takes another line first, where it may. A large title may shrink.
    constexpr float largestOrdinaryScale = 1.2f;
    const bool wrapFirst = IsLandscape(Engine::Get().screen) && scale <= largestOrdinaryScale;
    const float leastShrink = wrapFirst ? 1.0f : TextFit::minShrink;
    const TextFit::Lines fit =
        TextFit::Fit(widths, spaceWidth, room, scale, place.maxLines, 2.0f * OutlineReach(), leastShrink);
    const std::vector<std::u32string> lines = JoinLines(words, fit.breaks);

    drawnScale = fit.scale;
    lineCount = static_cast<int>(lines.size());
    // The scale, line count and width describe the latest call only, while the shown string and
    // the glyph lists grow with every call.
    shownWidth = 0.0f;
    for (const std::u32string& line : lines) shownWidth = std::max(shownWidth, WidthAtOne(line) * drawnScale);
    shown += str;
    const std::vector<Placed> glyphs = Place(lines, anchor, align, drawnScale);
    // Without a glyph template the measurements above are still set, but no objects are made.
    if (!digitBase) return;
    // Every outline first, so that no glyph's outline covers its neighbour.
    Color outline = outlineColor;
    // The outline fades with the text: an outline alpha of 0.8 under a text alpha of 0.5 is drawn
    // at 0.4.
    outline.a *= color.a;
    // A glyph without an outline still adds an empty ref, which keeps outlines[i] paired with
    // text[i].
    for (const Placed& p : glyphs)
        outlines.push_back(p.glyph.outline ? AddGlyph(p.glyph.outline, p.pos, drawnScale, outline)
                                           : ObjectRef{});
    for (const Placed& p : glyphs) {
        text.push_back(AddGlyph(p.glyph.fill, p.pos, drawnScale, color));
        // The resting height, from which the waves measure each glyph's rise.
        baselines.push_back(p.pos.y);
    }
}

std::vector<Text2DBeh::Placed> Text2DBeh::Place(const std::vector<std::u32string>& lines, Vec3 anchor,
                                                TextAlign align, float scale) {
    const float step = TextFit::lineStep * scale;
    const float last = static_cast<float>(lines.size() - 1);
    float firstY = anchor.y;
    if (place.flow == TextFlow::Up) firstY += last * step;
    if (place.flow == TextFlow::Centre) firstY += 0.5f * last * step;
    std::vector<Placed> out;
    for (size_t k = 0; k < lines.size(); ++k) {
        Vec3 start = anchor;
        start.y = firstY - static_cast<float>(k) * step;
        const float width = WidthAtOne(lines[k]) * scale;
        if (align == TextAlign::Center) start.x -= width * 0.5f;
        if (align == TextAlign::Right) start.x -= width;
        if (k == 0) startPos = start;
        float advance = 0.0f;
        for (char32_t c : lines[k]) {
            if (IsSpace(c)) {
                advance += spaceWidth * scale;
                continue;
            }
            const Glyph glyph = FindGlyph(c);
            // A character without a picture is logged and takes no room, just as WidthAtOne counts
            // it.
            if (!glyph.fill) {
                Log::Info("Char sprite not found for " + EncodeUtf8(c));
                continue;
            }
            const float w = glyph.fill->WorldSize().x;
            // The object goes half a glyph past the pen: at scale 2, with the pen at 1 and a glyph
            // 0.4 wide, it sits 1.4 from the line's start.
            out.push_back({glyph, start + Vec3(advance + w * 0.5f * scale, 0.0f, 0.0f)});
            advance += (w + intercharWidth) * scale;
        }
    }
    return out;
}

ObjectRef Text2DBeh::AddGlyph(const SpritePtr& sprite, Vec3 pos, float scale, Color color) {
    Scene& sc = scene();
    ObjectRef ref = digitBase->Instantiate(sc, pos);
    GameObject* go = sc.Get(ref);
    if (!go) return {};
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = sprite;
    go->renderer->color = color;
    go->SetLocalScale(Vec3(scale, scale, scale));
    go->SetParent(gameObject()->ref(), true);
    return ref;
}

void Text2DBeh::SetLayer(const std::string& name, int order) {
    std::vector<ObjectRef> all = outlines;
    all.insert(all.end(), text.begin(), text.end());
    for (ObjectRef ref : all) {
        GameObject* go = scene().Get(ref);
        // Empty refs, kept for glyphs without an outline, are passed over here.
        if (!go || !go->renderer) continue;
        go->renderer->SetLayer(name);
        go->renderer->order = order;
    }
}

ObjectRef Text2DBeh::Spawn(const PrefabRef& base, Scene& scene, Vec3 pos, const std::string& str,
                           TextAlign align, float scale, Color color, const std::string& layer, int order) {
    return Spawn(base, scene, pos, str, align, scale, color, TextPlace{}, layer, order);
}

ObjectRef Text2DBeh::Spawn(const PrefabRef& base, Scene& scene, Vec3 pos, const std::string& str,
                           TextAlign align, float scale, Color color, const TextPlace& place,
                           const std::string& layer, int order) {
    if (!base) return {};
    ObjectRef ref = base->Instantiate(scene, pos);
    // A template without this component still yields its object, only with no text made.
    if (auto* text = scene.Get<Text2DBeh>(ref)) {
        text->place = place;
        text->CreateText(pos, str, align, scale, color);
        // Only the glyphs CreateText made take the layer.
        if (!layer.empty()) text->SetLayer(layer, order);
    }
    return ref;
}

void Text2DBeh::AddTextWaves(float height, float loopTime, float figShift) {
    // The negated tests turn NaN away too. Every check comes before the first assignment, so a
    // refused call leaves an earlier wave running unchanged; the loop time must be above zero
    // because UpdateWaves divides by its half.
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
    // Keeps the remainder instead of restarting at 0, so the wave does not jump: with a loop of 2,
    // a time of 5.5 becomes 1.5.
    if (waveTime > waveLoopTime) waveTime = std::fmod(waveTime, waveLoopTime);
    UpdateWaves();
}

// A triangle wave: each glyph rises to waveHeight and back once per loop,
// ahead of its left neighbour by waveFigShift.
void Text2DBeh::UpdateWaves() {
    float t = waveTime;
    for (size_t i = 0; i < text.size(); ++i) {
        // With a loop of 2 and a height of 0.2, a time of 0.5 and a time of 1.5 both give a rise
        // of 0.5, which lifts the glyph by 0.1. The time is wrapped per glyph, since the added
        // shifts can carry it past the loop.
        const float p = t > waveLoopTime ? std::fmod(t, waveLoopTime) : t;
        const float rise =
            p <= waveHalfLoopTime ? p / waveHalfLoopTime : 1.0f - (p - waveHalfLoopTime) / waveHalfLoopTime;
        for (ObjectRef ref : {text[i], i < outlines.size() ? outlines[i] : ObjectRef{}}) {
            if (GameObject* go = scene().Get(ref)) {
                Vec3 pos = go->Position();
                // Set from the baseline, not added to the current height, so errors do not build
                // up over frames. Fill and outline get the same y and stay together.
                pos.y = baselines[i] + waveHeight * rise;
                go->SetPosition(pos);
            }
        }
        t += waveFigShift;
    }
}

void Text2DBeh::OnDestroy() {
    for (ObjectRef ref : outlines) scene().Destroy(ref);
    for (ObjectRef ref : text) scene().Destroy(ref);
    outlines.clear();
    text.clear();
}

}  // namespace inlay
