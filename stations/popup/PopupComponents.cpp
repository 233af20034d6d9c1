/*
 * Registers the popup and its two kinds of list item with their template names, then binds the
 * popup to the slot it is spawned from. A static flag makes repeated calls harmless, and the
 * registration has to come before the popup's templates are used.
 */
#include "stations/popup/PopupComponents.h"

#include "core/ui/ListComponents.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "stations/popup/NailPolishPopup.h"
#include "stations/popup/NailShapeUIItem.h"
#include "stations/popup/PowderColorUIItem.h"

namespace GamePlay {

void RegisterPopupComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    using Engine::ComponentRegistry;
    using Engine::SpriteStore;

    // The four tab pictures go through Resource with a sprite loader because they are shared
    // assets, whereas the other entries refer to objects and use Field.
    ComponentRegistry::Register<NailPolishPopup>("NailPolishPopup")
        .Field("layoutRect", &NailPolishPopup::layoutRect)
        .Field("nailShapeScroll", &NailPolishPopup::nailShapeScroll)
        .Field("powderColorScroll", &NailPolishPopup::powderColorScroll)
        .Field("doneBtn", &NailPolishPopup::doneBtn)
        .Field("normalBtn", &NailPolishPopup::normalBtn)
        .Field("glowBtn", &NailPolishPopup::glowBtn)
        .Resource("activeNormal", &NailPolishPopup::activeNormal, &SpriteStore::LoadForField)
        .Resource("inactiveNormal", &NailPolishPopup::inactiveNormal, &SpriteStore::LoadForField)
        .Resource("activeGlow", &NailPolishPopup::activeGlow, &SpriteStore::LoadForField)
        .Resource("inactiveGlow", &NailPolishPopup::inactiveGlow, &SpriteStore::LoadForField)
        .Field("adsGO", &NailPolishPopup::adsGO);
    // The spawned items must carry these classes, since the popup's callbacks cast to them and
    // pass over anything else.
    CoreUI::RegisterListItem<NailShapeUIItem>("NailShapeUIItem");
    CoreUI::RegisterListItem<PowderColorUIItem>("PowderColorUIItem");

    // ShowNailShape is given as the opening method, so the popup starts on its shapes. The colour
    // page is not bound here; a tap on a shape leads to it.
    CoreUI::UIManager::BindScreen(CoreUI::SpawnSlot::NailPolishPopup, &CoreUI::UIManager::nailPolishPop,
                                  &NailPolishPopup::ShowNailShape);
}

}  // namespace GamePlay
