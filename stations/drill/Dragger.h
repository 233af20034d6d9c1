#pragma once
#include <optional>
#include <string>

#include "engine/task/HoldGate.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace GamePlay {

// The drag pad over the stations that move only while the player drags (stencil, accessory): the
// game clock runs during a drag and stops at each release. Hiding or disabling the pad starts the
// clock again and stops its sound, so the game is never left frozen behind it: while the pad is up
// it owns a hold gate, driven by the drag events, and the gate gives the clock back when it goes.
class Dragger : public Engine::Behaviour,
                public Engine::IBeginDragHandler,
                public Engine::IDragHandler,
                public Engine::IEndDragHandler {
public:
    bool isHandling = false;
    std::string mySound;

    void Init(const std::string& sound);
    void StopDragging();

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool HasSound() const { return mySound.size() >= 2; }
    void Release();

    std::optional<Engine::HoldGate> hold;
};

}  // namespace GamePlay
