#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class UIImage;
}  // namespace Engine

namespace GamePlay {

struct ColorDataSO;

// One polish colour of the stencil's colour popup.
class StencilColorItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<Engine::UIImage> icon;
    std::shared_ptr<const ColorDataSO> myData;

    void SetData(int id);
    void OnClickMyButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
