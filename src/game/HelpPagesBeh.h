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

    // How a page stands: upright the picture over the lines, all centred; in a short landscape
    // window, drawn smaller, the picture on the left beside the lines, which grow, on the right.
    struct Look {
        Vec3 pictureShift;  // from where the page draws its picture upright
        Vec3 linesAt;       // the first line's centre
        float linesWidth;   // 0: the view's width
        float textGrowth;   // of the lines' and the picture's words
        float titleScale;
    };
    static constexpr Look upright{{0.0f, 0.0f, 0.0f}, {0.0f, firstLineY, 0.0f}, 0.0f, 1.0f, 1.0f};
    static constexpr Look landscape{{-3.6f, -1.2f, 0.0f}, {3.2f, 2.2f, 0.0f}, 6.0f, 1.15f, 1.35f};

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
    int AddText(Vec3 pos, TextID id, float scale, Color color, float maxWidth = 0.0f);
    static const Look& CurrentLook();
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
    Vec3 pictureShift_;  // added to every picture's place while a page draws its picture
};

}  // namespace inlay
