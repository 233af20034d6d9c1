#pragma once
#include <memory>
#include <string>

#include "core/data/ColorDataSO.h"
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

// One powder colour of the popup, normal or glow. A normal powder not yet unlocked by game day is
// greyed and marked with its day until a rewarded advertisement opens it for this customer; glow
// powders are never locked one by one (the glow tab is). Choosing a colour confirms it at once.
class PowderColorUIItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<Engine::UIImage> icon;
    Engine::Ref<Engine::UIImage> bg;
    Engine::Ref<Engine::GameObject> adsGO;
    Engine::Ref<Engine::Text> adsTxt;
    Engine::Ref<Engine::GameObject> loading;
    std::shared_ptr<const ColorDataSO> myData;
    Engine::Ref<NailPolishPopup> popup;

    void SetData(int id, bool isGlow);
    Engine::Task LoadData(std::string path);
    void SetIcon();
    void LoadIcon(const std::string& path);
    void OnClickMyButton();
    void OnClickHandle();

    bool IsLocked() const;

protected:
    void Awake() override;

private:
    void Unlock();
    bool waitingForAd = false;
    // Bumped at every SetData, so an answer for an earlier colour of this slot is dropped.
    int generation = 0;
};

}  // namespace GamePlay
