/*
 * Settles which decoration the customer gets and taps it in the popup. The choice is made on the
 * first call that finds the popup ready, stored in the context's plan and counted there. The
 * `decided` flag then holds it until NewCustomer clears the flag, so later calls only tap the same
 * option again.
 */
#include "tools/bot/ChooserDriver.h"

#include <vector>

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "stations/chooser/ChooseNailOptionPopup.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
using GamePlay::CustomerRequestType;
using GamePlay::NailOption;

namespace {
GamePlay::ChooseNailOptionPopup* Popup() { return GameReading::ShownPopup(&CoreUI::UIManager::chooseNailOptionPop); }

// None stands for "nothing to match": no request, or one of a type that no case here turns into a
// decoration.
NailOption Requested(const GamePlay::CustomerRequestData& request) {
    if (request.id <= 0) return NailOption::None;
    switch (request.type) {
        case CustomerRequestType::Stencil: return NailOption::Stencil;
        case CustomerRequestType::Accessory: return NailOption::Accessory;
        case CustomerRequestType::Marble: return NailOption::Marble;
        default: return NailOption::None;
    }
}

// The decorations this game has stations for: a station the gameplay does not hold would leave the
// customer waiting.
std::vector<NailOption> Offered() {
    std::vector<NailOption> options;
    // Without a sequencer the list stays empty, and Plan then waits without deciding.
    const GamePlay::GamePlayController* s = GameReading::Sequencer();
    if (!s) return options;
    if (s->stencil) options.push_back(NailOption::Stencil);
    if (s->accessory) options.push_back(NailOption::Accessory);
    if (s->marble) options.push_back(NailOption::Marble);
    if (s->nailPainting) options.push_back(NailOption::Painting);
    return options;
}
}  // namespace

bool ChooserDriver::Wants() { return Popup() != nullptr; }

std::optional<Gesture> ChooserDriver::Plan(BotContext& context) {
    const GamePlay::ChooseNailOptionPopup* popup = Popup();
    if (!popup || SceneView::Covered()) return std::nullopt;
    const CoreUI::ListView view = popup->View();
    if (view.waiting) return std::nullopt;
    // Decided and counted before a tap point is found, so a call that has to wait does not draw or
    // count again.
    if (!decided) {
        const std::vector<NailOption> offered = Offered();
        if (offered.empty()) return std::nullopt;
        const NailOption asked = Requested(context.plan.request);
        NailOption choice = NailOption::None;
        // A wanted decoration that is not on offer leaves the choice at None, and the next rules
        // take over.
        if (context.wantedDecoration)
            for (NailOption o : offered)
                if (o == *context.wantedDecoration) choice = o;
        if (choice == NailOption::None && context.plan.fulfil && asked != NailOption::None)
            for (NailOption o : offered)
                if (o == asked) choice = o;
        // Reached when the request is to be refused, cannot be met, or names no decoration.
        if (choice == NailOption::None) {
            // The least given of the others; ties drawn at random.
            std::vector<NailOption> least;
            int fewest = 1 << 30;
            for (NailOption o : offered) {
                // Skipping the requested one makes a refusal a real one. When it is the sole offer
                // it stays, since an empty `least` would leave nothing to index below.
                if (o == asked && offered.size() > 1) continue;
                // The option's enum value is the index, so it has to stay within the array's five
                // entries.
                const int given = context.decorationsGiven[static_cast<std::size_t>(o)];
                // A lower count restarts the list and an equal one joins it: counts of 2, 1, 1
                // leave the second and third options to draw from.
                if (given < fewest) {
                    fewest = given;
                    least.clear();
                }
                if (given == fewest) least.push_back(o);
            }
            choice = least[static_cast<std::size_t>(context.Pick(static_cast<int>(least.size())))];
        }
        context.plan.decoration = choice;
        ++context.decorationsGiven[static_cast<std::size_t>(choice)];
        decided = true;
    }
    const NailOption tapped =
        context.plan.decoration == NailOption::None ? NailOption::Painting : context.plan.decoration;
    const CoreUI::ListItemView* option = view.Find(static_cast<int>(tapped));
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(option ? option->button : nullptr);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
