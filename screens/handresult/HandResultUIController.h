#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "screens/hud/HandResultBanner.h"

namespace Engine {
class Button;
class RectTransform;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// The praise ribbon that rises over the photographed hand, and the button on it that leads to
// grading. The button comes alive only once the ribbon has arrived, and answers one tap.
class HandResultUIController : public HandResultBanner {
public:
    // Tall enough to carry the praise word and the button on it.
    static constexpr float BANNER_HEIGHT = 220;
    static constexpr Engine::Vec2 BANNER_START{0, -115};
    static constexpr Engine::Vec2 BANNER_END{0, 390};
    static constexpr float SHOW_SECONDS = 0.5f;
    static constexpr float TRANSITION_SECONDS = 0.5f;

    Engine::Button* myBtn = nullptr;
    Engine::UIImage* amazing = nullptr;
    Engine::RectTransform* banner = nullptr;
    // The praise pictures by resource path; the one shown is loaded as it shows.
    std::vector<std::string> congrats;

    void Show() override;
    void Hide() override;
    void OnClickMyButton();
    Engine::Button* nextButton() const override { return myBtn; }

protected:
    void Awake() override;

private:
    void SetPulse(bool on);
    bool isLeaving = false;
};

}  // namespace CoreUI
