// What every front end of the program (the desktop window, the headless run
// and the browser page) does alike: how a run begins (configuration, seed,
// the log on the trace), the game's scene with the command line's start point
// and built-in player, and pausing a level in play when the game goes to the
// background.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "content/GameScene.h"

namespace inlay {

class AdsSdk;

class ProgramScene {
  public:
    // The advertising network the command line asks for: none by default.
    static std::unique_ptr<AdsSdk> AdsFor(AdsChoice choice);
    // Default configuration, the seed, and log messages as trace events.
    static void BeginRun(const CommandLine& cl);
    // The default configuration with what the command line changes in it (debug drawing).
    static void Configure(const CommandLine& cl);
    // The game's scene from the pack in `content`, then the start point and
    // built-in player the command line asks for, made after the scene so that
    // they act after the controller in every frame. Needs a running Engine
    // with its preferences and adverts installed.
    static ProgramScene Build(const CommandLine& cl, const content::ContentOptions& content);

    // Pauses the level as the pause button does, when one is in play; true if it did.
    bool PauseLevelInPlay() const;
    // The window or page went to the background: the level in play pauses,
    // and a level still setting up pauses as soon as it is in play unless the
    // player is back by then. `Update` runs before every frame and is told
    // whether the game is still in the background.
    void OnFocusLost();
    void Update(bool stillAway);

    content::GameSceneRefs refs;
    ObjectRef startPoint;  // null without --start
    ObjectRef player;      // null without --autoplay

  private:
    bool pauseWhenInPlay_ = false;
};

}  // namespace inlay
