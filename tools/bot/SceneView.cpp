/*
 * Answers questions about the live scene for the drivers by looking objects up on each call, so no
 * result is remembered between frames. Lookups by path or name accept only active objects. The tap
 * checks build on one another: a rectangle gives a centre, the centre is tested with a raycast,
 * and only then is it handed out as a tap point.
 */
#include "tools/bot/SceneView.h"

#include <algorithm>

#include "core/ui/UIManager.h"
#include "engine/base/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Bot {
using namespace Engine;

namespace {
// Turns "Stencil(Clone)" into "Stencil". A name that is nothing but the suffix is kept, so
// stripping never leaves an empty name.
std::string BareName(const std::string& name) {
    constexpr std::string_view CLONE = "(Clone)";
    if (name.size() > CLONE.size() && name.ends_with(CLONE)) return name.substr(0, name.size() - CLONE.size());
    return name;
}

// Appends to `into` and adds nothing when the container is hidden. The container is known to be
// active in the hierarchy, so a child's own flag is enough to tell whether it shows.
void ShownChildren(const char* path, std::vector<std::string>& into,
                   std::initializer_list<std::string_view> skip = {}) {
    const GameObject* root = SceneView::FindShown(path);
    if (!root) return;
    for (const auto& child : root->children()) {
        if (!child->activeSelf()) continue;
        const std::string name = BareName(child->name());
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        into.push_back(name);
    }
}
}  // namespace

std::vector<std::string> SceneView::ShownNames() {
    std::vector<std::string> names;
    if (FindShown("Canvas/LoadingScreen")) names.emplace_back("LoadingScreen");
    if (FindShown("AdvertisementOverlay")) names.emplace_back("AdvertisementOverlay");
    ShownChildren("Canvas/Screens", names);
    ShownChildren("Canvas/Popups", names);
    const GameObject* layer = FindShown("Asset2D");
    if (layer)
        for (const auto& root : layer->children()) {
            if (!root->activeInHierarchy()) continue;
            // The gameplay root holds the hand and the customer's stations; the hand is not a station.
            for (const auto& station : root->children())
                if (station->activeSelf() && BareName(station->name()) != "Hand")
                    names.push_back(BareName(station->name()));
        }
    return names;
}

// Builds the whole list for each call and compares exactly, so `name` has to come without the
// "(Clone)" suffix.
bool SceneView::IsShown(std::string_view name) {
    for (const std::string& shown : ShownNames())
        if (shown == name) return true;
    return false;
}

GameObject* SceneView::FindShown(std::string_view path) {
    GameObject* object = World::Get().Find(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

// The root's own name is not compared, only those below it. An inactive child is skipped with its
// whole subtree, and a child's descendants are searched before its next sibling.
GameObject* SceneView::FindShownUnder(const GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (const auto& child : root->children()) {
        if (!child->activeSelf()) continue;
        if (BareName(child->name()) == name) return child.get();
        if (GameObject* found = FindShownUnder(child.get(), name)) return found;
    }
    return nullptr;
}

std::optional<Rect> SceneView::ScreenRect(const RectTransform* rect) {
    // Without a canvas there is no mapping to the screen, so the result is empty and Centre and
    // CanTap fail in turn.
    if (!rect || !rect->canvas()) return std::nullopt;
    return rect->LocalToScreenMatrix().MapBounds(rect->rect());
}

std::optional<Vec2> SceneView::Centre(const Component* element) {
    if (!element) return std::nullopt;
    const RectTransform* rect = element->gameObject()->transform()->AsRect();
    const std::optional<Rect> bounds = ScreenRect(rect);
    if (!bounds) return std::nullopt;
    return bounds->Center();
}

bool SceneView::CanTap(const Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    const std::optional<Vec2> centre = Centre(button);
    if (!centre) return false;
    // The upper bounds are exclusive: in a window 1080 wide, x = 1079.5 passes and x = 1080 does
    // not.
    if (centre->x < 0 || centre->y < 0 || centre->x >= static_cast<float>(Screen::width) ||
        centre->y >= static_cast<float>(Screen::height))
        return false;
    const GameObject* hit = EventSystem::Raycast(*centre);
    // The ray may land on a child of the button, such as its label, which counts as the button
    // too.
    return hit && (hit == button->gameObject() || EventSystem::IsUnder(hit, button->gameObject()));
}

std::optional<Vec2> SceneView::TapPoint(const Button* button) {
    if (!CanTap(button)) return std::nullopt;
    return Centre(button);
}

Vec2 SceneView::WorldToPixels(Vec3 world) {
    if (Camera* camera = Camera::main()) {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // With no main camera, the view is taken as centred on the world origin with 9.6 units from
    // the centre to the top edge. At 1080 x 1920 the scale is 100 pixels a unit, so world (1, 2)
    // lands on (640, 1160).
    const float scale = static_cast<float>(Screen::height) / (2 * 9.6f);
    return {static_cast<float>(Screen::width) / 2 + world.x * scale,
            static_cast<float>(Screen::height) / 2 + world.y * scale};
}

Vec2 SceneView::ReferenceToPixels(Vec2 reference) {
    // Each axis scales on its own: in a 540 x 960 window, (540, 1150) becomes (270, 575).
    return {reference.x * static_cast<float>(Screen::width) / 1080.0f,
            reference.y * static_cast<float>(Screen::height) / 1920.0f};
}

bool SceneView::Covered() {
    const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    // No manager counts as covered, so callers hold back until the interface exists.
    return !ui || ui->IsLoading() || ui->IsTransition() || FindShown("Canvas/LoadingScreen") != nullptr;
}

}  // namespace Bot
