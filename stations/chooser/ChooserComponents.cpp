/*
 * Describes the option chooser popup to the template system and ties it to its place in UIManager.
 * The first function pairs template names with popup members, and the second says which UIManager
 * member and which show method serve the popup's spawn slot. The filing station depends on that
 * binding, since it ends by asking UIManager to spawn this popup.
 */
#include "stations/chooser/ChooserComponents.h"

#include "core/ui/UIGuideController.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "stations/chooser/ChooseNailOptionPopup.h"

namespace GamePlay {

void RegisterChooserComponents() {
    using Engine::SpriteStore;
    using Popup = ChooseNailOptionPopup;
    // Each string is the key for the member beside it, so a member can be renamed freely but a
    // changed string no longer matches templates that use the old one. The six sprites go through
    // Resource, which also takes the SpriteStore loader that fills them.
    Engine::ComponentRegistry::Register<Popup>("ChooseNailOptionPopup")
        .Field("stencilsBtn", &Popup::stencilsBtn)
        .Field("accessoriesBtn", &Popup::accessoriesBtn)
        .Field("marbleBtn", &Popup::marbleBtn)
        .Field("paintingBtn", &Popup::paintingBtn)
        .Field("accessoriesBanner", &Popup::accessoriesBanner)
        .Field("marbleBanner", &Popup::marbleBanner)
        .Field("paintingBanner", &Popup::paintingBanner)
        .Resource("accessoriesNoAds", &Popup::accessoriesNoAds, &SpriteStore::LoadForField)
        .Resource("accessoriesAds", &Popup::accessoriesAds, &SpriteStore::LoadForField)
        .Resource("marbleNoAds", &Popup::marbleNoAds, &SpriteStore::LoadForField)
        .Resource("marbleAds", &Popup::marbleAds, &SpriteStore::LoadForField)
        .Resource("paintingNoAds", &Popup::paintingNoAds, &SpriteStore::LoadForField)
        .Resource("paintingAds", &Popup::paintingAds, &SpriteStore::LoadForField)
        .Field("guide", &Popup::guide)
        .Field("likeRect", &Popup::likeRect);
}

void BindChooserSlot() {
    CoreUI::UIManager::BindScreen(CoreUI::SpawnSlot::ChooseNailOptionPopup, &CoreUI::UIManager::chooseNailOptionPop,
                                  &ChooseNailOptionPopup::Show);
}

}  // namespace GamePlay
