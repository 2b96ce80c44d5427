// Simple generated pictures and tones that stand in for the art pack where a
// file is missing, so that every screen still shows something visible.
#pragma once

#include <string>
#include <vector>

#include "platform/AudioFwd.h"
#include "platform/Texture.h"

namespace inlay::content {

// A plain white rectangle of w x h pixels (tinted when drawn).
SpritePtr StandInRect(const std::string& name, int w, int h, float pixelsPerUnit);
// A magenta-and-black checker: the visible placeholder for a broken asset.
SpritePtr StandInPlaceholder(const std::string& name, int w, int h, float pixelsPerUnit);
// The same checker into w x h pixels.
void FillPlaceholder(std::vector<Color32>& pixels, int w, int h);
// A grey gem silhouette: shape i of a family of polygons and discs.
SpritePtr StandInGem(int index);
// A short sine tone.
AudioClipPtr StandInTone(const std::string& name, float frequency, float seconds);

}  // namespace inlay::content
