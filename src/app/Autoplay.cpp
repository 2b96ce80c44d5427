#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <tuple>

#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "board/TilesMoveChain.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/LevelsScrBeh.h"
#include "game/MenuPanelBeh.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "platform/Input.h"
#include "platform/PortraitViewport.h"
#include "platform/Trace.h"
#include "play/TableBeh.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/KeyFocus.h"

namespace inlay {
namespace {

// Cells before a tile of an area that does not sink leaves the board: never.
constexpr float kStill = 1000.0f;

// How far a spring has sunk toward overflowing, 0 (at the top) to 1.
float Danger(int tilesShift, float moveShift, int tilesShiftMax) {
    if (tilesShiftMax <= 0) return 0.0f;
    return (static_cast<float>(tilesShift) + moveShift) / static_cast<float>(tilesShiftMax);
}

}  // namespace

void Autoplay::Update(float deltaTime) {
    clock += deltaTime;
    if (awaitingPress && !AnnouncedTapLanded()) return;
    if (clock - lastTap < interval) return;
    const std::optional<Vec3> target = ChooseTap();
    if (!target) return;
    const AdsSdk* ads = Engine::Get().Ads();
    if (!useKeys || (ads && ads->IsShowingFullScreen())) {
        Tap(*target);
    } else if (std::optional<NavKey> key = KeyTowards(*target)) {
        PressKey(*key);
    }
}

namespace {

const char* KeyName(NavKey key) {
    switch (key) {
        case NavKey::Up:
            return "Up";
        case NavKey::Down:
            return "Down";
        case NavKey::Left:
            return "Left";
        case NavKey::Right:
            return "Right";
        case NavKey::Next:
            return "Tab";
        default:
            return "Return";
    }
}

// The first arrow of a shortest way from spot `from` to spot `to`, the way the arrows move the focus.
std::optional<NavKey> FirstArrow(const std::vector<KeyFocus::Spot>& spots, size_t from, size_t to) {
    constexpr NavKey arrows[] = {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right};
    std::vector<std::optional<NavKey>> first(spots.size());
    std::vector<bool> seen(spots.size(), false);
    std::deque<size_t> open{from};
    seen[from] = true;
    while (!open.empty()) {
        const size_t at = open.front();
        open.pop_front();
        if (at == to) return first[at];
        for (NavKey arrow : arrows) {
            const std::optional<size_t> next = KeyFocus::Neighbour(spots, at, arrow);
            if (!next || seen[*next]) continue;
            seen[*next] = true;
            first[*next] = at == from ? arrow : first[at];
            open.push_back(*next);
        }
    }
    return std::nullopt;
}

bool Contains(const ControlBox& box, Vec3 p) {
    return std::fabs(p.x - box.center.x) <= box.size.x / 2.0f &&
           std::fabs(p.y - box.center.y) <= box.size.y / 2.0f;
}

}  // namespace

std::optional<NavKey> Autoplay::KeyTowards(Vec3 world) const {
    const std::vector<KeyFocus::Spot> spots = KeyFocus::Spots(scene().Get<MenuPanelBeh>(menuPanel));
    if (spots.empty()) return std::nullopt;
    // The first key only shows the focus.
    if (!KeyFocus::Shown()) return NavKey::Down;
    const std::optional<KeyFocus::Spot> focused = KeyFocus::Focused();
    std::optional<size_t> from, to;
    for (size_t i = 0; i < spots.size(); ++i) {
        if (focused && spots[i].object == focused->object && spots[i].panelControl == focused->panelControl)
            from = i;
        if (!to && Contains(spots[i].box, world)) to = i;
    }
    if (!to) return std::nullopt;
    if (!from) return NavKey::Down;  // the focus passes on at the next key
    if (*from == *to) return NavKey::Press;
    if (std::optional<NavKey> arrow = FirstArrow(spots, *from, *to)) return arrow;
    return NavKey::Next;  // no arrow leads there: Tab goes round every control
}

void Autoplay::PressKey(NavKey key) {
    ++keyCount;
    if (key == NavKey::Press) lastTap = clock;
    awaitingPress = true;
    announcedAt = clock;
    announcedIn = Now();
    if (announceKeys) {
        Trace::Event("autoplay_key", {{"n", std::to_string(keyCount)}, {"key", KeyName(key)}});
    } else {
        Engine::Get().input.QueueKey(key);
    }
}

void Autoplay::Tap(Vec3 world) {
    ++tapCount;
    if (announceTaps) {
        Announce(world);
        return;
    }
    Engine& e = Engine::Get();
    const Vec2 screen = e.camera.WorldToScreenPoint(world);
    e.input.QueueMouseDown(screen);
    e.input.QueueMouseUp(screen);
    lastTap = clock;
}

Autoplay::Situation Autoplay::Now() const {
    Situation now;
    if (auto* controller = scene().Get<GameBeh>(game)) now.game = static_cast<int>(controller->GetState());
    if (auto* t = scene().Get<TableBeh>(table)) now.table = static_cast<int>(t->GetState());
    now.selected = TileBeh::GetSelected();
    const AdsSdk* ads = Engine::Get().Ads();
    now.advert = ads && ads->IsShowingFullScreen();
    now.focusShown = KeyFocus::Shown();
    if (const std::optional<KeyFocus::Spot> focus = KeyFocus::Focused()) {
        now.focusObject = focus->object;
        now.focusControl = focus->panelControl;
    }
    return now;
}

// The rhythm starts again from a tap that came in. A press that the object it
// hit took for itself is not seen here, but what it changed is. A tap that
// never comes is announced again.
bool Autoplay::AnnouncedTapLanded() {
    if (Engine::Get().input.PointerPressedThisFrame() || Now() != announcedIn) {
        awaitingPress = false;
        if (!useKeys) lastTap = clock;
        return true;
    }
    if (clock - announcedAt < announceTimeout) return false;
    awaitingPress = false;
    return true;
}

void Autoplay::Announce(Vec3 world) {
    const Engine& e = Engine::Get();
    // Window pixels from the top-left: the game's screen sits in the middle of a wider window.
    const Vec2 window = ScreenToWindow(e.screen, e.camera.WorldToScreenPoint(world));
    const long x = std::lround(window.x);
    const long y = std::lround(static_cast<float>(e.screen.WindowHeight()) - window.y);
    Trace::Event("autoplay_tap",
                 {{"n", std::to_string(tapCount)}, {"x", std::to_string(x)}, {"y", std::to_string(y)}});
    awaitingPress = true;
    announcedAt = clock;
    announcedIn = Now();
}

// A full-screen advert takes taps once it has been up for its guard time; it
// is tapped in the middle of the screen.
std::optional<Vec3> Autoplay::ChooseAdvertTap() {
    if (advertSeen < 0.0) advertSeen = clock;
    if (clock - advertSeen < HouseAds::kCloseGuard) return std::nullopt;
    return Vec3(0.0f, 0.0f, 0.0f);
}

std::optional<Vec3> Autoplay::ChooseTap() {
    const AdsSdk* ads = Engine::Get().Ads();
    if (ads && ads->IsShowingFullScreen()) return ChooseAdvertTap();
    advertSeen = -1.0;
    auto* controller = scene().Get<GameBeh>(game);
    if (!controller) return std::nullopt;
    switch (controller->GetState()) {
        case GameState::Menu:
            return ChooseMenuTap();
        case GameState::LevelsMap:
            if (!scene().IsAlive(controller->GetLevelsScreen())) return std::nullopt;
            return LevelsScrBeh::BoxPosition(GameConfig::openLevel);
        case GameState::Level:
            return ChooseLevelTap();
        default:
            return std::nullopt;
    }
}

std::optional<Vec3> Autoplay::ChooseMenuTap() const {
    auto* panel = scene().Get<MenuPanelBeh>(menuPanel);
    if (!panel || !panel->IsShown()) return std::nullopt;
    const MenuControl answer = daily     ? MenuControl::Daily
                               : endless ? MenuControl::Endless
                                         : MenuControl::Play;
    return panel->GetControlPosition(answer);
}

std::optional<Vec3> Autoplay::ChooseLevelTap() const {
    auto* t = scene().Get<TableBeh>(table);
    if (!t) return std::nullopt;
    if (t->GetState() == TableState::Playing) return ChooseTileTap();
    // A pause (the window went to the background) is answered with Play.
    if (t->GetState() == TableState::Pause) return FindButton(static_cast<int>(ButtonType::Play));
    if (t->GetState() != TableState::ResultScreen) return std::nullopt;
    // A won level that is not the last one moves on by itself.
    if (t->GetLevelResult() == LevelResult::Failed) return FindButton(static_cast<int>(ButtonType::Retry));
    if (GameConfig::iLevel == GameConfig::maxLevel) return FindButton(static_cast<int>(ButtonType::Menu));
    return std::nullopt;
}

// The on-screen position of a live button of that type that a tap there reaches.
std::optional<Vec3> Autoplay::FindButton(int buttonType) const {
    for (ObjectRef ref : scene().LiveObjects()) {
        auto* button = scene().Get<ButtonBeh>(ref);
        if (!button || static_cast<int>(button->GetButtonType()) != buttonType) continue;
        const Vec3 pos = scene().Get(ref)->Position();
        if (Hittable(ref, pos)) return pos;
    }
    return std::nullopt;
}

bool Autoplay::Hittable(ObjectRef ref, Vec3 world) const {
    const Camera& cam = Engine::Get().camera;
    const Vec2 screen = cam.WorldToScreenPoint(world);
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(cam.PixelWidth()) ||
        screen.y >= static_cast<float>(cam.PixelHeight())) {
        return false;
    }
    return scene().OverlapPoint(cam.ScreenToWorldPoint(screen).XY()) == ref;
}

// Every tile a tap can reach now: active, on a playing area, on screen and on top.
std::vector<Autoplay::Candidate> Autoplay::CollectTiles() const {
    std::vector<Candidate> out;
    auto* t = scene().Get<TableBeh>(table);
    if (!t) return out;
    for (ObjectRef areaRef : t->GetBoardAreas()) {
        auto* area = scene().Get<BoardAreaBeh>(areaRef);
        if (!area || area->GetState() != BoardAreaState::Playing || !area->GetScheme()) continue;
        const BoardAreaScheme& scheme = *area->GetScheme();
        const bool spring = scheme.GetAreaType() == BoardAreaType::Spring;
        const CardinalDir sink = scheme.GetMovingDir() ? scheme.GetMovingDir()->GetDir() : CardinalDir::None;
        for (ObjectRef tileRef : area->GetTiles()) {
            auto* tile = scene().Get<TileBeh>(tileRef);
            if (!tile || tile->GetState() != TileState::Active) continue;
            const Vec3 pos = scene().Get(tileRef)->Position();
            if (!Hittable(tileRef, pos)) continue;
            Candidate c{tileRef, pos, tile->IsHole(), {}, 0.0f, kStill};
            for (ObjectRef partRef : tile->GetParts()) {
                if (auto* part = scene().Get<PartBeh>(partRef)) c.shape.push_back(part->type);
            }
            if (c.shape.empty()) continue;
            std::sort(c.shape.begin(), c.shape.end());
            if (spring) {
                const auto* chain = static_cast<const TilesMoveChain*>(tile->GetChain());
                c.danger =
                    scheme.IsSeparatedSpring() && chain
                        ? Danger(chain->tilesShift, chain->moveShift, chain->tilesShiftMax)
                        : Danger(area->GetTilesShift(), area->GetMoveShift(), area->GetTilesShiftMax());
                c.exitDistance = static_cast<float>(area->CountTilesInDir(tile->GetBoardCoords(), sink));
            }
            out.push_back(std::move(c));
        }
    }
    return out;
}

// A figure and a place of the same shape: the pair whose areas are nearest to
// overflowing, then the one whose tiles stay longest in sight, so that the
// second tap still finds its tile however slowly the player taps.
std::optional<Vec3> Autoplay::ChooseTileTap() const {
    const std::vector<Candidate> tiles = CollectTiles();
    auto better = [](const Candidate& a1, const Candidate& b1, const Candidate& a2, const Candidate& b2) {
        const auto key = [](const Candidate& a, const Candidate& b) {
            return std::make_tuple(std::max(a.danger, b.danger), std::min(a.exitDistance, b.exitDistance));
        };
        return key(a1, b1) > key(a2, b2);
    };
    const ObjectRef selected = TileBeh::GetSelected();
    const Candidate* selectedTile = nullptr;
    for (const Candidate& c : tiles) {
        if (c.tile == selected) selectedTile = &c;
    }
    // Finish a started match when the selected tile still has a partner.
    if (selectedTile) {
        const Candidate* partner = nullptr;
        for (const Candidate& c : tiles) {
            if (c.isHole == selectedTile->isHole || c.shape != selectedTile->shape) continue;
            if (!partner || better(*selectedTile, c, *selectedTile, *partner)) partner = &c;
        }
        if (partner) return partner->position;
    }
    const Candidate* first = nullptr;
    const Candidate* second = nullptr;
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const Candidate& a = tiles[i];
            const Candidate& b = tiles[j];
            if (a.isHole == b.isHole || a.shape != b.shape) continue;
            if (!first || better(a, b, *first, *second)) {
                first = &a;
                second = &b;
            }
        }
    }
    if (!first) return std::nullopt;
    return first->position;
}

Autoplay* Autoplay::AddTo(const content::GameSceneRefs& refs, float interval) {
    Scene& scene = Engine::Get().scene;
    auto* player = scene.Get(scene.CreateObject("Autoplay"))->AddComponent<Autoplay>();
    player->game = refs.game;
    player->table = refs.table;
    player->menuPanel = refs.menuPanel;
    player->interval = interval;
    return player;
}

}  // namespace inlay
