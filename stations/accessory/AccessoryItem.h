#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class UIImage;
}  // namespace Engine

namespace GamePlay {

class ChooseAccessoriesPopup;

// One accessory in the popup's list. Accessories carry no advertisement lock of their own.
class AccessoryItem : public Engine::Behaviour {
public:
    int myId = -1;
    Engine::Ref<Engine::UIImage> myIcon;
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<ChooseAccessoriesPopup> popup;

    void SetData(int id);
    void OnClickMyButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
