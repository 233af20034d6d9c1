#pragma once
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class GameObject;
}

namespace Bot {

// The nail shop, through its view, as a player browses it: a look at the collection, a swipe or two
// through it, now and then a design saved to the gallery, then the shapes and the colours, and back
// to the parlour.
class NailShopDriver : public BotDriver {
public:
    static constexpr double EXPORT_A_DESIGN = 0.5;

    const char* name() const override { return "NailShopScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override { return step; }

private:
    enum class Step { Look, Swipe, Export, Shapes, Colours, Back, Done };

    Engine::Ref<Engine::GameObject> visiting;  // the shop's back button: one per visit
    Step at = Step::Look;
    int swipesLeft = 0;
    double step = 0;
};

}  // namespace Bot
