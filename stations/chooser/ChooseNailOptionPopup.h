#pragma once
#include <array>
#include <memory>
#include <optional>

#include "core/data/NailOption.h"
#include "core/ui/ListView.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class RectTransform;
class Sprite;
class Transform;
class UIImage;
}  // namespace Engine

namespace CoreUI {
class UIGuideController;
}

namespace DataCore {
enum class TutorialStep : int;
}

namespace GamePlay {

// The decoration chooser after filing: four large buttons (stencil, accessory, marble, painting).
// It marks the option the customer asked for, guides the player's finger in three tutorial steps
// and, outside the tutorial and for customers who are not VIPs, asks for a rewarded advertisement
// before the accessory, marble and painting options. A choice hands over to the sequencer.
class ChooseNailOptionPopup : public Engine::Behaviour {
public:
    static constexpr Engine::Vec2 LIKE_POSITION{135, 100};
    static constexpr float GUIDE_SECONDS = 0.3f;

    Engine::Button* stencilsBtn = nullptr;
    Engine::Button* accessoriesBtn = nullptr;
    Engine::Button* marbleBtn = nullptr;
    Engine::Button* paintingBtn = nullptr;
    Engine::UIImage* accessoriesBanner = nullptr;
    Engine::UIImage* marbleBanner = nullptr;
    Engine::UIImage* paintingBanner = nullptr;
    std::shared_ptr<Engine::Sprite> accessoriesNoAds, accessoriesAds;
    std::shared_ptr<Engine::Sprite> marbleNoAds, marbleAds;
    std::shared_ptr<Engine::Sprite> paintingNoAds, paintingAds;
    CoreUI::UIGuideController* guide = nullptr;
    Engine::RectTransform* likeRect = nullptr;
    bool isWatchAds = false;

    void Show();
    void SetLikeIcon();
    void StartGuidingAccessoriesBtn();
    void StartGuidingStencilBtn();
    void StartGuidingMarbleBtn();

    void OnClickStencilsButton();
    void OnClickAccessoriesButton();
    void OnClickMarbleButton();
    void OnClickPaintingButton();

    // A rewarded advertisement asked for by a tap has not answered yet; taps wait for it.
    bool isWaitingForAd() const { return waitingAd; }
    // The four options as list items: id is the NailOption, locked when a rewarded advertisement
    // comes before it.
    CoreUI::ListView View() const;

protected:
    // Wires the buttons and remembers where each one sits, since the guide lifts its target out.
    void Awake() override;

private:
    struct Home {
        Engine::Ref<Engine::Transform> parent;
        int siblingIndex = 0;
    };

    void StartGuiding(Engine::Button* target, Engine::Vec2 start, Engine::Vec2 end, float angle);
    bool IsGuideShowing() const;
    // A tap on one option: the advertisement when it needs one, then the choice; then the guide and
    // the tutorial step.
    // `guided`: the tutorial step a guided tap on this option leaves, if any.
    void Tap(NailOption option, bool mayNeedAd, std::optional<DataCore::TutorialStep> guided);
    void Choose(NailOption option);
    void AfterTap(std::optional<DataCore::TutorialStep> guided, bool chosen);
    void PutButtonsBack();

    std::array<Home, 4> homes{};
    bool waitingAd = false;
};

}  // namespace GamePlay
