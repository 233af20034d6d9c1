#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "progression/tools/ToolItemData.h"

namespace Engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class ToolShopScreenController;

// One row of the tool shop: a tool's icon and, by its state, its unlock day, the advertisement badge
// that unlocks it, or the frame of the equipped tool. A tap equips an owned tool; on an unlockable
// one it asks for a rewarded advertisement first.
class ToolItem : public Engine::Behaviour {
public:
    enum class State { Empty, Locked, CanActive, Owned, Equipped };

    Engine::Button* myBtn = nullptr;
    Engine::UIImage* formIcon = nullptr;
    Engine::UIImage* fileIcon = nullptr;
    Engine::UIImage* drillIcon = nullptr;
    Engine::GameObject* adsGO = nullptr;
    Engine::GameObject* loading = nullptr;
    Engine::Text* unlockTxt = nullptr;
    Engine::Color active = Engine::Color::White();
    Engine::Color inactive = Engine::Color::White();
    std::shared_ptr<Engine::Sprite> defaultSp;
    std::shared_ptr<Engine::Sprite> activeSp;
    ToolItemData myData;

    void Init(const ToolItemData& _data);
    void SetData(const ToolItemData& _data);
    // The equipped id of the row's kind changed from lastId: the row that showed it is redrawn.
    void UpdateStatus(int lastId);
    void Locked(int unlockDay);
    void CanActive();
    void Actived(int currentValue);
    void Unlocked();
    void OnClickMyButton();

    // What the row shows, for the autoplayer and tests; draws() counts every state drawn.
    State state() const { return shownState; }
    int draws() const { return drawCount; }
    bool waitingForAd() const { return waitingAd; }
    // The shop whose icon lists and counts the row uses; set by the shop before Init.
    void SetShop(ToolShopScreenController* shop);

protected:
    void Awake() override;

private:
    void SetState(State value);
    void SetIconsAlpha(float alpha);
    // Unlocks and equips `asked`, the tool the row showed when the advertisement was asked for.
    void OnRewardedUnlock(const ToolItemData& asked);

    Engine::Ref<ToolShopScreenController> shopScreen;
    Engine::TaskHandle iconLoad;
    State shownState = State::Empty;
    int drawCount = 0;
    bool waitingAd = false;
};

}  // namespace CoreUI
