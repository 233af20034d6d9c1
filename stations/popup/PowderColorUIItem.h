#pragma once
#include <string>

#include "core/ui/ColorListItem.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace GamePlay {

class NailPolishPopup;

// One powder colour of the popup, normal or glow. A normal powder not yet unlocked by game day is
// greyed and marked with its day until a rewarded advertisement opens it for this customer; glow
// powders are never locked one by one (the glow tab is). Choosing a colour confirms it at once.
class PowderColorUIItem : public CoreUI::ColorListItem {
public:
    Engine::Ref<NailPolishPopup> popup;

    void SetData(int id, bool isGlow);
    Engine::Task LoadData(std::string path);
    void SetIcon();
    void LoadIcon(const std::string& path) { LoadIconStreaming(path); }
    // Opened by a watched advertisement: remembered by the popup while its colour page is open.
    void Unlock();
    void OnClickHandle();

    bool IsLocked() const { return locked(); }
};

}  // namespace GamePlay
