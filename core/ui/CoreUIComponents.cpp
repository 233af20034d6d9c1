/*
 * Tells the component registry which names a template may use for the core UI behaviours and which
 * member each name fills. Each registration ties a type to a name, and the chained calls add its
 * fields. The list types go through the helpers of ListComponents.h, so types derived from them
 * bind the same names. The spawn slots' templates are indexed entries, so setters built from
 * kSpawnRules fill them.
 */
#include "core/ui/CoreUIComponents.h"

#include <string>

#include "core/ui/AddressablesManager.h"
#include "core/ui/BasePopupController.h"
#include "core/ui/ListComponents.h"
#include "core/ui/LoadingScreenBase.h"
#include "core/ui/NoticePanel.h"
#include "core/ui/SpawnSlot.h"
#include "core/ui/TransitionUI.h"
#include "core/ui/UIManager.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void RegisterCoreUIComponents() {
    using Engine::ComponentRegistry;

    ComponentRegistry::Register<UIManager>("UIManager")
        .Field("noadsGO", &UIManager::noadsGO)
        .Field("quitQuestionGO", &UIManager::quitQuestionGO)
        .Field("loading", &UIManager::loading)
        .Field("transitionUI", &UIManager::transitionUI)
        .Field("guideTxt", &UIManager::guideTxt)
        .Field("noticePanel", &UIManager::noticePanel);

    // Kept in a variable because the loop below goes on adding fields to this registration.
    auto addressables = ComponentRegistry::Register<AddressablesManager>("AddressablesManager")
                            .Field("screenTrans", &AddressablesManager::screenTrans)
                            .Field("popupTrans", &AddressablesManager::popupTrans)
                            .Field("asset2DTrans", &AddressablesManager::asset2DTrans);
    for (const SpawnRule& rule : kSpawnRules) {
        // Copied into the setter, which can then run after this pass of the loop has ended.
        const std::size_t index = IndexOf(rule.slot);
        addressables.FieldFn<std::string>(rule.templateField, [index](AddressablesManager& manager, std::string path) {
            manager.templates[index] = std::move(path);
        });
    }

    // The bases under their own names, for a type that inherits them by name; the list types of the
    // game register through RegisterListItem / RegisterListPopup, which need no order.
    RegisterListItem<ListItem>("ListItem");
    RegisterListPopup<ListPopup>("ListPopup");

    ComponentRegistry::Register<NoticePanel>("NoticePanel").Field("label", &NoticePanel::label);

    ComponentRegistry::Register<TransitionUI>("TransitionUI").Field("myImg", &TransitionUI::myImg);

    // Only the object links are bound: isScaling changes at run time and the two constants cannot
    // be assigned.
    ComponentRegistry::Register<BasePopupController>("BasePopupController")
        .Field("content", &BasePopupController::content)
        .Field("closeBtn", &BasePopupController::closeBtn)
        .Field("shadowImg", &BasePopupController::shadowImg);
}

}  // namespace CoreUI
