#pragma once
#include <memory>
#include <vector>

#include "core/ui/ScreenView.h"
#include "engine/object/Behaviour.h"
#include "progression/tools/ToolItemData.h"

namespace Engine {
class Button;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class ToolItem;

// The tool shop: forms, files and drills on three tabs, how many of the open kind are owned, and a
// row per tool to equip it or unlock it by a rewarded advertisement. No coins are spent here.
class ToolShopScreenController : public Engine::Behaviour {
public:
    static constexpr float BACK_TRANSITION_SECONDS = 0.5f;
    static constexpr float INACTIVE_TAB_ALPHA = 0.4f;

    std::vector<std::shared_ptr<Engine::Sprite>> fileIcons;
    std::vector<std::shared_ptr<Engine::Sprite>> drillIcons;
    Engine::Button* formBtn = nullptr;
    Engine::Button* fileBtn = nullptr;
    Engine::Button* drillBtn = nullptr;
    Engine::Button* backBtn = nullptr;
    Engine::UIImage* formIcon = nullptr;
    Engine::UIImage* fileIcon = nullptr;
    Engine::UIImage* drillIcon = nullptr;
    Engine::Slider* progress = nullptr;
    Engine::Text* progressTxt = nullptr;
    Engine::ScrollRect* myScroll = nullptr;
    std::vector<ToolItem*> items;
    ToolItemType type = ToolItemType::Form;

    void Init();
    void SetData(ToolItemType _type);
    void ReloadProgress();
    void UpdateStatus(const ToolItem* currentItem, int lastId);

    // Entry id - 1 of the icon lists, or null (with a warning) for an id outside them.
    std::shared_ptr<Engine::Sprite> GetFileIcon(int id) const;
    std::shared_ptr<Engine::Sprite> GetDrillIcon(int id) const;

    // The owned count shown, and whether a rewarded advertisement asked for by a row is still out.
    int shownOwned() const { return ownedShown; }
    int shownTotal() const { return totalShown; }
    bool adPending() const { return pendingAd; }
    void SetAdPending(bool value) { pendingAd = value; }
    ScreenView View() const;

protected:
    void Awake() override;

private:
    void OnClickTab(ToolItemType tab);
    void OnClickBackButton();
    void ShowProgress(int owned, int total);

    int ownedShown = 0;
    int totalShown = 0;
    bool pendingAd = false;
    bool leaving = false;
};

}  // namespace CoreUI
