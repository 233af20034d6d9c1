#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class RectTransform;
class Sprite;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// One speech bubble with the customer's request. It waits at scale 0 until its icon has arrived,
// then pops; a picture that never arrives leaves it invisible.
class RequestBubbleUIController : public Engine::Behaviour {
public:
    static constexpr float POP_SECONDS = 0.75f;
    static constexpr Engine::Vec2 UPPER_POS{45.4f, 375.64f};
    static constexpr Engine::Vec2 LOWER_POS{-168, 124};

    Engine::RectTransform* myRect = nullptr;
    Engine::UIImage* icon = nullptr;
    Engine::UIImage* bg = nullptr;

    void Show(const std::string& path);
    void Show(std::shared_ptr<Engine::Sprite> _icon);
    void ShowStencil(int id);
    void ShowAccessory(int id);
    void ShowMarble(int id);
    void Hide();

    // A reference position scaled to the interface's size.
    static Engine::Vec2 Scaled(Engine::Vec2 reference);

private:
    void Prepare();
    void PlaceForRequest();
    void SetIconSize(float side);
    void ShowBg(bool shown);
    void Pop();
};

}  // namespace CoreUI
