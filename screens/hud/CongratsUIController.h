#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class UIImage;
}  // namespace Engine

namespace CoreUI {

// The praise banner after a finished station: one praise picked at random rises, grows and fades in,
// then hides itself half a second after arriving. Its path follows the interface's height.
class CongratsUIController : public Engine::Behaviour {
public:
    static constexpr float START_Y = 200;
    static constexpr float END_Y = 675;
    static constexpr float LINGER_SECONDS = 0.5f;

    Engine::UIImage* myImg = nullptr;
    // The praise pictures by resource path: one is loaded as it shows, so a hidden banner holds none.
    std::vector<std::string> congrats;
    Engine::Vec2 startPos;
    Engine::Vec2 endPos;
    const float DURATION = 0.75f;

    void Show();
    void Hide();
};

}  // namespace CoreUI
