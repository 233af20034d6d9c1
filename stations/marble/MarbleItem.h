#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class UIImage;
}  // namespace Engine

namespace GamePlay {

// One marble pattern in the pattern list.
class MarbleItem : public Engine::Behaviour {
public:
    int myId = -1;
    Engine::Ref<Engine::UIImage> myIcon;
    Engine::Ref<Engine::Button> myBtn;

    void SetData(int id);
    void OnClickMyButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
