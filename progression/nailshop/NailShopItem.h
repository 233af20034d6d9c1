#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace Engine {
class GameObject;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// One cell of the nail shop's grid: a nail shape or a powder colour with its icon, greyed with the
// day it opens on while the game has not reached that day. Nothing is bought here.
class NailShopItem : public Engine::Behaviour {
public:
    static constexpr Engine::Color LOCKED_TINT = Engine::Color::FromBytes(190, 190, 190, 255);

    Engine::UIImage* icon = nullptr;
    Engine::UIImage* bg = nullptr;
    Engine::Text* unlockTxt = nullptr;
    Engine::GameObject* loading = nullptr;
    int myId = -1;  // 1-based

    // Shows item `id` of the shapes or the powder colours. A cell initialised again drops whatever
    // its earlier load was still doing, so a late icon never lands on the item shown now.
    void Init(bool isShape, int id);
    bool isShape() const { return shape; }
    // The icon has arrived for the item shown now.
    bool loaded() const { return iconShown; }

private:
    Engine::Task LoadMyData(bool isShape, int id, int serial);

    bool shape = true;
    bool iconShown = false;
    int initSerial = 0;
};

}  // namespace CoreUI
