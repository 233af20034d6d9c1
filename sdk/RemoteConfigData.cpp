#include "sdk/RemoteConfigData.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "sdk/HX_Utils.h"

namespace HalcyraSDK {

int RemoteConfigData::DefaultInt() const {
    // An authored default that is no number, or none an int holds, reads as 0, as a missing one does.
    // Like std::stoi, leading blanks are skipped and the number ends where its digits do.
    const char* begin = DefaultValue.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

bool RemoteConfigData::DefaultBool() const { return HX_Utils::StringToBool(DefaultValue); }

}  // namespace HalcyraSDK
