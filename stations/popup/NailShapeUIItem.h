#pragma once
#include <memory>

#include "core/data/NailDataSO.h"
#include "core/ui/ListItem.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace GamePlay {

class NailPolishPopup;

// One nail shape of the popup. The shapes load one after the other (two frames apart) and each
// shows a spinner until its icon is in; a shape not yet unlocked by game day is greyed and marked
// with its day, and a tap on it asks for a rewarded advertisement first (the popup's list does that).
class NailShapeUIItem : public CoreUI::ListItem {
public:
    std::shared_ptr<const NailDataSO> myData;
    // Set by the popup that holds the item.
    Engine::Ref<NailPolishPopup> popup;

    void SetData(int id);
    Engine::Task LoadMyData(int id);
    // Opened by a watched advertisement, on this display of the item only.
    void Unlock();
    void OnClickHandle();

    bool IsLocked() const { return locked(); }
};

}  // namespace GamePlay
