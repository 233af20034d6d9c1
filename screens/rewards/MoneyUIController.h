#pragma once
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace Engine {
class Text;
}

namespace CoreUI {

// The coin counter of the home screen, the grading screen and the furniture shop: it shows the
// stored coins and can count from one value to another in about ten steps.
class MoneyUIController : public Engine::Behaviour {
public:
    static constexpr int COUNT_STEPS = 10;

    Engine::Text* moneyTxt = nullptr;

    // The stored coins, in decimal.
    void Show();
    // Counts from currentValue towards endValue over about `time` seconds, then shows the stored
    // coins: the counter always lands on what the player really has.
    void StartChangingMoney(float time, int currentValue, int endValue);
    Engine::Task MoneyChanging(float time, int currentValue, int endValue);
    // The figure on the counter now (while it counts, the step it has reached).
    int shownValue() const { return counterValue; }

private:
    void ShowValue(int value);

    int counterValue = 0;
};

}  // namespace CoreUI
