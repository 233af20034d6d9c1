#pragma once
#include <string>

#include "engine/object/Behaviour.h"

namespace Engine {
class Button;
class GameObject;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// One saved design in the collection: its thumbnail, and a button that exports the full photograph
// to the photo gallery.
class CollectionItem : public Engine::Behaviour {
public:
    static constexpr const char* SAVED_NOTICE = "Saved To Library";
    static constexpr const char* NOT_SAVED_NOTICE = "Could Not Save";

    Engine::UIImage* content = nullptr;
    Engine::Button* saveBtn = nullptr;
    Engine::GameObject* loading = nullptr;
    int myId = -1;
    std::string myPath;

    // Shows design `id`'s thumbnail, read now. A thumbnail that is missing or cannot be decoded
    // hides the item; returns whether it is shown.
    bool Init(int id);
    // Plays "UI", hands the photograph to the gallery and says on the nail shop's notice line
    // whether it was saved.
    void OnClickSave();

protected:
    void Awake() override;
};

}  // namespace CoreUI
