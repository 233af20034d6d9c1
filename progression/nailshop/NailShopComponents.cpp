/*
 * Connects the nail shop's behaviours to the template system, and the screen itself to the UI
 * manager. Each registration pairs a type name with quoted field names, and each field name with
 * the member or setter that receives its value. Templates refer to the quoted text, so a changed
 * key has to change there too, while a member can be renamed as long as its pointer here follows.
 */
#include "progression/nailshop/NailShopComponents.h"

#include "core/ui/ListComponents.h"
#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/fx/RecyclingList.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/nailshop/CollectionItem.h"
#include "progression/nailshop/CollectionScrollBar.h"
#include "progression/nailshop/CollectionScroller.h"
#include "progression/nailshop/DoubleCollectionItem.h"
#include "progression/nailshop/NailShopItem.h"
#include "progression/nailshop/NailShopScreenController.h"

namespace CoreUI {

void RegisterNailShopComponents() {
    using Engine::ComponentRegistry;
    using Shop = NailShopScreenController;
    ComponentRegistry::Register<Shop>("NailShopScreenController")
        .Field("collecttionBtn", &Shop::collecttionBtn)
        .Field("shapeBtn", &Shop::shapeBtn)
        .Field("powderBtn", &Shop::powderBtn)
        .Field("backBtn", &Shop::backBtn)
        .Field("collectionIcon", &Shop::collectionIcon)
        .Field("shapeIcon", &Shop::shapeIcon)
        .Field("powderIcon", &Shop::powderIcon)
        .Field("nailScroll", &Shop::nailScroll)
        .Field("collectionScroll", &Shop::collectionScroll)
        .Field("collectionScrollBar", &Shop::collectionScrollBar)
        .Field("notiTxt", &Shop::notiTxt)
        .Field("nailItemTemplate", &Shop::nailItemTemplate);
    // The day text goes through a setter instead of straight into unlockTxt, because SetUnlockText
    // also stores the same text as adsTxt and its object as adsGO. Binding the member alone would
    // skip those two.
    RegisterListItem<NailShopItem>("NailShopItem").Field("unlockTxt", &NailShopItem::SetUnlockText);
    ComponentRegistry::Register<CollectionScroller>("CollectionScroller")
        .Field("scroller", &CollectionScroller::scroller)
        .Field("rowTemplate", &CollectionScroller::rowTemplate)
        .Field("emptyNotice", &CollectionScroller::emptyNotice);
    ComponentRegistry::Register<DoubleCollectionItem>("DoubleCollectionItem")
        .Field("leftItem", &DoubleCollectionItem::leftItem)
        .Field("rightItem", &DoubleCollectionItem::rightItem);
    ComponentRegistry::Register<CollectionItem>("CollectionItem")
        .Field("content", &CollectionItem::content)
        .Field("saveBtn", &CollectionItem::saveBtn)
        .Field("loading", &CollectionItem::loading);
    ComponentRegistry::Register<CollectionScrollBar>("CollectionScrollBar")
        .Field("scroll", &CollectionScrollBar::scroll)
        .Field("handle", &CollectionScrollBar::handle)
        .Field("minimumShare", &CollectionScrollBar::minimumShare);
}

void BindNailShopSlot() {
    // The slot and the member pointer are repeated in both calls and must stay the same pair, or
    // the screen published would not be the one bound here.
    UIManager::BindScreen(SpawnSlot::NailShopScreen, &UIManager::nailShopScr, &NailShopScreenController::Init);
    ScreenViews::PublishLive(SpawnSlot::NailShopScreen, &UIManager::nailShopScr);
}

}  // namespace CoreUI
