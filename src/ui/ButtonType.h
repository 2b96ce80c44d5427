// The kinds of sprite buttons; each fixes a picture and a caption.
#pragma once

#include <functional>

namespace inlay {

enum class ButtonType : int {
    Campaign = 0,
    Levels = 1,
    Settings = 2,
    BackFromMenu = 3,
    BackFromSettings = 4,
    Sounds = 5,
    Music = 6,
    Multiplayer = 7,
    Slot1 = 8,
    Slot2 = 9,
    Slot3 = 10,
    Help = 11,
    BackFromHelp = 12,
    Exit = 13,
    ClearSlot1 = 14,
    ClearSlot2 = 15,
    ClearSlot3 = 16,
    ClearBack1 = 17,
    ClearBack2 = 18,
    ClearBack3 = 19,
    ClearConfirm1 = 20,
    ClearConfirm2 = 21,
    ClearConfirm3 = 22,
    OK = 23,
    LangEn = 24,
    LangRu = 25,
    Play = 27,
    Pause = 28,
    Menu = 29,
    Vibration = 30,
    // Playing the level again from its start: from the pause screen (Restart) and after a
    // loss (Retry); the same picture, since it is the same thing.
    Restart = 31,
    Retry = 32,
    Next = 33,  // on to the next level, from a won level's screen
    BackFromStatistics = 34,
    BackFromLanguages = 35,  // from the list of languages to the settings
    Languages = 36,          // the settings' language row, which opens that list (a name, no badge)
};

// The owner's callback for a pressed button.
using PressButton = std::function<void(ButtonType)>;
// A slider's callback for a new value.
using ChangeValue = std::function<void(float)>;

}  // namespace inlay
