#include "content/HouseAdverts.h"

#include <algorithm>
#include <string>

#include "content/Assets.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "platform/PhoneManners.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay::content {
namespace {

const Color kLabelColour(1.0f, 1.0f, 1.0f, 0.9f);
const Color kScoreColour(1.0f, 0.92f, 0.59f, 1.0f);
const Color kHeadingColour(1.0f, 0.925f, 0.59f, 1.0f);

// One line of sprite text centred on `at` in the picture's units, at `scale`
// or smaller so that it stays within `width`.
void AddLine(Scene& scene, const PrefabRef& textBase, ObjectRef picture, Vec2 at, const std::string& text,
             float scale, float width, Color colour, int order) {
    if (!textBase) return;
    ObjectRef line = textBase->Instantiate(scene, Vec3(at.x, at.y, 0.0f));
    auto* t = scene.Get<Text2DBeh>(line);
    if (!t) return;
    const float wide = t->GetTextWidth(text, 1.0f);
    if (wide > 0.0f) scale = std::min(scale, width / wide);
    t->CreateText(Vec3(at.x, at.y, 0.0f), text, TextAlign::Center, scale, colour);
    t->SetLayer("InterLevel", order);
    scene.Get(line)->SetParent(picture, true);
}

// "Best score" over the number, on a plate `width` wide whose label's
// baseline is at `at`; `size` scales the whole block. A player with no best
// score yet is told nothing: the picture's own words invite them.
void AddBestScore(Scene& scene, const PrefabRef& textBase, ObjectRef picture, Vec2 at, float size,
                  float width, int order) {
    if (GameConfig::bestScore <= 0) return;
    AddLine(scene, textBase, picture, at, Text2DBeh::GetText(TextID::BestScore), 0.5f * size, width,
            kLabelColour, order);
    AddLine(scene, textBase, picture, Vec2(at.x, at.y - 0.28f * size), std::to_string(GameConfig::bestScore),
            size, width, kScoreColour, order);
}

// The banner's button: its picture (a sign, no words) on the plate, whose bounds take the taps.
HouseAd WithButton(HouseAd ad, SpritePtr button, std::function<void()> answer) {
    ad.dressBanner = [button](Scene& scene, ObjectRef banner) {
        ObjectRef ref = scene.CreateObject("HouseAdButton");
        GameObject* go = scene.Get(ref);
        go->renderer.emplace();
        go->renderer->sprite = button;
        go->renderer->SetLayer("InterLevel");
        go->renderer->order = HouseAds::kBannerOrder + 1;
        go->SetPosition(Vec3(kBannerPlate.x, kBannerPlate.y, 0.0f));
        go->SetParent(banner, true);
        return ref;
    };
    ad.onBannerTap = [answer = std::move(answer)] {
        if (auto* sound = GameConfig::Sound()) sound->PlayButtonClick();
        answer();
    };
    return ad;
}

// The card's words: "Endless" under its title, the question under its board, and how it
// closes; then the player's best score on its plate.
void DressCard(Scene& scene, const PrefabRef& textBase, ObjectRef card) {
    constexpr int order = HouseAds::kCardOrder + 1;
    AddLine(scene, textBase, card, Vec2(0.0f, 1.06f), Text2DBeh::GetText(TextID::Endless), 1.0f, 3.9f,
            kHeadingColour, order);
    AddLine(scene, textBase, card, Vec2(0.0f, -1.74f), Text2DBeh::GetText(TextID::AdQuestion), 0.7f, 3.9f,
            Color::White(), order);
    AddLine(scene, textBase, card, Vec2(0.0f, -3.2f), Text2DBeh::GetText(TextID::AdClose), 0.55f, 3.9f,
            kLabelColour, order);
    AddBestScore(scene, textBase, card, Vec2(0.0f, kCardBestY + 0.1f), 1.6f, 2.6f, order);
}

}  // namespace

HouseAdChoice HouseAdverts(std::shared_ptr<const Assets> assets, PrefabRef textBase, ObjectRef game) {
    return [assets, textBase, game] {
        const Assets::AdvertPictures& pictures = assets->adverts;
        HouseAd ad;
        ad.card = pictures.card;
        ad.dressCard = [textBase](Scene& scene, ObjectRef card) { DressCard(scene, textBase, card); };
        ad.banner = pictures.banner;
        Engine& engine = Engine::Get();
        // The banner's button plays the endless mode, or installs the game where the browser offers
        // that. Its words follow the language: a switch puts the banner up again.
        const std::string language = Text2DBeh::GetText(TextID::LanguageName);
        if (engine.Manners().CanInstall()) {
            ad.look = "install/" + language;
            return WithButton(std::move(ad), pictures.installButton,
                              [] { Engine::Get().Manners().Install(); });
        }
        const auto* controller = engine.scene.Get<GameBeh>(game);
        if (controller && controller->GetState() == GameState::Menu) {
            ad.look = "play/" + language;
            return WithButton(std::move(ad), pictures.playButton, [game] {
                auto* g = Engine::Get().scene.Get<GameBeh>(game);
                if (g && g->GetState() == GameState::Menu) g->OnPressInfinitePlay();
            });
        }
        ad.look = "best " + std::to_string(GameConfig::bestScore) + "/" + language;
        ad.dressBanner = [textBase](Scene& scene, ObjectRef banner) {
            // Low on the banner the text would come near the screen's edge: it keeps to the plate's upper
            // part.
            AddBestScore(scene, textBase, banner, Vec2(kBannerPlate.x, kBannerPlate.y + 0.15f), 1.1f, 1.15f,
                         HouseAds::kBannerOrder + 1);
            return ObjectRef{};
        };
        return ad;
    };
}

}  // namespace inlay::content
