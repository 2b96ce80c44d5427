// One border style: frames board areas with a ring of tile-sized pieces on
// the cells just outside them, side pieces stretched along the sides and
// corner pieces at the corners. The eight styles live for the whole run;
// their pieces are cleared with the level.
#pragma once

#include <memory>
#include <vector>

#include "platform/Scene.h"

namespace inlay {

class CardinalDirMask;

class BorderBeh : public Behaviour {
  public:
    // Pictures of one style, by position in its group of 8.
    enum Piece : int {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Left = 3,
        Right = 4,
        BottomLeft = 5,
        Bottom = 6,
        BottomRight = 7,
    };
    static constexpr int kSpritesPerStyle = 8;

    // Set in the scene: every style's pictures, 8 per style, style after
    // style, and the template cloned for every piece.
    std::vector<SpritePtr> borderBases;
    PrefabRef borderTile;
    // Set in the scene: a glow over each piece position (shared by every
    // style), and the template cloned for it.
    std::vector<SpritePtr> borderGlows;
    PrefabRef glowTile;

    // Takes pictures _index * 8 .. _index * 8 + 7 of borderBases.
    void Create(int _index);
    // Frames the area whose cell (0, 0) is centred at `start`; an absent mask
    // means all four sides. Returns the pieces made for this area alone (none
    // when refused); GetBorders() holds those of every area of the style.
    std::vector<ObjectRef> MakeBorder(Vec2 start, int xSize, int ySize,
                                      const std::shared_ptr<CardinalDirMask>& borderMask);
    // A glow over each of `pieces` (pieces of this style), attached to it and
    // as yet invisible; the caller colours it and destroys it when done.
    std::vector<ObjectRef> MakeGlow(const std::vector<ObjectRef>& pieces);
    // Destroys every piece drawn with this style, for any area.
    void Clear();

    void OnDestroy() override { Clear(); }

    const std::vector<SpritePtr>& GetBorderSprites() const { return borderSprites; }
    const std::vector<ObjectRef>& GetBorders() const { return borders; }
    int GetIndex() const { return index; }
    bool IsChanged() const { return changed; }

  private:
    void AddPiece(Vec2 centre, Piece piece, Vec2 scale);

    std::vector<SpritePtr> borderSprites;
    std::vector<ObjectRef> borders;
    int index = -1;
    bool changed = false;
};

}  // namespace inlay
