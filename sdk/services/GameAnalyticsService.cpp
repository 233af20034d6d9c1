/*
 * Records that game analytics was started; an empty key brings a warning but still counts as
 * started, and neither key is stored.
 */
#include "sdk/services/GameAnalyticsService.h"

#include "engine/base/Log.h"

namespace HalcyraSDK::Services {
namespace {
bool isInitialized = false;
}

void GameAnalyticsService::Initialize(const std::string& gameKey, const std::string& secretKey) {
    if (gameKey.empty() || secretKey.empty()) Engine::Log::Warning("game analytics: started without its keys");
    isInitialized = true;
}

bool GameAnalyticsService::initialized() { return isInitialized; }

void GameAnalyticsService::Reset() { isInitialized = false; }

}  // namespace HalcyraSDK::Services
