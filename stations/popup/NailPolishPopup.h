#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/ui/ItemList.h"
#include "core/ui/ListView.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class UIImage;
}  // namespace Engine

namespace GamePlay {

// The shape and powder colour chooser of the polish station: a panel at the bottom of the screen
// with the shapes first, then the powders on two tabs (normal and glow). Shapes and normal powders
// not yet unlocked by game day, and the glow tab as a whole, open for this customer through a
// rewarded advertisement; a VIP customer sees nothing locked. It writes nothing itself: every
// choice goes to the sequencer.
class NailPolishPopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 307;
    static constexpr float SHAPE_PAGE_Y = -570;
    static constexpr float COLOR_PAGE_Y = -706;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float SHAPE_PAGE_DELAY = 1.0f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::ScrollRect> nailShapeScroll;
    Engine::Ref<Engine::ScrollRect> powderColorScroll;
    Engine::Ref<Engine::Button> doneBtn;
    Engine::Ref<Engine::Button> normalBtn;
    Engine::Ref<Engine::Button> glowBtn;
    std::shared_ptr<Engine::Sprite> activeNormal, inactiveNormal, activeGlow, inactiveGlow;
    Engine::Ref<Engine::GameObject> adsGO;
    // The shapes and the powders: spawned from the catalogue sizes into the two lists' contents.
    CoreUI::ItemList shapeItems;
    CoreUI::ItemList powderItems;
    std::vector<int> watchedAdsIDs;
    bool isGlow = false;

    void ShowNailShape();
    void ShowPowderColor();
    void SetPowderItemsData();
    void ShowDoneButton();
    void HideDoneButton();
    void OnClickDoneButton();
    void OnClickNormalButton();
    void OnClickGlowButton();
    void AddWatchedAdsID(int id);
    bool CheckWatchedAdsID(int id) const;

    // The page shown now, as the view's `tab`.
    static constexpr int SHAPE_TAB = 0, NORMAL_TAB = 1, GLOW_TAB = 2;
    // The page shown now: its items, its list and Done.
    CoreUI::ListView View() const;

    NailPolishPopup();

    // Whether the customer's choosers waive every advertisement gate.
    static bool IsVipCustomer();
    // The stored game day (0 without the player's data).
    static int GameDay();
    static void PlayUISound();
    // An item's look: greyed with "Unlock On\nDay " + its day when locked, white when open.
    static void StyleItem(Engine::UIImage* icon, Engine::UIImage* bg, Engine::GameObject* marker, Engine::Text* text,
                          bool locked, int dayUnlock);

protected:
    void Awake() override;

private:
    static void ShowRewarded(std::function<void(bool)> answer);
    void SlidePanelIn(float fromY, float delay);
    void SwitchToGlow();
    void SetTabs();
    bool waitingForAd = false;
};

}  // namespace GamePlay
