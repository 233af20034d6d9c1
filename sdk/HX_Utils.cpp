/*
 * Prefixes log lines, reads booleans from text, fills numbered placeholders and prints numbers;
 * the helpers share no state, so they can be called in any order.
 */
#include "sdk/HX_Utils.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace HalcyraSDK {

void HX_Utils::Log(std::string_view message, Engine::LogLevel type) {
    const std::string line = std::string(LOG_PREFIX) + std::string(message);
    switch (type) {
        case Engine::LogLevel::Warning: Engine::Log::Warning(line); break;
        case Engine::LogLevel::Log: Engine::Log::Info(line); break;
        default: Engine::Log::Error(line); break;
    }
}

bool HX_Utils::StringToBool(std::string_view input) {
    std::string lower;
    // The cast keeps bytes above 127 within the range tolower accepts. "TRUE" matches, while "1"
    // or " true" with a leading blank reads as false.
    for (char c : input) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

std::string HX_Utils::Format(std::string_view pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            // The second test leaves "{}" as it is. With the single argument "5", "{0} of {1}"
            // becomes "5 of {1}", since index 1 has no value. Inserted text is not searched for
            // further placeholders.
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view inside = pattern.substr(i + 1, close - i - 1);
                bool digits = true;
                for (char c : inside) digits = digits && std::isdigit(static_cast<unsigned char>(c));
                if (digits) {
                    const std::size_t index = std::stoul(std::string(inside));
                    if (index < values.size()) {
                        out += values[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

namespace {
template <class T>
std::string Shortest(T value) {
    char text[64];
    // The type matters here: 0.1f prints as "0.1", but widened to double first it would print as
    // 0.10000000149011612. No terminator is written, so result.ptr marks the end of the text.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
}  // namespace

std::string HX_Utils::Number(double value) { return Shortest(value); }

std::string HX_Utils::Number(float value) { return Shortest(value); }

}  // namespace HalcyraSDK
