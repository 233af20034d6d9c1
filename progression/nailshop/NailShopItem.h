#pragma once
#include "core/ui/ListItem.h"
#include "engine/base/Math.h"
#include "engine/task/Task.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace CoreUI {

// One cell of the nail shop's grid, a list item: a nail shape or a powder colour with its icon,
// greyed with the day it opens on while the game has not reached that day (the item's lock marker
// is that day's text). Nothing is bought here, so the lock never asks for an advertisement.
class NailShopItem : public ListItem {
public:
    static constexpr Engine::Color LOCKED_TINT = Engine::Color::FromBytes(190, 190, 190, 255);

    // The day text, which is also the lock marker.
    Engine::Text* unlockTxt = nullptr;
    void SetUnlockText(Engine::Text* text);

    // Shows item `id` of the shapes or the powder colours. A cell initialised again drops whatever
    // its earlier load was still doing (tint, day text), and an icon asked for before is dropped
    // when it arrives, so nothing late lands on the item shown now.
    void Init(bool isShape, int id);
    bool isShape() const { return shape; }
    // The icon has arrived for the item shown now.
    bool loaded() const;

private:
    Engine::Task LoadMyData(bool isShape, int id);

    bool shape = true;
};

}  // namespace CoreUI
