#pragma once
#include "core/ui/ListPopup.h"
#include "engine/object/Object.h"

namespace Engine {
class GameObject;
}

namespace GamePlay {

// The polish colours for the chosen stencil. A special stencil takes one colour only: its swatch
// moves from the start of the row to the middle of the panel, with the note saying why it is alone
// beside it. A tap on a colour puts the popup away.
class ChooseStencilColorsPopup : public CoreUI::ListPopup {
public:
    // "Special Colour": shown beside a special stencil's one swatch, left of the panel's middle.
    Engine::Ref<Engine::GameObject> specialNote;
    // Between the note and the swatch, in reference pixels.
    static constexpr float NOTE_GAP = 24;

    ChooseStencilColorsPopup();

    // The one colour a special stencil may take, or 0 for any.
    static int OnlyColorOf(int stencilId);

private:
    void LayOutFor(bool special);
    float rowStart = -1;  // the row's own padding, kept from the template
};

}  // namespace GamePlay
