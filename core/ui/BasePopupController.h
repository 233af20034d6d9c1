#pragma once
#include <functional>

#include "engine/object/Behaviour.h"

namespace Engine {
class Button;
class Transform;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// Base of the modal popups (settings, no internet, the rating prompt): the panel zooms in from
// nothing over a backdrop that darkens to MAX_FADE, and zooms out again when closed. While a zoom
// runs the close button does nothing, so a double tap cannot close a popup that is still opening.
class BasePopupController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    Engine::Transform* content = nullptr;  // the panel that zooms
    Engine::Button* closeBtn = nullptr;    // optional
    Engine::UIImage* shadowImg = nullptr;  // the backdrop, optional
    bool isScaling = false;
    const float MAX_FADE = 0.8f;
    const float DURATION = 0.25f;

    // Resets the panel to nothing, starts the backdrop fade, binds the close button, puts the popup on
    // top for the back key and shows the popup's object; initAct runs last.
    virtual void InitUI(CallBack initAct);
    // InitUI and then the zoom in, both without a follow-up.
    virtual void Show();
    virtual void ClosePopup(CallBack act);
    virtual bool IsScaling() const { return isScaling; }
    // What the back key presses while this popup is on top: its close button. A popup without one
    // (the no-internet dialog) keeps the key, so nothing under it reacts either.
    virtual Engine::Button* backButton() const { return closeBtn; }
    // What Enter presses while this popup is on top; none by default.
    virtual Engine::Button* confirmButton() const { return nullptr; }

    void ZoomInContentRect(CallBack completedAct);
    void ZoomOutContentRect(CallBack act);
};

}  // namespace CoreUI
