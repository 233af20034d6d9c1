#pragma once
#include <string>
#include <vector>

#include "core/ui/BasePopupController.h"
#include "core/ui/ScreenView.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

// The rating prompt, offered once by the grading screen: one to five stars. Five stars open the
// game's store page and leave the prompt up; fewer close it. Shown once means never again, whatever
// the player does next.
class RateView : public CoreUI::BasePopupController {
public:
    static constexpr int FIVE_STARS = 4;  // the fifth star's index
    static constexpr const char* MARKET_PREFIX = "market://details?id=";

    std::vector<Engine::GameObject*> _stars;  // the five highlights, 0 to 4
    std::vector<Engine::Button*> starBtns;    // bound to OnClickStars(0..4) at creation
    Engine::GameObject* _androidLayout = nullptr;
    Engine::GameObject* _iosLayout = nullptr;
    bool _isAndroid = true;

    void Show() override;
    void OnClickStars(int star);
    void OnClickClose();
    void UpdateStars(int curStarIndex);
    void SetInfoRateView();
    void DirectStore();
    // For the autoplayer and tests: buttons "Star1".."Star5" and "CloseButton", usable once the
    // zoom has ended; figure "lit", the stars lit.
    CoreUI::ScreenView View() const;

    // The game's store identity, from the settings ("store": {"packageId", "pageUrl"}).
    static void SetStorePage(std::string packageId, std::string pageUrl);
    // What DirectStore opens: the store's own link on Android, and elsewhere the store's web page
    // when the settings give one (a desktop has no handler for the store's links); empty without a
    // package identifier.
    static std::string StoreLink();

protected:
    void Awake() override;

private:
    void BindClose();
};
