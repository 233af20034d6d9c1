#pragma once
#include <string_view>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {

class RectTransform;

// Position, rotation and scale relative to the parent, and the place in the parent's child list.
// Rotation is kept as Euler angles in degrees; drawing uses z (x and y turn a sprite edge-on, which
// the 2D world shows as a squash along that axis, as a card flip would look).
class Transform : public Component {
public:
    Vec3 localPosition() const { return localPos; }
    void SetLocalPosition(Vec3 value) { localPos = value; }
    Vec3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 value) { localEuler = value; }
    Vec3 localScale() const { return localScl; }
    void SetLocalScale(Vec3 value) { localScl = value; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees.
    float rotationZ() const;
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Transform* parent() const;
    // Moves this object under `newParent` (null: to the scene root). With worldPositionStays the
    // object keeps its place on screen; without, it keeps its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by a path of names such as "Panel/Done".
    Transform* Find(std::string_view path) const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Interface elements replace the plain transform with a rectangle transform.
    virtual bool IsRectTransform() const { return false; }
    // The same transform seen as a rectangle transform, or null for a plain one: readers that only
    // measure an element need no cast of their own.
    virtual const RectTransform* AsRect() const { return nullptr; }
    // Copies the local values of another transform (when one kind replaces the other).
    void CopyLocalFrom(const Transform& other);

protected:
    Vec3 localPos;
    Vec3 localEuler;
    Vec3 localScl{1, 1, 1};
};

}  // namespace Engine
