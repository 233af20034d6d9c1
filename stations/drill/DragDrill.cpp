/*
 * Moves the object with the pointer, keeping the offset taken at the press.
 */
#include "stations/drill/DragDrill.h"

#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace GamePlay {

bool DragDrill::PointerWorld(Engine::Vec3& world) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    const Engine::Vec2 pointer = Engine::Input::mousePosition();
    world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // With the pointer at depth 0, distance.z holds the object's own depth and the move writes it
    // back unchanged.
    world.z = 0;
    return true;
}

void DragDrill::Update() {
    Engine::Vec3 world;
    if (!PointerWorld(world)) return;
    if (Engine::Input::GetMouseButtonDown()) {
        const auto* collider = GetComponent<Engine::Collider2D>();
        if (collider && collider->OverlapPoint({world.x, world.y})) {
            distance = transform()->position() - world;
            isDragging = true;
        }
    }
    // Taken at x 3 with the pointer at 2, the offset is 1, so a pointer at 5 puts the object at 6.
    if (isDragging) transform()->SetPosition(world + distance);
    if (Engine::Input::GetMouseButtonUp()) isDragging = false;
}

}  // namespace GamePlay
