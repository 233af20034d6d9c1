#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace HalcyraSDK {

// Small helpers of the SDK layer; Log is how the SDK's own messages reach the engine's log.
class HX_Utils {
public:
    HX_Utils() = delete;

    static constexpr const char* LOG_PREFIX = "====> Halcyra SDK: ";
    // Every line about a mediation advertisement event starts with this.
    static constexpr const char* MEDIATION_LOG_PREFIX = "===> IronSource: AdInfo ";

    // The message with the SDK's prefix: a warning for Warning, an information line for Log, an
    // error for anything else.
    static void Log(std::string_view message, Engine::LogLevel type = Engine::LogLevel::Log);
    static bool IntToBool(int input) { return input == 1; }
    static int BoolToInt(bool input) { return input ? 1 : 0; }
    static bool StringToBool(std::string_view input);

    // "{0}", "{1}", ... of `pattern` replaced by the arguments; other braces stay as they are.
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args);
    // A number as a log line shows it: the shortest text that reads back the same ("20", "0.0021").
    static std::string Number(double value);
    static std::string Number(float value);
};

}  // namespace HalcyraSDK
