#pragma once
#include <memory>

#include "core/data/NailDataSO.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace Engine

namespace GamePlay {

class NailPolishPopup;

// One nail shape of the popup. The shapes load one after the other (two frames apart) and each
// shows a spinner until its icon is in; a shape not yet unlocked by game day is greyed and marked
// with its day, and a tap on it asks for a rewarded advertisement first.
class NailShapeUIItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<Engine::UIImage> icon;
    Engine::Ref<Engine::UIImage> bg;
    Engine::Ref<Engine::GameObject> adsGO;
    Engine::Ref<Engine::Text> adsTxt;
    Engine::Ref<Engine::GameObject> loading;
    std::shared_ptr<const NailDataSO> myData;
    // Set by the popup that holds the item.
    Engine::Ref<NailPolishPopup> popup;

    void SetData(int id);
    Engine::Task LoadMyData(int id);
    void OnClickMyButton();
    void OnClickHandle();

    bool IsLocked() const;

protected:
    void Awake() override;

private:
    void Unlock();
    int shapeId = -1;
    bool waitingForAd = false;
};

}  // namespace GamePlay
