#include "ui/TextFit.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

constexpr float kSlack = 1e-5f;  // rounding in the widths' sums

struct Split {
    float widest = 0.0f;
    std::vector<size_t> breaks;
};

// The split of the words into `lines` lines whose widest line is the narrowest possible.
Split NarrowestSplit(const std::vector<float>& widths, float space, size_t lines) {
    const size_t n = widths.size();
    std::vector<float> prefix(n + 1, 0.0f);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + widths[i];
    auto lineWidth = [&](size_t from, size_t to) {  // words [from, to)
        return prefix[to] - prefix[from] + space * static_cast<float>(to - from - 1);
    };
    constexpr float kNone = std::numeric_limits<float>::infinity();
    // best[k][j]: the widest line when the first j words make k lines; from[k][j]: where its last line
    // starts.
    std::vector<std::vector<float>> best(lines + 1, std::vector<float>(n + 1, kNone));
    std::vector<std::vector<size_t>> from(lines + 1, std::vector<size_t>(n + 1, 0));
    best[0][0] = 0.0f;
    for (size_t k = 1; k <= lines; ++k) {
        for (size_t j = k; j <= n; ++j) {
            for (size_t i = k - 1; i < j; ++i) {
                if (best[k - 1][i] == kNone) continue;
                const float widest = std::max(best[k - 1][i], lineWidth(i, j));
                if (widest < best[k][j]) {
                    best[k][j] = widest;
                    from[k][j] = i;
                }
            }
        }
    }
    Split split{best[lines][n], {}};
    for (size_t k = lines, j = n; k > 1; --k) {
        j = from[k][j];
        split.breaks.push_back(j);
    }
    std::reverse(split.breaks.begin(), split.breaks.end());
    return split;
}

}  // namespace

TextFit::Lines TextFit::Fit(const std::vector<float>& wordWidths, float spaceWidth, float room, float scale,
                            int maxLines, float linePad, float leastShrink) {
    Lines out{scale, {}};
    if (wordWidths.empty() || !(scale > 0.0f) || !(room > 0.0f)) return out;
    const size_t most = std::min(wordWidths.size(), static_cast<size_t>(std::max(1, maxLines)));
    for (size_t lines = 1; lines <= most; ++lines) {
        Split split = NarrowestSplit(wordWidths, spaceWidth, lines);
        split.widest += linePad;
        out.breaks = std::move(split.breaks);
        out.scale = scale;
        if (!(split.widest > 0.0f) || split.widest * scale <= room + kSlack) return out;
        out.scale = room / split.widest;
        if (out.scale >= scale * leastShrink - kSlack) return out;
    }
    return out;  // the place is too narrow for its words: smaller still, on the most lines
}

float TextFit::RoomInView(float anchorX, TextAlign align, float halfWidth) {
    const float right = halfWidth - margin - anchorX;  // room from the anchor to the right edge
    const float left = anchorX + halfWidth - margin;   // and to the left edge
    float room = 0.0f;
    switch (align) {
        case TextAlign::Left:
            room = right;
            break;
        case TextAlign::Right:
            room = left;
            break;
        default:
            room = 2.0f * std::min(left, right);
            break;
    }
    return std::max(room, 0.0f);
}

float TextFit::RoomInView(float anchorX, TextAlign align) {
    if (!Engine::Exists()) return 0.0f;
    const Camera& cam = Engine::Get().camera;
    return RoomInView(anchorX, align, cam.orthographicSize * cam.Aspect());
}

}  // namespace inlay
