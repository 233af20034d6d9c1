/*
 * Subtracts speed from the local z angle on each fixed step while active and switched on; 2 makes
 * a half turn in 90 steps.
 */
#include "screens/widgets/RotatingHighlight.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace CoreUI {

void RotatingHighlight::FixedUpdate() {
    if (!gameObject()->activeInHierarchy() || !isRotating) return;
    Engine::Vec3 euler = transform()->localEulerAngles();
    euler.z -= speed;
    transform()->SetLocalEulerAngles(euler);
}

}  // namespace CoreUI
