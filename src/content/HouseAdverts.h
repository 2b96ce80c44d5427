// What the house adverts offer this player, in their language:
//  - where the browser offers to install the game, the install banner, whose
//    button opens the browser's own dialog;
//  - otherwise the endless mode's banner: on the main menu its Play button
//    starts an endless game; on every other screen, where a tap must not end
//    what the player is doing, it shows their best score instead.
// The card between levels is the endless mode's, with the best score.
#pragma once

#include <memory>

#include "platform/HouseAds.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace inlay::content {

struct Assets;

// Where the art generator's pictures leave room for the game, in picture
// units from their middle: the banner's plate for its button or the best
// score, and the card's plate for the best score.
inline constexpr Vec2 kBannerPlate{1.27f, 0.0f};
inline constexpr float kCardBestY = -2.35f;

// `textBase` is the sprite text's template; `game` the controller (GameBeh).
HouseAdChoice HouseAdverts(std::shared_ptr<const Assets> assets, PrefabRef textBase, ObjectRef game);

}  // namespace inlay::content
