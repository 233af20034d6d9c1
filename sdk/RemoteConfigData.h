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
};

}  // namespace HalcyraSDK
