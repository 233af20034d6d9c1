#include "sdk/RemoteConfigData.h"

#include "sdk/HX_Utils.h"

namespace HalcyraSDK {

int RemoteConfigData::DefaultInt() const {
    try {
        return std::stoi(DefaultValue);
    } catch (...) {
        // An authored default that is no number reads as 0, as a missing one does.
        return 0;
    }
}

bool RemoteConfigData::DefaultBool() const { return HX_Utils::StringToBool(DefaultValue); }

}  // namespace HalcyraSDK
