#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
class Text;
}  // namespace Engine

namespace CoreUI {

// A short notice on a pill of its own: "The tool shop opens soon!", the no-advertisement notice,
// "Saved To Library". Every notice of the game carries one (template UI/Notice and those built on
// its look), and one rule places them all: from where its layout puts it, the pill moves up or down
// to the nearest place where it covers no text, no button and no progress bar on the screen, and
// stays inside the screen. Only one notice shows at a time: a new one replaces whichever was on show.
class NoticePanel : public Engine::Behaviour {
public:
    // Reference pixels between the places tried, and the clear space kept around the pill.
    static constexpr float STEP = 8;
    static constexpr float MARGIN = 10;

    Engine::Text* label = nullptr;

    // Shows the notice with `text` (the label keeps its own when empty), placed by the rule.
    void Show(const std::string& text = {});
    void Hide();
    // Applies the rule now; false when no free place was found and the pill stays where its layout
    // put it.
    bool Place();
    // Screen rectangles (pixels, bottom-left origin) of the texts, buttons and progress bars on show
    // that a notice must leave uncovered, as far as their lists' viewports show them; those inside
    // `except` left out.
    static std::vector<Engine::Rect> Obstacles(const Engine::GameObject* except);
    // The part of screen rectangle `r` left uncut by the masks of `t` and those above it (a scrolled
    // list shows only its viewport).
    static Engine::Rect VisiblePart(Engine::Rect r, const Engine::Transform* t);
    // The element's rectangle on the screen, in pixels.
    static Engine::Rect ScreenRect(const Engine::RectTransform& rect);
    // The notice on show, or null.
    static NoticePanel* Shown();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Vec2 authored;
};

}  // namespace CoreUI
