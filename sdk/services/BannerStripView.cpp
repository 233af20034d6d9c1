/*
 * Builds a full-width strip of UI objects on its own canvas and keeps handles to the root and the
 * button. The later methods test the root handle first, so before Build or after Destroy they do
 * nothing and the strip counts as not visible.
 */
#include "sdk/services/BannerStripView.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/services/OverlayWidgets.h"

namespace HalcyraSDK::Services {

using namespace Engine;
namespace W = OverlayWidgets;

// Call it only while root() is null: a second Build would overwrite the handle and leave the first
// canvas on screen.
void BannerStripView::Build(const std::string& caption, std::function<void()> onClicked) {
    Canvas* canvas = W::MakeCanvas("BannerAdvertisement", SORTING_ORDER);
    rootObject = canvas->gameObject();
    World::Get().DontDestroyOnLoad(canvas->gameObject());

    RectTransform* rt = W::MakeRect("Strip", canvas->transform(), {0, HEIGHT / 2}, {0, HEIGHT}, {0.5f, 0});
    // The anchors span the screen's width, so the width delta is 0. Size and position are set
    // again afterwards because both are relative to the anchors; 85, half of the height 170, rests
    // the strip on the bottom edge.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetSizeDelta({0, HEIGHT});
    rt->SetAnchoredPosition({0, HEIGHT / 2});
    UIImage* image = W::AddImage(rt, {0.98f, 0.93f, 0.80f, 1}, true);
    button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->onClick().AddListener(std::move(onClicked));
    W::AddText(W::MakeRect("Label", rt, {0, 28}, {1000, 60}), "Advertisement", 40, {0.35f, 0.28f, 0.25f, 1});
    W::AddText(W::MakeRect("Caption", rt, {0, -32}, {1000, 50}), caption, 30, {0.55f, 0.50f, 0.48f, 1});
}

void BannerStripView::SetVisible(bool visible) {
    if (GameObject* go = rootObject.Get()) go->SetActive(visible);
}

bool BannerStripView::visible() const {
    GameObject* go = rootObject.Get();
    return go && go->activeSelf();
}

void BannerStripView::Destroy() {
    if (GameObject* go = rootObject.Get()) GameObject::Destroy(go);
    rootObject.Reset();
}

Engine::GameObject* BannerStripView::root() const { return rootObject.Get(); }

Engine::Button* BannerStripView::strip() const { return button.Get(); }

}  // namespace HalcyraSDK::Services
