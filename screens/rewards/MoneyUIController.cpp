/*
 * Writes the player's stored coins on the counter, or steps a figure towards a new amount in a
 * task that ends by reading the store again.
 */
#include "screens/rewards/MoneyUIController.h"

#include <cstdlib>
#include <string>

#include "core/database/DataBaseManager.h"
#include "engine/task/Wait.h"
#include "engine/ui/Text.h"

namespace CoreUI {

void MoneyUIController::Show() {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    // Without a database the counter shows 0.
    ShowValue(db ? db->GetMoney() : 0);
}

void MoneyUIController::ShowValue(int value) {
    counterValue = value;
    if (moneyTxt) moneyTxt->SetText(std::to_string(value));
}

void MoneyUIController::StartChangingMoney(float time, int currentValue, int endValue) {
    StartTask(MoneyChanging(time, currentValue, endValue));
}

Engine::Task MoneyUIController::MoneyChanging(float time, int currentValue, int endValue) {
    const int k = std::abs(endValue - currentValue);
    if (k == 0) co_return;
    // The step is a tenth of the difference, rounded down, but at least 1. From 0 to 25 it is 2:
    // the figure goes 2, 4 and so on to 24, then Show takes the place of the last, shorter step.
    const int step = k < COUNT_STEPS ? 1 : k / COUNT_STEPS;
    const int direction = endValue > currentValue ? 1 : -1;
    while (true) {
        const bool reached = direction > 0 ? currentValue >= endValue : currentValue <= endValue;
        if (std::abs(currentValue - endValue) <= step || reached) {
            Show();
            co_return;
        }
        // Each wait is the step's share of the whole time: a step of 2 out of 25 with time 1 waits
        // 0.08 seconds.
        co_await Engine::Wait::Seconds(time / static_cast<float>(k) * static_cast<float>(step));
        currentValue += direction * step;
        ShowValue(currentValue);
    }
}

}  // namespace CoreUI
