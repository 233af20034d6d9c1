#pragma once
#include <string>

namespace HalcyraSDK::Services {

// The game-analytics stand-in: the game only starts it.
class GameAnalyticsService {
public:
    GameAnalyticsService() = delete;
    static void Initialize(const std::string& gameKey, const std::string& secretKey);
    static bool initialized();
    static void Reset();
};

}  // namespace HalcyraSDK::Services
