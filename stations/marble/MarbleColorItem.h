#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class UIImage;
}  // namespace Engine

namespace GamePlay {

class ChooseMarbleColorsPopup;
struct ColorDataSO;

// One polish colour of the marble colour list: a tap only previews it in the dropper.
class MarbleColorItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<Engine::UIImage> icon;
    std::shared_ptr<const ColorDataSO> myData;
    Engine::Ref<ChooseMarbleColorsPopup> popup;

    void SetData(int id);
    void OnClickMyButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
