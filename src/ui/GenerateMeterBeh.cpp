#include "ui/GenerateMeterBeh.h"

#include <algorithm>
#include <cmath>

#include "config/SharedConfig.h"
#include "platform/Engine.h"

namespace inlay {

void GenerateMeterBeh::Create() {
    progress = 0.0f;
    GameObject* go = gameObject();
    go->SetPosition(Vec3(0.0f, 1.0f - 0.5f * Engine::Get().camera.orthographicSize, 0.0f));
    DestroyParts();
    const Vec3 pos = go->Position();
    if (maskBase) mask = maskBase->Instantiate(scene(), pos);
    if (fullBarBase) fullBar = fullBarBase->Instantiate(scene(), pos);
    UpdateDisplay();
}

void GenerateMeterBeh::SetProgress(float newProgress) {
    progress = std::clamp(newProgress, 0.0f, 1.0f);
    UpdateDisplay();
}

float GenerateMeterBeh::ShownProgress() const {
    // The bar goes on from where a host's own loading display stopped.
    const float start = std::clamp(SharedConfig::meterStart, 0.0f, 1.0f);
    const float overall = start + (1.0f - start) * progress;
    if (overall > 0.95f) return 1.0f;
    // The slack keeps a tenth computed with rounding error (1 - 6/10 gives
    // 0.39999998) from showing as the tenth below.
    return std::floor(overall * 10.0f + SharedConfig::epsilon) / 10.0f;
}

void GenerateMeterBeh::UpdateDisplay() {
    GameObject* m = scene().Get(mask);
    if (!m) return;
    const float q = ShownProgress();
    m->SetPosition(gameObject()->Position() + Vec3(q * maskFullSize * 0.5f, 0.0f, 0.0f));
    m->SetLocalScale(Vec3((1.0f - q) * maskFullScale, 1.0f, 1.0f));
}

void GenerateMeterBeh::DestroyParts() {
    scene().Destroy(mask);
    scene().Destroy(fullBar);
    mask.Reset();
    fullBar.Reset();
}

void GenerateMeterBeh::OnDestroy() {
    DestroyParts();
}

}  // namespace inlay
