#pragma once
#include "core/gameplay/NailCleanStation.h"
#include "engine/base/Math.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace GamePlay {

class SingleVFXController;

// Drill cleaning, the first station of a customer: the player drags a spinning drill over the dry
// skin flakes on her nails; each flake the burr touches flies off, and once every flake of the
// layout picked for her is gone the station hands over to the powder polish.
class NailCleanController : public NailCleanStation {
public:
    static constexpr Engine::Vec3 DRILL_START{2.8f, -12, 0};
    static constexpr float DRILL_REST_Y = -3.15f;
    static constexpr float DRILL_ANGLE = 45;
    static constexpr float DRILL_ENTER_SECONDS = 0.75f;
    static constexpr float DRILL_EXIT_X = 9;
    static constexpr float DRILL_EXIT_SECONDS = 1;
    static constexpr float EXIT_DELAY_SECONDS = 0.5f;
    static constexpr float BURR_DEGREES_PER_SECOND = -900;

    Engine::SpriteRenderer* baseNail = nullptr;
    Engine::Transform* drillTrans = nullptr;
    Engine::Transform* parts = nullptr;
    Engine::SpriteRenderer* drillBase = nullptr;
    Engine::SpriteRenderer* drillHandle = nullptr;
    Engine::SpriteRenderer* drillSpinC = nullptr;
    Engine::Transform* partsParent = nullptr;
    bool isCleaning = false;
    bool isComplete = false;
    int count = 0;
    SingleVFXController* vfx = nullptr;
    SingleVFXController* glistenVFX = nullptr;

    void Init() override;
    void Count() override;
    StationView View() const override;
    void OnComplete();
    void DestroyThis();

    int FlakeCount() const;
    // count / number of flakes, 1 for a layout without flakes.
    float Progress() const;

protected:
    void Update() override;
    // A station released half-way (the gameplay objects going) takes its drill sound with it.
    void OnDestroy() override;

private:
    void FollowPointer();
    void HandOver();
};

}  // namespace GamePlay
