#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {
class Button;
class Component;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Bot {

// What a player can see: which screens, popups and stations are up, where a button or a point of
// the hand is on the screen, and whether a finger put there would reach it. Reading only: nothing
// here changes the game.
class SceneView {
public:
    // The names of what is shown, screens and popups first, then the customer's stations (the
    // objects under the layers and the gameplay root, as their templates name them).
    static std::vector<std::string> ShownNames();
    static bool IsShown(std::string_view name);

    // An object at `path` that is active in the hierarchy; null otherwise.
    static Engine::GameObject* FindShown(std::string_view path);
    // The first object named `name` active under `root` (depth first).
    static Engine::GameObject* FindShownUnder(const Engine::GameObject* root, std::string_view name);

    // The on-screen rectangle of an interface element, in window pixels (origin bottom left).
    static std::optional<Engine::Rect> ScreenRect(const Engine::RectTransform* rect);
    static std::optional<Engine::Vec2> Centre(const Engine::Component* element);
    // Shown, interactable, and a finger on its centre would land on it (nothing covers it).
    static bool CanTap(const Engine::Button* button);
    // Its centre when CanTap holds.
    static std::optional<Engine::Vec2> TapPoint(const Engine::Button* button);

    static Engine::Vec2 WorldToPixels(Engine::Vec3 world);
    static Engine::Vec2 ReferenceToPixels(Engine::Vec2 reference);

    // The transition cover or the loading screen is up: taps would only hit the cover.
    static bool Covered();
};

}  // namespace Bot
