/*
 * Fits screen canvases to the window, lays out their trees and draws them. Enabled canvases
 * register in one shared list; the static passes pick the roots from it, sort them and gather
 * their graphics through CanvasItems::Collect before drawing. Fitting must precede collecting,
 * since the item matrices depend on the scale and rectangle that Fit sets. World-space canvases
 * skip fitting and map through a camera, and the attached overlay pass leaves them to DrawWorld.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/base/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasItems.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// Non-owning, in enabling order: OnEnable adds a canvas and OnDisable takes it out.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
unsigned long long nextSerial = 0;
int overlayHandle = -1;
}  // namespace

void Canvas::Awake() {
    if (gameObject() && !gameObject()->transformAs<RectTransform>()) gameObject()->ReplaceTransform<RectTransform>();
}

void Canvas::OnEnable() {
    enableSerial = ++nextSerial;
    Enabled().push_back(this);
    Refit();
}

void Canvas::SetRenderMode(RenderMode value) {
    if (value == mode) return;
    mode = value;
    // Only a fitted canvas has a saved placement to give back. Clearing the flag makes a later
    // return to screen mode save the rectangle anew, including edits made in world space.
    if (RectTransform* rt = rectTransform(); rt && fitted && mode == RenderMode::WorldSpace) {
        rt->SetAnchorMin(authored.anchorMin);
        rt->SetAnchorMax(authored.anchorMax);
        rt->SetPivot(authored.pivot);
        rt->SetSizeDelta(authored.sizeDelta);
        rt->SetAnchoredPosition3D(authored.anchored);
        rt->SetLocalScale(authored.scale);
        rt->SetLocalEulerAngles(authored.euler);
        fitted = false;
    }
    Refit();
}

void Canvas::Refit() { Fit(ScreenSize()); }

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::SetWorldCamera(Camera* camera) {
    cameraRef = Ref<Camera>(camera);
    hasCamera = camera != nullptr;
}

Camera* Canvas::worldCamera() const {
    // Once a camera has been set, its loss gives null here rather than a switch to the main
    // camera; setting null restores that default.
    if (hasCamera) return cameraRef.Get();
    return Camera::main();
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

Vec2 Canvas::size() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    return {r.width, r.height};
}

bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    if (!go) return false;
    // Starts at the parent, so the canvas does not count itself. A disabled canvas above is passed
    // over, which makes this one a root while that lasts.
    for (GameObject* node = go->parentObject(); node; node = node->parentObject())
        if (Canvas* c = node->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Affine2D Canvas::CanvasToScreen() const {
    // Fit puts the lower-left corner at the origin, so scaling alone maps units to pixels: at
    // scale 0.5, unit (1080, 2400) is pixel (540, 1200).
    if (mode == RenderMode::ScreenSpaceOverlay) return Affine2D::TRS({0, 0}, 0, {scale, scale});
    if (const Camera* cam = worldCamera()) return cam->WorldToScreenMatrix();
    return {};
}

Vec2 Canvas::ScreenSize() {
    if (Screen::width > 0 && Screen::height > 0)
        return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    return CanvasScaler::DEFAULT_REFERENCE_RESOLUTION;
}

void Canvas::Fit(Vec2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt || mode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    // Saved before the first overwrite below; without the flag the next fit would record the
    // fitted rectangle as the authored one.
    if (!fitted) {
        authored = {rt->anchorMin(),          rt->anchorMax(),  rt->pivot(),           rt->sizeDelta(),
                    rt->anchoredPosition3D(), rt->localScale(), rt->localEulerAngles()};
        fitted = true;
    }
    // A 540 x 1200 window with a default scaler: min(540/1080, 1200/1920) = 0.5, so the canvas is
    // 1080 x 2400 units.
    const Vec2 size{screen.x / scale, screen.y / scale};
    // The window is the canvas: lower-left corner at the origin, no scale or turn of its own.
    if (rt->anchorMin() != Vec2{0, 0}) rt->SetAnchorMin({0, 0});
    if (rt->anchorMax() != Vec2{0, 0}) rt->SetAnchorMax({0, 0});
    if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    // With the anchors at the parent's corner and the pivot central, half the size brings the
    // lower-left corner to the origin.
    rt->SetAnchoredPosition(size / 2);
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalEulerAngles({0, 0, 0});
}

void Canvas::FitAll() {
    const Vec2 screen = ScreenSize();
    for (Canvas* c : std::vector<Canvas*>(Enabled())) c->Fit(screen);
}

namespace {
void ApplyBelow(const GameObject& node, const Rect& rect) {
    for (const auto& child : node.children()) {
        // A child without a RectTransform passes this empty rectangle on, so elements beneath it
        // are laid out against zero size.
        Rect childRect{};
        if (const auto* rt = child->transformAs<RectTransform>()) {
            rt->ApplyLayout(rect);
            childRect = rt->ComputeRect(rect);
        }
        ApplyBelow(*child, childRect);
    }
}
}  // namespace

void Canvas::ApplyTree() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->ApplyLayout();
    ApplyBelow(*gameObject(), rt->rect());
}

void Canvas::UpdateLayouts() {
    FitAll();
    for (Canvas* c : RootsInDrawOrder()) c->ApplyTree();
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) roots.push_back(c);
    // World canvases come first whatever their order, then the lower order, then the earlier
    // serial. Screen canvases of order 0 and 5 and a world one of 9 draw as 9, 0, 5.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->mode == RenderMode::WorldSpace, bWorld = b->mode == RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->enableSerial < b->enableSerial;
    });
    return roots;
}

namespace {
void DrawItems(const std::vector<CanvasItem>& items) {
    for (const CanvasItem& item : items) {
        if (!item.graphic) continue;
        GraphicDrawContext context{item.toScreen, item.multiplier, item.clip};
        item.graphic->Draw(context);
    }
}
}  // namespace

void Canvas::Draw() {
    std::vector<CanvasItem> items;
    Refit();
    CanvasItems::Collect(*this, items);
    DrawItems(items);
}

void Canvas::DrawAll(bool includeWorldSpace) {
    // Reused so a frame of the interface allocates nothing once warmed up.
    static std::vector<CanvasItem> items;
    items.clear();
    FitAll();
    const bool photo = Graphics::drawingPhoto();
    for (Canvas* canvas : RootsInDrawOrder()) {
        if (photo && canvas->platformOverlay) continue;
        if (includeWorldSpace || canvas->mode != RenderMode::WorldSpace) CanvasItems::Collect(*canvas, items);
    }
    DrawItems(items);
}

void Canvas::AttachToGraphics(int overlayOrder) {
    if (overlayHandle >= 0) return;
    // World-space canvases are drawn by the world pass, among the sprites.
    overlayHandle = Graphics::AddOverlayDrawer(overlayOrder, [] { DrawAll(false); });
}

void Canvas::DetachFromGraphics() {
    if (overlayHandle < 0) return;
    Graphics::RemoveOverlayDrawer(overlayHandle);
    // Back to -1, the mark for not attached, so AttachToGraphics can register again.
    overlayHandle = -1;
}

bool Canvas::HasContent() const { return mode == RenderMode::WorldSpace && isRootCanvas(); }

void Canvas::DrawWorld(const Affine2D&, const std::optional<Rect>&) {
    // The canvas maps itself through its own camera (CanvasToScreen), the one the world pass uses.
    Draw();
}

}  // namespace Engine
