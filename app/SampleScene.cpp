/*
 * Builds a small animated scene from engine objects in a single call and keeps none of the raw
 * object pointers. Two helpers paint pictures in memory, a soft white ellipse and a stripe
 * pattern, and a third wraps a sprite in an object with a place, a size, a tint and a sorting
 * order. The ellipse is shared by the backdrop, the nails and the mask. Looping tweens supply the
 * motion, and the interface hangs from a canvas whose button listener holds its own count after
 * the call has returned.
 */
#include "app/SampleScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/app/SpriteStore.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Pinaveli {
using namespace Engine;

namespace {
// A soft rounded blob: an ellipse with an anti-aliased edge, white so renderers tint it.
std::shared_ptr<Sprite> MakeBlob(int w, int h) {
    Image image(w, h);
    const float rx = w / 2.0f, ry = h / 2.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to sample pixel centres, which keeps the shape symmetric: at
            // width 256 the first and last columns give -0.996 and +0.996.
            const float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance d is 1 on the outline, so (1 - d) * rx is roughly the pixels left to
            // the edge, faded over 1.5 of them. At rx 128 and d 0.994 that is 0.768 / 1.5 = 0.512,
            // alpha 130. The clamp matters in the corners, where d passes 1 and the value would
            // turn negative before the cast to a byte.
            const float edge = std::clamp((1.0f - d) * rx / 1.5f, 0.0f, 1.0f);
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(edge * 255)});
        }
    return Sprite::Create(Texture::FromImage(image, "blob"));
}

std::shared_ptr<Sprite> MakeStripes(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Adding x and y makes the bands diagonal, each 24 pixels wide along a row: (10, 10)
            // gives 20 / 24 = 0, pink, and (20, 10) gives 30 / 24 = 1, pale.
            const bool pink = ((x + y) / 24) % 2 == 0;
            image.SetPixel(x, y, pink ? Rgba8{246, 160, 190, 255} : Rgba8{255, 236, 244, 255});
        }
    return Sprite::Create(Texture::FromImage(image, "stripes"));
}

// Returns the renderer rather than the object, since callers go on to set masking on it or reach
// the transform through it for a tween.
SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vec3 position, Vec3 scale, Color color,
                          int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetColor(color);
    r->SetSortingOrder(order);
    return r;
}
}  // namespace

void BuildSampleScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(253, 240, 236));

    // One square picture serves several shapes, because each user stretches it by its own scale.
    // Passing the pointer by value leaves this copy valid for the mask further down.
    auto blob = MakeBlob(256, 256);
    AddSprite("Backdrop", blob, {0, -1.5f, 0}, {4.2f, 3.4f, 1}, Color::FromBytes(250, 214, 222), 0);
    const Color nailColors[] = {Color::FromBytes(244, 143, 177), Color::FromBytes(206, 147, 216),
                                Color::FromBytes(144, 202, 249), Color::FromBytes(165, 214, 167),
                                Color::FromBytes(255, 204, 128)};
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.6 from -3.2 put the middle nail (i = 2) at 0 and the last at 3.2, so the row
        // is centred.
        const float x = -3.2f + 1.6f * static_cast<float>(i);
        auto* nail = AddSprite("Nail", blob, {x, -1.0f + (i == 2 ? 0.4f : 0.0f), 0}, {0.9f, 1.3f, 1}, nailColors[i], 2);
        if (i == 2) {
            // The middle nail starts at -0.6 and moves to 0.2. The scale tween has the same
            // length, easing and loop type, so the nail stretches and rises in step.
            Tween::LocalMoveY(nail->transform(), 0.2f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            Tween::Scale(nail->transform(), Vec3{1.05f, 1.5f, 1}, 0.8f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }

    // The stripes show only inside the round mask: the same clipping the stations use for polish.
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->transform()->SetLocalPosition({0, 4.0f, 0});
    maskObject->transform()->SetLocalScale({2.2f, 2.2f, 1});
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->SetSprite(blob);
    mask->SetAlphaCutoff(0);  // the blob's soft edge, not a hard cut
    // Scaled, the stripes measure about 819 pixels a side and the mask about 563 across, so the
    // square's edges stay outside the circle as it turns.
    auto* stripes = AddSprite("Stripes", MakeStripes(512, 512), {0, 4.0f, 0}, {1.6f, 1.6f, 1}, Color::White(), 3);
    stripes->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // A full turn ends at the angle it began with, and linear easing holds the speed constant, so
    // the repeat shows no jump or pause.
    Tween::LocalRotate(stripes->transform(), {0, 0, 360}, 6.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);

    // The interface on top: a title and a button that counts its taps.
    GameObject* canvasObject = GameObject::Create("Canvas");
    // Done before the children are made, because they take canvasObject->transform() as their
    // parent and must get the replaced one.
    canvasObject->ReplaceTransform<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();

    GameObject* title = GameObject::Create("Title", canvasObject->transform());
    auto* titleRect = title->ReplaceTransform<RectTransform>();
    // Both anchors sit on the same point, the middle of the top edge, so the size delta is the
    // full size and the position is an offset downwards from that edge.
    titleRect->SetAnchorMin({0.5f, 1});
    titleRect->SetAnchorMax({0.5f, 1});
    titleRect->SetAnchoredPosition({0, -180});
    titleRect->SetSizeDelta({900, 160});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("Pinaveli");
    titleText->SetFontSize(120);
    titleText->SetAlignment(Text::Anchor::MiddleCenter);
    titleText->SetColor(Color::FromBytes(196, 84, 132));

    GameObject* button = GameObject::Create("PlayButton", canvasObject->transform());
    auto* buttonRect = button->ReplaceTransform<RectTransform>();
    buttonRect->SetAnchorMin({0.5f, 0});
    buttonRect->SetAnchorMax({0.5f, 0});
    buttonRect->SetAnchoredPosition({0, 320});
    buttonRect->SetSizeDelta({560, 170});
    auto* buttonImage = button->AddComponent<UIImage>();
    // A picture that cannot be loaded leaves a plain pink rectangle, so the button stays visible.
    if (auto sprite = SpriteStore::Load("UI/Buttons/Pink"))
        buttonImage->SetSprite(sprite);
    else
        buttonImage->SetColor(Color::FromBytes(236, 112, 160));
    auto* press = button->AddComponent<Button>();
    press->pressedScale = 0.94f;

    GameObject* label = GameObject::Create("Label", button->transform());
    auto* labelRect = label->ReplaceTransform<RectTransform>();
    labelRect->StretchToParent();
    auto* labelText = label->AddComponent<Text>();
    labelText->SetText("Play");
    labelText->SetFontSize(72);
    labelText->SetAlignment(Text::Anchor::MiddleCenter);
    labelText->SetColor(Color::White());
    // The label covers the whole button, so it is taken out of hit testing to leave taps to the
    // button beneath.
    labelText->SetRaycastTarget(false);
    // The listener outlives this function, so it holds a reference that it tests at each tap and a
    // shared counter. If the label is gone, the tap neither writes nor counts; otherwise the first
    // tap shows "Tapped 1".
    Ref<Text> counter(labelText);
    auto taps = std::make_shared<int>(0);
    press->onClick().AddListener([counter, taps] {
        if (Text* t = counter.Get()) t->SetText("Tapped " + std::to_string(++*taps));
    });
}

}  // namespace Pinaveli
