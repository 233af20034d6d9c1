#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class ScratchRevealMask;
}

namespace GamePlay {

class NailPolishController;

// The bridge from the two scratch masks to the game: every progress event of either mask is read
// as the rubbed percentage of both (equal weight), shown on the gameplay screen's bar, and at 90 %
// the polish is complete. The event's own value is ignored; both masks are read afresh.
class NailPolishUI : public Engine::Behaviour {
public:
    static constexpr int COMPLETE_PERCENT = 90;

    Engine::Ref<NailPolishController> controller;
    Engine::Ref<Engine::ScratchRevealMask> CardManagerA;
    Engine::Ref<Engine::ScratchRevealMask> CardManagerB;

    void OnEraseProgress(float progress);
    // A developer's tuning menu: scratch mode by its number, and the brush scale.
    void OnDropdown(int id);
    void OnSlider(float val);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
    int listenerA = 0;
    int listenerB = 0;
};

}  // namespace GamePlay
