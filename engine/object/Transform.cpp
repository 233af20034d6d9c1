/*
 * Derives world values from the local ones on each call by walking up the parent chain; nothing is
 * cached, so a change to an ancestor shows at once. Only x and y go through the 2D matrices, while
 * depth and Euler angles add up along the chain and scale multiplies per axis. SetParent and
 * SetSiblingIndex move the owning pointer between or within the lists held by GameObject and
 * Scene.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace Engine {
namespace {
// x and y rotations show as a squash of the other axis, like a card seen edge-on.
Vec2 FlatScale(Vec3 scale, Vec3 euler) {
    // With scale.x 2 and a y rotation of 60 degrees the width becomes 1; past 90 degrees the
    // cosine turns negative and the axis flips.
    return {scale.x * std::cos(euler.y * DEG_TO_RAD), scale.y * std::cos(euler.x * DEG_TO_RAD)};
}

// Returns the live owning list, so callers can reorder it; the fallback serves only a parentless
// node without a scene.
std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* node, Scene* fallback) {
    if (GameObject* p = node->parentObject())
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(p->children());
    Scene* scene = node->scene();
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>((scene ? scene : fallback)->roots());
}
}  // namespace

Affine2D Transform::LocalMatrix() const {
    return Affine2D::TRS(localPos.XY(), localEuler.z, FlatScale(localScl, localEuler));
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point meets the local matrix first and the
    // topmost ancestor's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec3 result = localPos;
    if (Transform* p = parent()) {
        const Vec2 xy = p->WorldMatrix().Apply(localPos.XY());
        result = {xy.x, xy.y, localPos.z + p->position().z};
    }
    return result;
}

// Undoes position() under the current parent: at parent depth 5, a world z of 7 is stored as 2.
void Transform::SetPosition(Vec3 world) {
    if (Transform* p = parent()) {
        const Vec2 xy = p->WorldMatrix().Inverse().Apply(world.XY());
        localPos = {xy.x, xy.y, world.z - p->position().z};
    } else {
        localPos = world;
    }
}

float Transform::rotationZ() const {
    float z = localEuler.z;
    // The sum is not wrapped: 270 under a parent at 180 gives 450.
    for (Transform* p = parent(); p; p = p->parent()) z += p->localEuler.z;
    return z;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler;
    for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Vec3 parentEuler;
    if (Transform* p = parent()) parentEuler = p->eulerAngles();
    localEuler = world - parentEuler;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScl;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScl.x, s.y * p->localScl.y, s.z * p->localScl.z};
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 xy = WorldMatrix().Apply(local.XY());
    return {xy.x, xy.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec2 xy = WorldMatrix().Inverse().Apply(world.XY());
    return {xy.x, xy.y, world.z - position().z};
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parentObject() ? go->parentObject()->transform() : nullptr;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPos = other.localPos;
    localEuler = other.localEuler;
    localScl = other.localScl;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (!self) return;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // A null target matches a missing parent too, but an object that is in no scene yet must go on
    // to be placed in one.
    if (target == self->parentObject() && (target || self->scene())) return;
    // The walk begins at the target itself, so parenting an object to itself is refused too.
    for (GameObject* n = target; n; n = n->parentObject())
        if (n == self) return;  // never under its own descendant

    // Read before Detach, because these values run through the old parent.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    Scene* scene = self->scene();
    if (!scene) scene = &World::Get().activeScene();

    std::unique_ptr<GameObject> owned;
    self->Detach(owned);
    if (!owned) return;
    if (target) {
        owned->parentNode = target;
        owned->rootScene = nullptr;
        target->childList.push_back(std::move(owned));
    } else {
        owned->parentNode = nullptr;
        owned->rootScene = scene;
        scene->rootList.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 is stored as 0.5; under a parent scale near
        // zero the world value is kept instead of dividing.
        auto divide = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        localScl = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                    divide(worldScale.z, parentScale.z)};
    }
    // Comes last, when the links and local values are final.
    self->RefreshActivation();
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return gameObject()->children()[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    auto& siblings = SiblingsOf(self, &World::Get().activeScene());
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto& siblings = SiblingsOf(self, &World::Get().activeScene());
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Taking the pointer out first leaves an empty slot to erase, so the object survives. The
    // index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    auto moving = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(moving));
}

// The clamp in SetSiblingIndex turns this oversized index into the last slot.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject() ? gameObject()->Find(path) : nullptr;
    // The object itself counts as a result only for an empty path; a path without a match gives
    // null.
    return found && found != gameObject() ? found->transform()
                                          : (path.empty() ? const_cast<Transform*>(this) : nullptr);
}

}  // namespace Engine
