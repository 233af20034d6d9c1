#include "shared/util/Swallow.h"

#include <string>

#include "engine/base/Log.h"

void Swallow::Report(std::string_view what, std::exception_ptr failure) noexcept {
    try {
        std::string cause = "an exception that is not a std::exception";
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            cause = e.what();
        } catch (...) {}
        Engine::Log::Error(std::string(what) + " failed and was skipped: " + cause);
    } catch (...) {
        // Out of memory while reporting: the report is the one thing that may go unsaid.
    }
}
