/*
 * Builds the loading caption and steps its dots with a timed task that runs from each enable.
 */
#include "startup/LoadingText.h"

#include <algorithm>
#include <cctype>

#include "engine/task/Wait.h"
#include "engine/ui/Text.h"

namespace CoreUI {

std::string LoadingText::Caption(int dots) {
    // Clamping keeps the string length valid: -1 gives no dots and 7 gives three.
    std::string text = std::string(WORD) + std::string(static_cast<std::size_t>(std::clamp(dots, 0, 3)), '.');
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void LoadingText::Display(int dots) {
    if (loadingTxt) loadingTxt->SetText(Caption(dots));
}

void LoadingText::OnEnable() {
    Display(0);
    StartTask(WaitingCorou());
}

// The bare word is shown for two steps, since counter starts at 0: dots run 0, 0, 1, 2, 3, 0.
Engine::Task LoadingText::WaitingCorou() {
    Display(0);
    counter = 0;
    co_await Engine::Wait::Seconds(STEP_SECONDS);
    for (;;) {
        Display(counter);
        counter = (counter + 1) % 4;
        co_await Engine::Wait::Seconds(STEP_SECONDS);
    }
}

}  // namespace CoreUI
