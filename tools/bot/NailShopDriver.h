#pragma once
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace CoreUI {
class NailShopScreenController;
}

namespace Bot {

// The nail shop, as a player browses it: a look at the collection, a swipe or two through it, now
// and then a design saved to the gallery, then the shapes and the colours, and back to the parlour.
class NailShopDriver : public BotDriver {
public:
    static constexpr double EXPORT_A_DESIGN = 0.5;

    const char* name() const override { return "NailShopScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override { return step; }

private:
    enum class Step { Look, Swipe, Export, Shapes, Colours, Back, Done };

    std::optional<Gesture> Swipe(const CoreUI::NailShopScreenController& shop, bool collection);

    Engine::Ref<CoreUI::NailShopScreenController> visiting;
    Step at = Step::Look;
    int swipesLeft = 0;
    double step = 0;
};

}  // namespace Bot
