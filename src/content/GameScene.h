// The game's scene as an editor would set it up: the permanent objects
// (controller, play table, sound manager, background, adverts, menu panel)
// and every template they clone, with their pictures and sounds.
#pragma once

#include <memory>
#include <string>

#include "platform/Scene.h"

namespace inlay::content {

struct Assets;

struct GameSceneRefs {
    ObjectRef game;
    ObjectRef table;
    ObjectRef sound;
    ObjectRef background;
    ObjectRef ads;
    ObjectRef menuPanel;
};

struct ContentOptions {
    // Folder of the generated art and sound pack; empty means stand-ins only.
    std::string assetDir;
    // The pack read already (see AssetsReadAhead); when null it is read from assetDir.
    std::shared_ptr<Assets> assets = nullptr;
    // The colour of the cover over the game's start-up, which the menu clears
    // from: in the browser the page's own loading screen's, so that the one
    // hands over to the other unseen.
    Color startCover = Color::Black();
};

// Builds the scene in the engine's scene. Needs a running Engine.
GameSceneRefs BuildGameScene(const ContentOptions& options);

// The pack folder next to the running program, or the INLAY_ASSETS variable.
std::string DefaultAssetDir();

}  // namespace inlay::content
