#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = CastComponent<RectTransform>(parent())) return p->rect();
    // Under a plain transform (a world-space canvas, a stray element) the parent is a point.
    return {};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    const Vec2 a{Lerp(minAnchor.x, maxAnchor.x, pivotPoint.x), Lerp(minAnchor.y, maxAnchor.y, pivotPoint.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Rect RectTransform::ComputeRect(const Rect& pr) const {
    const float w = pr.width * (maxAnchor.x - minAnchor.x) + deltaSize.x;
    const float h = pr.height * (maxAnchor.y - minAnchor.y) + deltaSize.y;
    return {-pivotPoint.x * w, -pivotPoint.y * h, w, h};
}

Rect RectTransform::rect() const { return ComputeRect(ParentRect()); }

void RectTransform::Absorb(const Rect& pr) const {
    const Vec2 current = localPos.XY();
    const Transform* p = parent();
    const ObjectId parentId = p ? p->id() : ObjectId{};
    if (!applied) {
        // The first look: a local position given before (by the plain transform this one replaced)
        // reads as the anchored position. Recorded as taken over, so a setter that runs right after
        // (the first SetAnchoredPosition of a new element) is not overwritten by a second look.
        anchoredPos = current;
        appliedLocal = current;
        appliedReference = {0, 0};
        applied = true;
    } else if (current != appliedLocal) {
        // Someone wrote localPosition directly. After a re-parent the new anchor point is the
        // reference; otherwise the one it was written against.
        anchoredPos = current - (parentId == appliedParent ? appliedReference : AnchorReference(pr));
    }
    appliedParent = parentId;
}

void RectTransform::ApplyLayout(const Rect& pr) const {
    Absorb(pr);
    const Vec2 reference = AnchorReference(pr);
    auto* self = const_cast<RectTransform*>(this);
    self->localPos.x = reference.x + anchoredPos.x;
    self->localPos.y = reference.y + anchoredPos.y;
    appliedReference = reference;
    appliedLocal = localPos.XY();
    applied = true;
}

void RectTransform::ApplyLayout() const { ApplyLayout(ParentRect()); }

Vec2 RectTransform::anchoredPosition() const {
    ApplyLayout();
    return anchoredPos;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    ChangeLayout([&] { anchoredPos = value; });
}

Vec3 RectTransform::anchoredPosition3D() const {
    const Vec2 a = anchoredPosition();
    return {a.x, a.y, localPos.z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 value) {
    SetAnchoredPosition(value.XY());
    localPos.z = value.z;
}

void RectTransform::SetAnchorMin(Vec2 value) {
    ChangeLayout([&] { minAnchor = value; });
}

void RectTransform::SetAnchorMax(Vec2 value) {
    ChangeLayout([&] { maxAnchor = value; });
}

void RectTransform::SetPivot(Vec2 value) {
    ChangeLayout([&] { pivotPoint = value; });
}

void RectTransform::SetSizeDelta(Vec2 value) {
    ChangeLayout([&] { deltaSize = value; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = ParentRect();
    Vec2 delta = deltaSize;
    if (axis == Axis::Horizontal)
        delta.x = size - pr.width * (maxAnchor.x - minAnchor.x);
    else
        delta.y = size - pr.height * (maxAnchor.y - minAnchor.y);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    ChangeLayout([&] {
        minAnchor = {0, 0};
        maxAnchor = {1, 1};
        deltaSize = {0, 0};
        anchoredPos = {0, 0};
    });
}

std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}};
}

namespace {
// Brings every rectangle from the top of the chain down to `leaf` up to date, so the world matrix
// (which reads the local positions of all ancestors) sees the current layout.
void ApplyChain(const RectTransform* leaf) {
    std::vector<const RectTransform*> chain;
    for (const Transform* t = leaf; t; t = t->parent())
        if (auto* r = CastComponent<const RectTransform>(t)) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout();
}
}  // namespace

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    ApplyChain(this);
    const Affine2D m = WorldMatrix();
    auto corners = GetLocalCorners();
    for (Vec2& c : corners) c = m.Apply(c);
    return corners;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (GameObject* node = gameObject(); node; node = node->parentObject())
        if (Canvas* c = node->GetComponent<Canvas>()) found = c;
    return found;
}

Affine2D RectTransform::LocalToScreenMatrix() const {
    ApplyChain(this);
    const Canvas* c = canvas();
    return c ? c->CanvasToScreen() * WorldMatrix() : WorldMatrix();
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const {
    if (!canvas()) return false;
    const Affine2D m = LocalToScreenMatrix();
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace Engine
