#pragma once
#include <memory>
#include <vector>

#include "core/gameplay/MarbleStation.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/task/Signal.h"
#include "engine/task/Task.h"

namespace Engine {
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace GamePlay {

class MarbleBorder;
class MarbleRim;
class SingleVFXController;
struct MarbleDataSO;

// Water marbling. The player picks a pattern, then drops one colour per ring into the bowl, inner
// ring first; each drop spreads into its ring before the next ring is guided. With every ring
// coloured the station's own hand dips into the water, and the clock runs only while the finger is
// held, so the dip, its bar and its splash freeze when the finger lifts. The nails come out with the
// pattern, clipped to the nail shape, and the customer's gameplay completes.
class MarbleController : public MarbleStation {
public:
    static constexpr Engine::Vec3 HAND_AWAY{-11, 16, 0};
    static constexpr float HAND_AWAY_SECONDS = 0.75f;
    static constexpr Engine::Vec3 DROPPER_REST{7, 1, 0};
    static constexpr float DROPPER_REST_ANGLE = 135;
    static constexpr Engine::Vec3 DROPPER_TRY{2.5f, 5.5f, 0};
    static constexpr float DROPPER_TRY_SECONDS = 0.25f;
    static constexpr float DROP_SECONDS = 0.25f;
    static constexpr float SPREAD_SECONDS = 0.5f;
    static constexpr float DROPPER_BACK_SECONDS = 0.5f;
    static constexpr Engine::Vec3 HAND_OVER_BOWL{-2.75f, 3.85f, 0};
    static constexpr float HAND_OVER_BOWL_SECONDS = 1;
    static constexpr Engine::Vec3 HAND_IN_WATER{1.6f, -2.75f, 0};
    static constexpr float DIP_SECONDS = 1;
    static constexpr float SPLASH_DELAY_SECONDS = 0.5f;
    static constexpr float SOAK_SECONDS = 0.5f;
    static constexpr float LIFT_SECONDS = 0.75f;
    static constexpr float HAND_HOME_SECONDS = 0.75f;
    // The bar covers the held part: the dip, the soak and the lift.
    static constexpr float DIP_BAR_SECONDS = DIP_SECONDS + SOAK_SECONDS + LIFT_SECONDS;
    static constexpr float COMPLETE_DELAY_SECONDS = 1.25f;
    static constexpr const char* DROP_SOUND = "Water_drop";
    static constexpr const char* HOLD_GUIDE = "Tap and Hold";

    Engine::Ref<Engine::SpriteRenderer> nailResult;
    Engine::Ref<Engine::SpriteRenderer> highlight;
    Engine::Ref<Engine::Transform> hand;
    Engine::Ref<Engine::SpriteMask> nailMask;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> nailLayers;
    Engine::Ref<Engine::SpriteRenderer> highLayerGO;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> highLayerRims;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> lowLayerRims;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> borders;
    std::vector<Engine::Ref<MarbleRim>> rims;
    Engine::Ref<Engine::Transform> brush;
    Engine::Ref<Engine::SpriteRenderer> topBrush;
    Engine::Ref<Engine::Transform> layerTrans;
    // The bowl and its water take their pictures when the station is shown: until a customer chooses
    // marble the station waits hidden, and the bowl is among the largest pictures. The rings, drops
    // and outlines on the water are drawn ending at its edge, so nothing clips them while drawing.
    Engine::Ref<Engine::SpriteRenderer> bowl;
    Engine::Ref<Engine::SpriteRenderer> water;
    static constexpr const char* BOWL_PICTURE = "Stations/MarbleBowl";
    static constexpr const char* WATER_PICTURE = "Stations/MarbleWater";
    Engine::Ref<SingleVFXController> glistenVFX;
    int amountColors = 0;
    std::shared_ptr<const MarbleDataSO> myData;
    bool isGuiding = false;

    void Init() override;
    StationView View() const override;
    void SetHandSprite(std::shared_ptr<Engine::Sprite> sp2) override;
    bool OnChooseMarble(int id) override;
    bool IsWaitingForColor() const override { return isWaitingForColor; }
    void OnTryMarbleColor(Engine::Color color) override;
    void OnChooseMarbleColor(Engine::Color color) override;
    void DestroyThis() override;

    void SetData(int id);
    void ShowBorder(int borderId);
    void HideAllBorder();

    int ringCount() const;
    bool dipping() const { return isDipping; }

protected:
    // Hidden or released mid-dip: the marbling task stops with the station, and with it the hold on
    // the clock; the guide goes here.
    void OnDisable() override;

private:
    // The whole station, from the hand moving away to the hand-over to the sequencer.
    Engine::Task Marbling();
    Engine::Task DropColour(int ring, Engine::Color color);
    Engine::Task Dip();
    void StopPulse(int ring);
    // The pattern on the nails in the colours dropped, as one picture on the first nail layer.
    void DressNails();
    // A ring's surface, drop, outline and placeholder take their pictures when the ring is guided;
    // outlines and placeholders let theirs go once they are not shown again, and a new pattern
    // starts with none (the rings' pictures are 800 x 800 each, three to a ring).
    void LoadRingPictures(int ring);
    void ReleaseRingPictures(int fromRing);
    void ReleaseGuides(int beforeRing);

    bool isWaitingForColor = false;
    bool isDipping = false;
    int patternId = -1;
    Engine::Signal patternChosen;
    Engine::Signal colourChosen;
    Engine::Color chosenColour;
};

}  // namespace GamePlay
