#pragma once
#include "engine/task/Task.h"
#include "core/gameplay/AccessoryStation.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"

namespace Engine {
class SpriteRenderer;
}

namespace GamePlay {

class SingleVFXController;

// The accessory decoration: the chosen accessory slides in beside the hand, and after the popup's
// Done one press sends it onto the nail under the drag pad, so it travels only while the player
// drags or keeps the finger down. It always lands on the same point of the station, whatever the
// shape; the station's layout puts that point on a nail.
class AccessoriesController : public AccessoryStation {
public:
    static constexpr Engine::Vec3 ICON_START{9, 2.5f, 0};
    static constexpr float ICON_TRY_X = 2.3f;
    static constexpr float ICON_TRY_SECONDS = 1.0f;
    static constexpr Engine::Vec3 ICON_LANDING{-0.345f, 0.46f, 0};
    static constexpr float ICON_PLACE_SECONDS = 0.5f;
    static constexpr float COMPLETE_DELAY_SECONDS = 1.25f;
    static constexpr const char* GEM_SOUND = "Gem";

    Engine::Ref<Engine::SpriteRenderer> nailResult;
    Engine::Ref<Engine::SpriteRenderer> highlight;
    Engine::Ref<Engine::SpriteRenderer> icon;
    Engine::Ref<SingleVFXController> glistenVFX;
    bool isGuiding = false;

    void Init() override;
    StationView View() const override;
    void OnChoosingAccessory(int id) override;
    void OnConfirmAccessory() override;
    void DestroyThis() override;

    bool placing() const { return isPlacing; }
    bool placed() const { return isPlaced; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // From the popup's Done to the hand-over to the sequencer.
    Engine::Task Placing();
    // The drag pad freezes the clock between drags; a station leaving mid-placing takes it down,
    // and the pad gives the clock back.
    void LetGoOfThePad();

    bool isPlacing = false;
    bool isPlaced = false;
};

}  // namespace GamePlay
