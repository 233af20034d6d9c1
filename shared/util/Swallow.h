#pragma once
#include <exception>
#include <string_view>
#include <utility>

// Where the game must swallow a failure (a screen's completion call-back, a banner reload, memory
// release), it does so here, and never silently: one error line names what failed and, for a
// std::exception, what it said. Whoever called goes on as if the work had finished.
class Swallow final {
public:
    Swallow() = delete;

    // Runs `work`; false when it threw (and the failure was logged).
    template <class Work>
    static bool Run(std::string_view what, Work&& work) noexcept {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (...) {
            Report(what, std::current_exception());
            return false;
        }
    }

    // The one log line for a failure already caught.
    static void Report(std::string_view what, std::exception_ptr failure) noexcept;
};
