// The help screen: a few short pages, each a title, a picture drawn from the
// game's own tiles and a few lines, with a dot per page (the current one
// bright) and a back button. A tap anywhere but on a button or a dot turns to
// the next page; a tap on a dot opens its page.
#pragma once

#include <memory>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextID.h"

namespace inlay {

class Palette;

class HelpPagesBeh : public Behaviour {
  public:
    static constexpr int pageCount = 4;
    static constexpr float titleY = 4.4f;
    static constexpr float firstLineY = -0.2f;
    static constexpr float lineGap = 0.5f;
    static constexpr float dotsY = -2.9f;
    static constexpr float dotGap = 0.6f;
    static constexpr float dotSize = 0.3f;
    static constexpr float backY = -3.8f;
    static constexpr float tileScale = 0.9f;  // a tile picture is this many cells wide

    // Set in the scene.
    PrefabRef textBase;
    PrefabRef buttonBase;
    SpritePtr dotSprite;   // a round spot
    SpritePtr starSprite;  // a star of a completed tile's burst
    SpritePtr barSprite;   // a plain white square
    // Set by the controller before Create.
    std::shared_ptr<Palette> palette;  // the tiles' colours
    PressButton onBack;                // called with BackFromHelp

    void Create();
    void ShowPage(int page);
    int GetPage() const { return page_; }
    // Centre of a page's dot.
    static Vec3 DotPosition(int page);
    const std::vector<ObjectRef>& GetObjects() const { return objects_; }

    void Update(float deltaTime) override;
    void OnDestroy() override { ClearPage(); }

  private:
    void ClearPage();
    void AddTitle(TextID id);
    void AddLines(std::initializer_list<TextID> ids);
    // Returns how many lines the text took.
    int AddText(Vec3 pos, TextID id, float scale, Color color);
    void AddDots();
    void AddBackButton();
    // A tile as the board draws it: its background and, on it, a gem (figure) or a hole (place).
    void AddTile(Vec3 pos, int shape, bool hole, int colour, float alpha = 1.0f);
    void AddPlain(const SpritePtr& sprite, Vec3 pos, Vec2 size, Color color, int order);

    void MatchingPage();
    void SpringsPage();
    void StaticPage();
    void EndlessPage();

    // The page a tap at this world point asks for, or -1.
    int PageForTap(Vec2 screenPos) const;

    std::vector<ObjectRef> objects_;
    int page_ = 0;
};

}  // namespace inlay
