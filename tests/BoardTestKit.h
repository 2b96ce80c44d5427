// Shared set-up for the board and tile suites: small rules, a palette,
// material and part registry, fixture templates for tiles, parts, areas,
// curtains and hints, and a stand-in for the play table that drives the
// areas every frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestScene.h"
#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "board/BorderBeh.h"
#include "board/HinterBeh.h"
#include "board/TilesMoveChain.h"
#include "game/GameConfig.h"
#include "levels/GameLevel.h"
#include "platform/Trace.h"
#include "sprites/PartSpritesManager.h"
#include "sprites/TileMaterial.h"
#include "tiles/GameRulesGeometry.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"

namespace inlay::testing {

// Does what the play table does while a level is played: new touches go to
// the tiles, then every playing area runs its bookkeeping and motion.
struct TableDriver : Behaviour {
    // Filled by MakeArea. The refs are looked up anew each frame, so an area that has gone is
    // skipped.
    std::vector<ObjectRef> areas;
    bool dispatchTouches = true;
    // Turning this off freezes the areas while touches still go out, since they are dispatched
    // before the check.
    bool updateAreas = true;
    // Touches come first, so that a click takes effect before the areas move in the same frame.
    void Update(float dt) override {
        if (dispatchTouches) GameConfig::TouchUpdate();
        if (!updateAreas) return;
        for (ObjectRef a : areas) {
            auto* area = scene().Get<BoardAreaBeh>(a);
            if (area && area->GetState() == BoardAreaState::Playing) area->UpdateArea(dt);
        }
    }
};

// Fixture that builds a complete small board world in its constructor and publishes it through
// GameConfig's static members. A test usually makes a scheme, passes it to MakeArea, calls
// OpenAreas, and then runs frames while TableDriver plays the table's part. FindPair and
// ExpectStatsMatchBoard read the board afterwards.
class BoardTest : public SceneTest {
  protected:
    // Used both for the rules' shape areas and for the sprite parts, so that there are as many of
    // one as of the other.
    static constexpr int kShapes = 6;

    BoardTest() {
        driverObj = scene().CreateObject("TableDriver");
        driver = scene().Get(driverObj)->AddComponent<TableDriver>();

        rules = std::make_shared<GameRulesGeometry>(true, 2);
        for (int i = 0; i < kShapes; ++i)
            rules->AddArea(std::make_unique<RulesArea>(PartType::Normal, i, Vec2(0.0f, 0.0f)));
        // One template object is registered for holes and for parts alike, so figures and places
        // are built from the same template.
        auto one = std::make_shared<TileTemplate>(1);
        rules->AddHoleTemplate(one);
        rules->AddPartTemplate(one);

        palette = std::make_shared<Palette>(Color(0.2f, 0.2f, 0.2f, 1.0f), Color(1.0f, 1.0f, 0.0f, 1.0f), 0);
        // Five colours that differ only in red: 0.0, 0.2, 0.4, 0.6 and 0.8.
        for (int i = 0; i < 5; ++i) palette->Add(Color(0.2f * static_cast<float>(i), 0.5f, 1.0f, 1.0f));

        tileSprite = Sprite128("tile");
        // Set before the sprites manager, which is constructed from this list. MakeArea later adds
        // each scheme's palette to its one material.
        GameConfig::materials = {std::make_shared<TileMaterial>(tileSprite, tileSprite, tileSprite)};
        GameConfig::sprites = std::make_shared<PartSpritesManager>(GameConfig::materials);
        for (int i = 0; i < kShapes; ++i)
            GameConfig::sprites->AddPart(TilePartType::GraySprite, Sprite128("gem"), nullptr,
                                         Sprite128("decor"), Sprite128("hole"), nullptr);

        // Inner templates are made before those that refer to them: flare before part, part and
        // glow before tile, curtain and hinter before area. Each set-up function therefore finds
        // the member it copies already filled.
        flarePrefab = MakePrefab("Flare", [](GameObject& go) { go.renderer.emplace(); });
        partPrefab = MakePrefab("TilePart", [this](GameObject& go) {
            go.renderer.emplace();
            go.trail.emplace();
            go.AddComponent<PartBeh>()->flareBase = flarePrefab;
        });
        glowPrefab = MakePrefab("Glow", [](GameObject& go) { go.renderer.emplace(); });
        tilePrefab = MakePrefab("Tile", [this](GameObject& go) {
            go.renderer.emplace();
            go.mask.emplace();
            go.collider.emplace();
            // The size of the fixture's sprites in the world: 128 pixels at 100 pixels per unit.
            go.collider->size = {1.28f, 1.28f};
            // TouchDispatch::ClickRay returns only objects tagged "Button" or "BaseTile", so
            // without the tag a tap would not find the tile there.
            go.tag = "BaseTile";
            auto* t = go.AddComponent<TileBeh>();
            t->tilePart = partPrefab;
            t->tileGlow = glowPrefab;
        });
        curtainPrefab = MakePrefab("Curtain", [](GameObject& go) { go.renderer.emplace(); });
        hintPrefab = MakePrefab("Hint", [](GameObject& go) { go.renderer.emplace(); });
        hinterPrefab = MakePrefab(
            "Hinter", [this](GameObject& go) { go.AddComponent<HinterBeh>()->hintBase = hintPrefab; });
        areaPrefab = MakePrefab("BoardArea", [this](GameObject& go) {
            go.renderer.emplace();
            auto* a = go.AddComponent<BoardAreaBeh>();
            a->curtainBase = curtainPrefab;
            a->hinterBase = hinterPrefab;
        });
        GameConfig::gameTile = tilePrefab;

        // One border style, as the controller makes them at start-up.
        borderPiecePrefab = MakePrefab("BorderPiece", [](GameObject& go) { go.renderer.emplace(); });
        ObjectRef borderObj = scene().CreateObject("BorderStyle");
        auto* border = scene().Get(borderObj)->AddComponent<BorderBeh>();
        // The pictures and the piece template are in place before Create is called on the style.
        for (int i = 0; i < 8; ++i) border->borderBases.push_back(Sprite128("border"));
        border->borderTile = borderPiecePrefab;
        border->Create(0);
        GameConfig::borders = {borderObj};

        // The default is a timed level without hints; a test that needs another calls UseLevel
        // again before making its areas.
        UseLevel(true, false);
    }

    static SpritePtr Sprite128(const char* name) {
        return Sprite::Create(std::make_shared<Texture>(128, 128), {0, 0, 128, 128}, {0.5f, 0.5f}, 100.0f,
                              name);
    }

    // A level on the fixture rules (every shape allowed).
    void UseLevel(bool timeLevel, bool showHint) {
        // Replaces the current level but builds on the same rules object. Areas made earlier were
        // given the previous level, so call this before MakeArea.
        GameConfig::level =
            std::make_shared<GameLevel>(rules, -1, BackImageType::Teal, LevelMusic::Work, timeLevel);
        GameConfig::level->SetShowHint(showHint);
    }

    // A Static area with Normal fill.
    std::shared_ptr<BoardAreaScheme> StaticScheme(int cols, int rows, CardinalDirMask shifts,
                                                  Vec2 start = {-2, -2}) {
        return std::make_shared<BoardAreaScheme>(palette, 0, 0, start, cols, rows, false, 0,
                                                 BoardAreaFill::Normal, 4.0f, shifts);
    }
    std::shared_ptr<BoardAreaScheme> PuzzleScheme(int cols, int rows, Vec2 start = {-2, -2}) {
        return std::make_shared<BoardAreaScheme>(palette, 0, 0, start, cols, rows, true, 0, 4.0f, 0, 0);
    }
    // Leaves direction, speed and refill to the test, and starts by default at y -4 where the
    // other two makers start at -2.
    std::shared_ptr<BoardAreaScheme> SpringScheme(int cols, int rows, CardinalDir dir, float speed,
                                                  int refill, BoardAreaFill fill = BoardAreaFill::Puzzle,
                                                  bool separated = false, Vec2 start = {-2, -4}) {
        return std::make_shared<BoardAreaScheme>(palette, 0, 0, start, cols, rows, true, 0, fill, 4.0f,
                                                 refill, dir, speed, separated);
    }

    // What the table does for each scheme: palette, statistics pool, clone, Create.
    BoardAreaBeh* MakeArea(const std::shared_ptr<BoardAreaScheme>& scheme) {
        // The palette and the pool are registered before Create, so they are there when the area
        // is built.
        GameConfig::materials[0]->AddPalette(scheme->GetPalette());
        GameConfig::level->GetRules()->AddPool(scheme->GetPool());
        ObjectRef obj = areaPrefab->Instantiate(scene(), {0, 0, 0});
        auto* area = scene().Get<BoardAreaBeh>(obj);
        // Taken before the push below, so an area's index equals its place in the driver's list:
        // the first gets 0, the second 1.
        area->SetAreaIndex(static_cast<int>(driver->areas.size()));
        // The callback reads bonusAnswer when it is called, so a test may change the answer after
        // the area is made. It captures the fixture, which must outlive the area's use of it.
        area->Create(scheme, GameConfig::level, [this](const CompletedTile& tile) {
            completions.push_back(tile);
            return bonusAnswer;
        });
        driver->areas.push_back(obj);
        return area;
    }

    // Starts every area and runs frames until all of them play.
    void OpenAreas() {
        // Plain pointers are gathered once and used in every frame of the wait, so no area may be
        // destroyed while the areas open.
        std::vector<BoardAreaBeh*> all;
        for (ObjectRef a : driver->areas) all.push_back(scene().Get<BoardAreaBeh>(a));
        for (auto* a : all) a->StartArea();
        // A timeout is a fatal failure, but in GoogleTest it leaves only this function; the
        // calling test goes on unless it checks for it.
        ASSERT_TRUE(host.RunUntil(
            [&] {
                for (auto* a : all)
                    if (a->GetState() != BoardAreaState::Playing) return false;
                return true;
            },
            400));
    }

    TileBeh* Tile(ObjectRef ref) { return scene().Get<TileBeh>(ref); }

    // Shape areas of a tile's parts.
    std::vector<int> Shapes(ObjectRef tile) {
        // `tile` must refer to a living tile, since the result of Tile is used unchecked. Parts
        // that no longer exist are left out, and the order of GetParts is kept.
        std::vector<int> out;
        for (ObjectRef p : Tile(tile)->GetParts())
            if (auto* part = scene().Get<PartBeh>(p)) out.push_back(part->type);
        return out;
    }

    // An active figure and an active place of one shape, over the given areas.
    bool FindPair(const std::vector<BoardAreaBeh*>& areas, ObjectRef& figure, ObjectRef& place) {
        // Takes the first match in the order of the areas and their tiles; the place may lie in
        // the figure's own area or in another. When it returns false, both outputs are untouched.
        for (auto* a : areas)
            for (ObjectRef f : a->GetTiles()) {
                TileBeh* tf = Tile(f);
                // Figures without parts are passed over, because an empty list would equal that of
                // an empty place.
                if (!tf || tf->IsHole() || tf->GetState() != TileState::Active || Shapes(f).empty()) continue;
                for (auto* b : areas)
                    for (ObjectRef p : b->GetTiles()) {
                        TileBeh* tp = Tile(p);
                        if (!tp || !tp->IsHole() || tp->GetState() != TileState::Active) continue;
                        // The lists are compared in order, so shapes 1, 2 do not match 2, 1.
                        if (Shapes(p) == Shapes(f)) {
                            figure = f;
                            place = p;
                            return true;
                        }
                    }
            }
        return false;
    }

    // The rules' statistics of pool `pool` equal what the areas hold on the board
    // (a tile whose removal has started still counts the parts it lost).
    void ExpectStatsMatchBoard(const std::vector<BoardAreaBeh*>& areas, int pool = 0) {
        // Pass every area that uses the pool: tiles are not filtered by pool, so an area left out
        // or a foreign one added spoils the expected counts.
        GameRules& r = *GameConfig::level->GetRules();
        int holes = 0, parts = 0;
        std::vector<int> areaHoles(static_cast<size_t>(r.Count())), areaParts(static_cast<size_t>(r.Count()));
        for (auto* a : areas) {
            for (ObjectRef ref : a->GetTiles()) {
                TileBeh* t = Tile(ref);
                ASSERT_NE(t, nullptr);
                (t->IsHole() ? holes : parts) += 1;
                std::vector<int> own, op;
                // Only the source of the shapes depends on the state; the tile itself has been
                // counted above in any case.
                if (t->GetState() == TileState::Removing || t->GetState() == TileState::Done) {
                    own = t->GetLostParts();
                    op = t->GetLostOpParts();
                } else {
                    t->CollectParts(own, op);
                }
                // Own shapes count on the tile's side and op shapes on the opposite one. A hole
                // with own 2 and op 4 adds to areaHoles[2] and areaParts[4]; a figure with the
                // same lists adds to areaParts[2] and areaHoles[4].
                for (int s : own) (t->IsHole() ? areaHoles : areaParts)[static_cast<size_t>(s)] += 1;
                for (int s : op) (t->IsHole() ? areaParts : areaHoles)[static_cast<size_t>(s)] += 1;
            }
        }
        EXPECT_EQ(r.GetStats().GetHoles(pool), holes);
        EXPECT_EQ(r.GetStats().GetParts(pool), parts);
        // Goes through all the rules' areas, even those with no tile on the board, so a count left
        // over from a removed tile shows up too.
        for (int i = 0; i < r.Count(); ++i) {
            EXPECT_EQ(r.GetArea(i)->GetStats().GetHoles(pool), areaHoles[static_cast<size_t>(i)])
                << "shape " << i;
            EXPECT_EQ(r.GetArea(i)->GetStats().GetParts(pool), areaParts[static_cast<size_t>(i)])
                << "shape " << i;
        }
    }

    ObjectRef driverObj;
    // Not owned: the component belongs to driverObj and is valid only while that object lives.
    TableDriver* driver = nullptr;
    std::shared_ptr<GameRulesGeometry> rules;
    std::shared_ptr<Palette> palette;
    SpritePtr tileSprite;
    PrefabRef borderPiecePrefab, flarePrefab, partPrefab, glowPrefab, tilePrefab, curtainPrefab, hintPrefab,
        hinterPrefab, areaPrefab;
    // Completed tiles of all areas together, in the order they were reported.
    std::vector<CompletedTile> completions;
    // What the completion callback returns to the area.
    bool bonusAnswer = false;
};

}  // namespace inlay::testing
