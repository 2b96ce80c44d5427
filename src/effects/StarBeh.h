// One small star of a burst: pops out of a point, flies to its end point while
// it spins, grows and (optionally) fades, then reports itself finished.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace inlay {

enum class StarType : int { Gold = 0, Blue = 1, Colored = 2 };

struct WayPoint {
    Vec3 point;
    float speed = 0.0f;  // units per second on the leg toward this point
    float scale = 0.0f;  // size the star grows toward on this leg
};

class StarBeh : public Behaviour {
  public:
    static constexpr Vec3 shadowShift{0.1f, -0.1f, 0.0f};
    static constexpr float minSizeScale = 0.4f;
    static constexpr float maxSizeScale = 0.9f;
    static constexpr float minFade = 0.5f;
    static constexpr float explodeWayLenMin = 2.5f;
    static constexpr float explodeWayLenMax = 3.5f;
    static constexpr float spinSpeed = 220.0f;  // degrees per second
    static constexpr float growRate = 4.0f;     // size grows by (1 + growRate * dt) per frame

    // Set in the scene.
    PrefabRef shadowBase;
    SpritePtr goldStarSprite;
    SpritePtr blueStarSprite;
    SpritePtr whiteStarSprite;

    // With `explode` the path leads from `start` to a random point in the square of
    // half-side `startShift` around it; without, the star stays at `start` until
    // more way points are added. A live `parent` gets the star (and its shadow)
    // as children, keeping their world placement.
    void CreateExplodeMove(StarType type, Color32 starColor, Vec3 start, float startShift, float speed,
                           bool explode, ObjectRef parent, bool useShadow, bool fade, float startFade,
                           bool trail);
    void AddWayPoint(Vec3 point, float speed, float scale);
    void SetLayer(const std::string& name, int order);
    // Destroys the shadow.
    void Clear();
    bool IsFinished() const { return finished; }

    void Update(float deltaTime) override;
    void OnDestroy() override { Clear(); }

    ObjectRef shadow;
    StarType starType = StarType::Gold;
    Color32 color{255, 255, 255, 255};
    std::vector<WayPoint> wayPoints;
    int iWayPoint = 0;
    bool finished = false;
    float speed = 0.0f;
    float scale = 0.0f;
    float maxScale = 0.0f;
    float wayLen = 1.0f;
    bool fade = false;
    float startFade = 0.0f;
    Color shadowColor;  // the shadow's own tint; a fade scales its alpha

  private:
    void SetStarSprite();
    void CreateShadow(ObjectRef parent);
    void ApplyScale();
    void FollowWithShadow();
    void ApplyFade();
};

}  // namespace inlay
