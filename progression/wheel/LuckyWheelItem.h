#pragma once
#include "engine/object/Behaviour.h"
#include "engine/task/TaskScheduler.h"
#include "progression/tools/ToolItemData.h"

namespace Engine {
class GameObject;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class LuckyWheelScreenController;

// One prize slot of the wheel: coins with their amount, a drill or a form.
class LuckyWheelItem : public Engine::Behaviour {
public:
    Engine::GameObject* coinGO = nullptr;
    Engine::UIImage* drill = nullptr;
    Engine::UIImage* form = nullptr;
    Engine::Text* coinTxt = nullptr;
    ToolItemData myData;

    // The wheel whose drill icons the slot shows; set by the wheel before Init.
    void SetWheel(LuckyWheelScreenController* wheel);
    void Init(const ToolItemData& data);
    const ToolItemData& GetData() const { return myData; }

private:
    Engine::Ref<LuckyWheelScreenController> wheelScreen;
    Engine::TaskHandle formLoad;
};

}  // namespace CoreUI
