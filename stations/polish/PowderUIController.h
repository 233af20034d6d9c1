#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class RectTransform;
class UIImage;
}  // namespace Engine

namespace GamePlay {

// The powder jar of the gameplay screen: slides in from the left with the chosen powder's picture.
// The polish bottle of the stencil station is the same widget with a slower, eased slide
// (PowderPolishUIController).
class PowderUIController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> myRect;
    Engine::Vec2 hidePos{-545, 0};
    Engine::Vec2 showPos{0, 0};

    void Show(const std::string& path);

protected:
    virtual float SlideSeconds() const { return 0.5f; }
    virtual bool EasesOutQuad() const { return false; }
};

}  // namespace GamePlay
