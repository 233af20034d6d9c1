/*
 * Takes the nail shop through a fixed series of steps, with `at` holding the next one between
 * calls to Plan. A back button object not seen before marks a new visit and starts the series
 * over. Most steps move `at` on before building their gesture, so a button that cannot be tapped
 * is passed over instead of being tried forever. Waits inside a gesture poll the figures the
 * screen publishes.
 */
#include "tools/bot/NailShopDriver.h"

#include "core/ui/ScreenView.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
std::optional<CoreUI::ScreenView> Shop() { return CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::NailShopScreen); }

// Null when the button is missing, not usable or cannot be tapped.
Engine::Button* Usable(const CoreUI::ScreenView& view, const char* name) {
    const CoreUI::ButtonView* button = view.FindButton(name);
    return button && button->usable && SceneView::CanTap(button->button) ? button->button : nullptr;
}

// Reads the screen anew on each call, which lets the waits below poll it. A closed shop or an
// absent figure counts as false.
bool Figure(const char* name) {
    const std::optional<CoreUI::ScreenView> view = Shop();
    return view && view->Figure(name).value_or(0) == 1;
}

// Up the middle of the collection's window, from its lower quarter to its upper: the list moves on
// by half a window.
std::optional<Gesture> Swipe() {
    const Engine::GameObject* window = SceneView::FindShown("Canvas/Screens/NailShopScreen/CollectionScroll/Viewport");
    const auto* rect = window ? dynamic_cast<const Engine::RectTransform*>(window->transform()) : nullptr;
    const std::optional<Engine::Rect> area = rect ? SceneView::ScreenRect(rect) : std::nullopt;
    if (!area) return std::nullopt;
    // A window 800 high starting at y 200 is swiped from 400 to 800.
    const float x = area->x + area->width / 2;
    return Gesture()
        .Press({x, area->y + area->height * 0.25f})
        .MoveTo({x, area->y + area->height * 0.75f}, 18)
        .Release()
        .Wait(40);
}
}  // namespace

bool NailShopDriver::Wants() {
    const std::optional<CoreUI::ScreenView> shop = Shop();
    return shop && !SceneView::Covered() && Usable(*shop, "BackButton");
}

std::optional<Gesture> NailShopDriver::Plan(BotContext& context) {
    const std::optional<CoreUI::ScreenView> shop = Shop();
    Engine::Button* back = shop ? Usable(*shop, "BackButton") : nullptr;
    if (!back) return std::nullopt;
    if (visiting.Get() != back->gameObject()) {
        visiting = back->gameObject();
        at = Step::Look;
        swipesLeft = 1 + context.Pick(3);
    }
    // Counts plans, including those that end without a gesture, so Progress rises through the
    // visit.
    step += 1;
    auto tap = [&](const char* button, int wait) -> std::optional<Gesture> {
        const std::optional<Engine::Vec2> point = SceneView::TapPoint(Usable(*shop, button));
        if (!point) return std::nullopt;
        return Gesture().Tap(*point).Wait(wait);
    };
    switch (at) {
        case Step::Look:
            at = Step::Swipe;
            return Gesture().Wait(40 + context.Pick(20));
        // This step repeats while swipes remain: with 2 left, two calls swipe and the third moves
        // on. A list of two rows or fewer moves on at once.
        case Step::Swipe:
            // Only a list longer than its window scrolls.
            if (swipesLeft-- > 0 && shop->Figure("rows").value_or(0) > 2)
                if (std::optional<Gesture> swipe = Swipe()) return swipe;
            // Until a first export has been counted, every visit tries one, whatever the draw
            // says.
            at = context.Chance(EXPORT_A_DESIGN) || context.exported == 0 ? Step::Export : Step::Shapes;
            return Gesture().Wait(context.Pause());
        case Step::Export: {
            at = Step::Shapes;
            std::optional<Gesture> save = tap("SaveButton", 1);
            if (!save) return Gesture().Wait(context.Pause());
            // The notice says whether the picture was written; only what was is counted.
            BotContext* counted = &context;
            // Ends at `saved`, which counts the picture, or at a notice without it, which does
            // not. The lambda keeps a pointer to the context, so the context must outlive the
            // gesture.
            save->WaitUntil(
                [counted] {
                    if (Figure("saved")) {
                        ++counted->exported;
                        return true;
                    }
                    return Figure("notice");
                },
                30);
            return save->Wait(50);
        }
        // If the tab cannot be tapped this plan gives nothing and the next goes on to the colours.
        // The wait lets the grid load before the shop is browsed further.
        case Step::Shapes:
            at = Step::Colours;
            if (std::optional<Gesture> gesture = tap("ShapesTab", 1))
                return gesture->WaitUntil([] { return Figure("gridLoaded"); }, 120).Wait(40);
            return std::nullopt;
        case Step::Colours:
            at = Step::Back;
            if (std::optional<Gesture> gesture = tap("ColoursTab", 1))
                return gesture->WaitUntil([] { return Figure("gridLoaded"); }, 120).Wait(30);
            return std::nullopt;
        case Step::Back:
            at = Step::Done;
            return tap("BackButton", context.Pause());
        // Nothing more is planned until another visit begins.
        case Step::Done: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Bot
