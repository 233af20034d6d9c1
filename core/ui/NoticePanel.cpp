#include "core/ui/NoticePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

namespace {

Engine::Ref<NoticePanel>& Current() {
    static Engine::Ref<NoticePanel> current;
    return current;
}

bool Inside(const Engine::Transform* t, const Engine::GameObject* root) {
    for (; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// A button the player sees: a clear hit area (the customer, tapped to start) hides nothing under a
// notice, and taps pass through the notice anyway.
bool Visible(const Engine::Button& button) {
    const auto* image = button.gameObject()->GetComponent<Engine::UIImage>();
    return !image || image->color().a > 0.05f;
}

Engine::Rect Grown(const Engine::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

}  // namespace

Engine::Rect NoticePanel::VisiblePart(Engine::Rect r, const Engine::Transform* t) {
    for (; t; t = t->parent()) {
        const auto* mask = t->gameObject()->GetComponent<Engine::RectMask2D>();
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(t);
        if (mask && rect) r = r.Intersection(rect->LocalToScreenMatrix().MapBounds(rect->rect()));
    }
    return r;
}

Engine::Rect NoticePanel::ScreenRect(const Engine::RectTransform& rect) {
    return rect.LocalToScreenMatrix().MapBounds(rect.rect());
}

std::vector<Engine::Rect> NoticePanel::Obstacles(const Engine::GameObject* except) {
    std::vector<Engine::Rect> found;
    auto add = [&](const Engine::Component& c) {
        if (except && Inside(c.transform(), except)) return;
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(c.transform());
        if (!rect) return;
        const Engine::Rect r = VisiblePart(ScreenRect(*rect), rect->parent());
        // Shrunk to nothing (a button still to grow in) is not on show.
        if (r.width >= 1 && r.height >= 1) found.push_back(r);
    };
    Engine::World& world = Engine::World::Get();
    for (const Engine::Text* text : world.FindObjectsOfType<Engine::Text>())
        if (text->enabled() && !text->text().empty() && text->color().a > 0.05f) add(*text);
    for (const Engine::Button* button : world.FindObjectsOfType<Engine::Button>())
        if (button->enabled() && Visible(*button)) add(*button);
    for (const Engine::Slider* bar : world.FindObjectsOfType<Engine::Slider>())
        if (bar->enabled()) add(*bar);
    return found;
}

NoticePanel* NoticePanel::Shown() { return Current().Get(); }

void NoticePanel::Awake() {
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(transform())) authored = rect->anchoredPosition();
}

void NoticePanel::OnEnable() {
    // One notice at a time: the newer one says what matters now.
    NoticePanel* before = Current().Get();
    if (before && before != this) before->gameObject()->SetActive(false);
    Current() = Engine::Ref<NoticePanel>(this);
    Place();
}

void NoticePanel::OnDisable() {
    if (Current().Get() == this) Current() = {};
}

void NoticePanel::Show(const std::string& text) {
    if (label && !text.empty()) label->SetText(text);
    if (gameObject()->activeSelf())
        OnEnable();  // already up: it takes the place of any other and is placed for what it says now
    else
        gameObject()->SetActive(true);
}

void NoticePanel::Hide() { gameObject()->SetActive(false); }

bool NoticePanel::Place() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    if (!rect) return false;
    rect->SetAnchoredPosition(authored);
    // Placed at its full size, whatever size it grows in from.
    const Engine::Vec3 scale = rect->localScale();
    rect->SetLocalScale({1, 1, 1});
    const Engine::Rect start = ScreenRect(*rect);
    rect->SetLocalScale(scale);
    if (rect->rect().height <= 0 || start.height <= 0) return false;
    const float pixelsPerUnit = start.height / rect->rect().height;
    const float margin = MARGIN * pixelsPerUnit;
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::width),
                              static_cast<float>(Engine::Screen::height)};
    const std::vector<Engine::Rect> obstacles = Obstacles(gameObject());
    auto freeAt = [&](float offset) {
        Engine::Rect r = start;
        r.y += offset * pixelsPerUnit;
        if (r.y < screen.y || r.y + r.height > screen.y + screen.height) return false;
        const Engine::Rect clear = Grown(r, margin);
        for (const Engine::Rect& o : obstacles)
            if (clear.Overlaps(o)) return false;
        return true;
    };
    // The nearest free place, up or down, tried in turn outwards; up first at equal distance.
    const float reach = screen.height / pixelsPerUnit;
    for (float d = 0; d <= reach; d += STEP)
        for (const float offset : {d, -d}) {
            if (!freeAt(offset)) continue;
            rect->SetAnchoredPosition({authored.x, authored.y + offset});
            return true;
        }
    return false;
}

}  // namespace CoreUI
