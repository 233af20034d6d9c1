#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class GameObject;
class UIImage;
}  // namespace Engine

namespace GamePlay {

class ChooseStencilsPopup;

// One stencil in the popup's list. A special stencil carries the advertisement marker for a customer
// who is not a VIP, and is chosen only once the advertisement has been watched to the end.
class StencilItem : public Engine::Behaviour {
public:
    int myId = -1;
    Engine::Ref<Engine::UIImage> myIcon;
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<Engine::GameObject> adsGO;
    Engine::Ref<ChooseStencilsPopup> popup;

    void SetData(int id);
    void OnClickMyButton();

    bool locked() const;

protected:
    void Awake() override;

private:
    void Choose();

    // One advertisement at a time: taps while it is up are not new requests.
    bool waitingForAd = false;
};

}  // namespace GamePlay
