#pragma once
#include <functional>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class UIImage;
}

namespace CoreUI {

// The full-screen white cover between screens. It fades in TOTAL_FRAME steps of 1/TOTAL_FRAME
// opacity, each waiting duration / TOTAL_FRAME seconds of game time, so a paused game holds the
// cover where it is. The behaviour sits on the cover object itself: shown means its object is active.
// A shown cover takes every pointer event, so nothing under it can be tapped, even while transparent.
class TransitionUI : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;
    static constexpr int TOTAL_FRAME = 50;

    Engine::UIImage* myImg = nullptr;

    // Covers the screen from transparent; act runs once fully covered, and the cover stays.
    void StartTransition(float duration, CallBack act);
    // Uncovers from the current opacity; act runs when clear, then the cover hides. On a cover that
    // is not shown it does nothing at all, act included.
    void FinishTransition(float duration, CallBack act);

    Engine::Task Sharper(float duration, CallBack act);
    Engine::Task Fading(float duration, CallBack act);

    float opacity() const;

private:
    void SetOpacity(float alpha);
};

}  // namespace CoreUI
