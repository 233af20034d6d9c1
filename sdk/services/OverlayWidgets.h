#pragma once
#include <string>

#include "engine/base/Math.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UIImage;
}  // namespace Engine

namespace HalcyraSDK::Services {

// The few building blocks the stand-ins' overlays are drawn with (advertisement card, banner strip,
// consent form): plain engine/ui widgets on a screen canvas of the 1080 x 1920 reference.
namespace OverlayWidgets {

// A root screen canvas above the game; `sortingOrder` puts it above every screen of the game.
Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder);
// A rectangle under `parent`: point anchors at `anchor`, centred pivot, at `position` from the anchor.
Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Engine::Vec2 position,
                                Engine::Vec2 size, Engine::Vec2 anchor = {0.5f, 0.5f});
// A rectangle stretched over its parent.
Engine::RectTransform* MakeStretched(const std::string& name, Engine::Transform* parent);
Engine::UIImage* AddImage(Engine::RectTransform* rect, Engine::Color color, bool raycast = false);
Engine::Text* AddText(Engine::RectTransform* rect, const std::string& text, int fontSize, Engine::Color color);
// A coloured button with a centred label; the label is the child "Label".
Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent, Engine::Vec2 position, Engine::Vec2 size,
                           Engine::Color color, const std::string& label, int fontSize);

}  // namespace OverlayWidgets
}  // namespace HalcyraSDK::Services
