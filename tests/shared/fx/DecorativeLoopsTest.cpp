#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/AutoFading.h"
#include "shared/fx/AutoMovingAnchorPosEffect.h"
#include "shared/fx/AutoMovingEffect.h"

using namespace Engine;
using namespace EffectTest;
using GamePlay::AutoFading;
using GamePlay::AutoMovingAnchorPosEffect;
using GamePlay::AutoMovingEffect;

namespace {

// The project's default ease at a leg's progress: the loops name no ease of their own.
float Eased(float t) { return EvaluateEase(Tween::DefaultEase(), t); }

class DecorativeLoopsTest : public EffectFrames {
protected:
    // A pulsing sprite, half a pulse every half second, starting from an opaque red.
    AutoFading* Pulse() {
        GameObject* object = Inactive("Glow");
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetColor({1, 0, 0, 1});
        auto* fading = object->AddComponent<AutoFading>();
        fading->mySp = sprite;
        fading->time = 0.5f;
        object->SetActive(true);
        return fading;
    }

    // A badge drifting from (0, 0) to (100, 50) in 1 s and back in 0.65 s; it starts elsewhere.
    AutoMovingAnchorPosEffect* Badge() {
        GameObject* object = Inactive("Badge", nullptr, true);
        auto* rect = object->transformAs<RectTransform>();
        rect->SetAnchoredPosition({300, 300});
        auto* moving = object->AddComponent<AutoMovingAnchorPosEffect>();
        moving->myRect = rect;
        moving->beginPos = {0, 0};
        moving->endPos = {100, 50};
        moving->duration = 1;
        object->SetActive(true);
        return moving;
    }

    // A world object going to (0, 0, 0) and then (10, 0, 0), half a second each, from (5, 5, 0).
    AutoMovingEffect* Floater() {
        GameObject* object = Inactive("Floater");
        object->transform()->SetLocalPosition({5, 5, 0});
        auto* moving = object->AddComponent<AutoMovingEffect>();
        moving->beginPos = {0, 0, 0};
        moving->endPos = {10, 0, 0};
        moving->duration = 0.5f;
        object->SetActive(true);
        return moving;
    }

    static float Alpha(const AutoFading* f) { return f->mySp->color().a; }
};

struct Sample {
    int frame;  // frames of 1/60 s since the loop was enabled
    float value;
};

void ExpectSamples(const std::function<void(int)>& step, const std::function<float()>& read,
                   const std::vector<Sample>& samples) {
    int at = 0;
    for (const Sample& s : samples) {
        step(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(read(), s.value, 2e-3f) << "at frame " << s.frame;
    }
}

TEST_F(DecorativeLoopsTest, AutoFadingPulsesWhiteFromInvisibleToOpaqueAndBack) {
    AutoFading* fading = Pulse();
    const Color c = fading->mySp->color();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 1.0f) << "white, whatever the sprite was";
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 0.0f);
    // 30 frames per half pulse: up, down (the way back mirrors the way up), up again.
    ExpectSamples([this](int n) { Step(n); }, [fading] { return Alpha(fading); },
                  {{10, Eased(1.0f / 3)},
                   {20, Eased(2.0f / 3)},
                   {40, Eased(2.0f / 3)},
                   {50, Eased(1.0f / 3)},
                   {70, Eased(1.0f / 3)},
                   {130, Eased(1.0f / 3)}});
}

TEST_F(DecorativeLoopsTest, AutoMovingAnchorPosGoesOutInDurationAndBackFasterFromItsBeginPos) {
    AutoMovingAnchorPosEffect* badge = Badge();
    ExpectNear(badge->myRect->anchoredPosition(), Vec2{0, 0});
    struct Point {
        int frame;
        Vec2 position;
    };
    // Out in 60 frames, back in 39: a round is 99 frames.
    const Point points[] = {
        {30, Lerp(Vec2{0, 0}, Vec2{100, 50}, Eased(0.5f))},
        {73, Lerp(Vec2{100, 50}, Vec2{0, 0}, Eased(13.0f / 39))},
        {99 + 30, Lerp(Vec2{0, 0}, Vec2{100, 50}, Eased(0.5f))},
        {99 + 60 + 26, Lerp(Vec2{100, 50}, Vec2{0, 0}, Eased(26.0f / 39))},
    };
    int at = 0;
    for (const Point& p : points) {
        Step(p.frame - at);
        at = p.frame;
        ExpectNear(badge->myRect->anchoredPosition(), p.position, 0.05f);
    }
}

TEST_F(DecorativeLoopsTest, AutoMovingSetsOffFromWhereItStandsThenShuttlesBetweenItsPoints) {
    AutoMovingEffect* floater = Floater();
    Transform* t = floater->transform();
    ExpectNear(t->localPosition(), Vec3{5, 5, 0});  // no jump to beginPos
    struct Point {
        int frame;
        Vec3 position;
    };
    // 30 frames a leg: to beginPos, to endPos, and from endPos back to beginPos in the next round.
    const Point points[] = {
        {15, Lerp(Vec3{5, 5, 0}, Vec3{0, 0, 0}, Eased(0.5f))},
        {45, Lerp(Vec3{0, 0, 0}, Vec3{10, 0, 0}, Eased(0.5f))},
        {60 + 15, Lerp(Vec3{10, 0, 0}, Vec3{0, 0, 0}, Eased(0.5f))},
        {120 + 10, Lerp(Vec3{10, 0, 0}, Vec3{0, 0, 0}, Eased(1.0f / 3))},
    };
    int at = 0;
    for (const Point& p : points) {
        Step(p.frame - at);
        at = p.frame;
        ExpectNear(t->localPosition(), p.position, 0.01f);
    }
}

// What every loop shares: it stops where it is when disabled, and holds still while the game is paused.
struct Loop {
    const char* name;
    std::function<Behaviour*()> make;
    std::function<std::vector<float>(Behaviour*)> read;
};

class DecorativeLoopsSharedTest : public DecorativeLoopsTest {
protected:
    std::vector<Loop> Loops() {
        return {
            {"AutoFading", [this]() -> Behaviour* { return Pulse(); },
             [](Behaviour* b) { return std::vector<float>{static_cast<AutoFading*>(b)->mySp->color().a}; }},
            {"AutoMovingAnchorPosEffect", [this]() -> Behaviour* { return Badge(); },
             [](Behaviour* b) {
                 const Vec2 p = static_cast<AutoMovingAnchorPosEffect*>(b)->myRect->anchoredPosition();
                 return std::vector<float>{p.x, p.y};
             }},
            {"AutoMovingEffect", [this]() -> Behaviour* { return Floater(); },
             [](Behaviour* b) {
                 const Vec3 p = b->transform()->localPosition();
                 return std::vector<float>{p.x, p.y, p.z};
             }},
        };
    }
};

TEST_F(DecorativeLoopsSharedTest, DisablingStopsTheLoopWhereItIsAndEnablingStartsItAfresh) {
    for (const Loop& loop : Loops()) {
        SCOPED_TRACE(loop.name);
        Behaviour* b = loop.make();
        const std::vector<float> atStart = loop.read(b);
        Step(12);
        b->SetEnabled(false);
        const std::vector<float> stopped = loop.read(b);
        EXPECT_NE(stopped, atStart);
        Step(40);
        EXPECT_EQ(loop.read(b), stopped) << "still after disabling";
        EXPECT_EQ(Tween::ActiveCount(), 0u);

        b->SetEnabled(true);
        Step(12);
        const std::vector<float> again = loop.read(b);
        ASSERT_EQ(again.size(), stopped.size());
        // The sprite restarts from invisible and the badge from beginPos, so both repeat the first
        // stretch exactly; the floater sets off from where it stopped, which is further along.
        if (std::string(loop.name) != "AutoMovingEffect") {
            for (std::size_t i = 0; i < again.size(); ++i) EXPECT_NEAR(again[i], stopped[i], 1e-4f);
        } else {
            EXPECT_NE(again, stopped);
        }
        EXPECT_EQ(Tween::ActiveCount(), 1u) << "one loop, not two";
        GameObject::DestroyImmediate(b->gameObject());
    }
}

TEST_F(DecorativeLoopsSharedTest, LoopsHoldStillWhileTheTimeScaleIsZero) {
    for (const Loop& loop : Loops()) {
        SCOPED_TRACE(loop.name);
        Behaviour* b = loop.make();
        Step(12);
        Time::SetTimeScale(0);
        const std::vector<float> frozen = loop.read(b);
        Step(60);
        EXPECT_EQ(loop.read(b), frozen);
        Time::SetTimeScale(1);
        Step(1);
        EXPECT_NE(loop.read(b), frozen) << "and move on when the game goes on";
        GameObject::DestroyImmediate(b->gameObject());
    }
}

TEST_F(DecorativeLoopsTest, ALoopWithoutItsTargetSaysWhichFieldIsMissing) {
    GameObject* glow = Inactive("Glow");
    glow->AddComponent<AutoFading>();
    glow->SetActive(true);
    GameObject* badge = Inactive("Badge");
    badge->AddComponent<AutoMovingAnchorPosEffect>();
    badge->SetActive(true);
    Step(3);
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find("mySp"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("myRect"), std::string::npos) << log.warnings[1];
}

}  // namespace
