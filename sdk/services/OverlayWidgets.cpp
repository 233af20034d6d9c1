/*
 * Builds overlay widgets from engine components. MakeCanvas gives the root, MakeRect and
 * MakeStretched place children under it, and AddImage and AddText put a graphic on such a
 * rectangle. MakeButton combines these helpers into one clickable widget. The returned pointers
 * refer to components attached to game objects, so callers do not delete them.
 */
#include "sdk/services/OverlayWidgets.h"

#include "engine/assets/ResourceStore.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace HalcyraSDK::Services::OverlayWidgets {

using namespace Engine;

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    // A new object's transform is swapped for a RectTransform before any UI component is added.
    go->ReplaceTransform<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Advertisements and forms are the platform's views over the game: never in the game's own photographs.
    canvas->SetPlatformOverlay(true);
    go->AddComponent<CanvasScaler>();
    return canvas;
}

// Both anchors are the same point, so the size does not follow the parent. With a size of 200 x 80
// and position {0, 0}, the rectangle reaches 100 to each side of the anchor and 40 above and below
// it.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 position, Vec2 size, Vec2 anchor) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->ReplaceTransform<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* MakeStretched(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->ReplaceTransform<RectTransform>();
    rt->StretchToParent();
    return rt;
}

UIImage* AddImage(RectTransform* rect, Color color, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<UIImage>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

Text* AddText(RectTransform* rect, const std::string& content, int fontSize, Color color) {
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(Text::Anchor::MiddleCenter);
    // Text takes no pointer hits, so a press on a button's label goes to the image behind it.
    text->SetRaycastTarget(false);
    // The overlays must read even before the game has chosen its default font.
    if (Text::defaultFontPath().empty())
        if (auto font = ResourceStore::Root() / "Fonts" / "Comfortaa-Bold.ttf"; std::filesystem::exists(font))
            text->SetFont(font.string());
    return text;
}

// Uses the default anchor, so `position` counts from the parent's centre. The image must be a
// raycast target, as it is the part that receives the press.
Button* MakeButton(const std::string& name, Transform* parent, Vec2 position, Vec2 size, Color color,
                   const std::string& label, int fontSize) {
    RectTransform* rt = MakeRect(name, parent, position, size);
    UIImage* image = AddImage(rt, color, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->pressedScale = 0.95f;
    // The label sits on a stretched child, which keeps it centred over the whole button and leaves
    // the button's own object to the image.
    AddText(MakeStretched("Label", rt), label, fontSize, Color::White());
    return button;
}

}  // namespace HalcyraSDK::Services::OverlayWidgets
