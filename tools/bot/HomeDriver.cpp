#include "tools/bot/HomeDriver.h"

#include "core/database/DataBaseManager.h"
#include "core/ui/ScreenView.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The parlour's button of that name when a finger can press it now, from the screen's own view.
Engine::Button* ButtonAt(const char* name) {
    const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::HomeScreenUI);
    const CoreUI::ButtonView* button = view ? view->FindButton(name) : nullptr;
    return button && SceneView::CanTap(button->button) ? button->button : nullptr;
}

// Who stands in the parlour: the day, how many were served, and the head of today's list.
std::string CustomerKey() {
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    if (!store) return {};
    // Day 3 with 12 served and customer 7 gives 3/12/7, so a change in any of the three makes a
    // new key.
    return std::to_string(store->GetGameDay()) + "/" + std::to_string(store->GetTotalCustomer()) + "/" +
           std::to_string(store->GetCustomerIDToday());
}
}  // namespace

Engine::Button* HomeDriver::Choice(BotContext* context) {
    if (SceneView::Covered()) return nullptr;
    if (settingsWanted)
        if (Engine::Button* settings = ButtonAt("TopBar/SettingsButton")) return settings;
    const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::HomeScreenUI);
    Engine::Button* furniture = ButtonAt("Buttons/FurnitureShopButton");
    // The tutorial's guide points at the furniture shop: that is the tap it asks for.
    if (furniture && view && view->Figure("guiding to furniture") == 1) return furniture;
    if (furniture && view && view->Figure("furniture badge") == 1) {
        if (context && CustomerKey() != shopDecidedFor) {
            shopDecidedFor = CustomerKey();
            visitShop = context->Chance(VISIT_FURNITURE);
        }
        if (visitShop) return furniture;
    }
    Engine::Button* vip = ButtonAt("VipButton");
    Engine::Button* thanks = ButtonAt("ThanksButton");
    if (vip || thanks) {
        if (context && CustomerKey() != decidedFor) {
            decidedFor = CustomerKey();
            decline = context->Chance(DECLINE_VIP);
        }
        if (decline && thanks) return thanks;
        return vip ? vip : thanks;
    }
    Engine::Button* start = ButtonAt("StartButton");
    if (start && context && CustomerKey() != toolsDecidedFor) {
        toolsDecidedFor = CustomerKey();
        visitTools = context->Chance(VISIT_TOOLS);
    }
    if (start && visitTools && context)
        if (Engine::Button* tools = ButtonAt("Buttons/ToolShopButton")) return tools;
    return start;
}

bool HomeDriver::Wants() { return Choice(nullptr) != nullptr; }

std::optional<Gesture> HomeDriver::Plan(BotContext& context) {
    Engine::Button* button = Choice(&context);
    if (!button) return std::nullopt;
    // A look at the customer and her request first, while she walks in.
    if (lookedAt.Get() != button->gameObject()) {
        lookedAt = button->gameObject();
        return Gesture().Wait(50 + context.Pick(30));
    }
    lookedAt = nullptr;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(button);
    if (!at) return std::nullopt;
    // Once per customer: back from the shop, she is let in.
    if (button == ButtonAt("Buttons/FurnitureShopButton")) visitShop = false;
    // One visit to the tool shop per customer at most.
    if (button == ButtonAt("Buttons/ToolShopButton")) visitTools = false;
    if (button == ButtonAt("TopBar/SettingsButton")) settingsWanted = false;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
