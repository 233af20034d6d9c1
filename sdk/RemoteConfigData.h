#pragma once
#include <string>

namespace HalcyraSDK {

// One remote setting: its key (also the preference key of its cached value), its type and its
// authored default in text form.
struct RemoteConfigData {
    enum class DATA_TYPE { NUMBER = 0, BOOLEAN = 1, STRING = 2 };
    std::string VariableName;
    DATA_TYPE Type = DATA_TYPE::NUMBER;
    std::string DefaultValue;

    // The default as the readers take it: a decimal integer (0 when it is none), and "true" in any
    // case for a boolean.
    int DefaultInt() const;
    bool DefaultBool() const;
};

}  // namespace HalcyraSDK
