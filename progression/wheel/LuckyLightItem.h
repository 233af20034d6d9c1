#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace Engine {
class Sprite;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// One bulb of the ring round the wheel. Bulbs stand 30 degrees apart and blink on real time, each in
// the colour its neighbours are not.
class LuckyLightItem : public Engine::Behaviour {
public:
    static constexpr float STEP_DEGREES = 30;
    static constexpr float BLINK_SECONDS = 0.5f;

    Engine::UIImage* icon = nullptr;
    std::shared_ptr<Engine::Sprite> white;
    std::shared_ptr<Engine::Sprite> orange;

    void Init(int index);
    // Whether the bulb shows its white picture now.
    bool isWhite() const { return showingWhite; }

private:
    void Show(bool whiteNow);
    Engine::Task Blinking();

    Engine::TaskHandle blink;
    bool showingWhite = true;
};

}  // namespace CoreUI
