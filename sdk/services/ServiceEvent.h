#pragma once
#include "engine/base/Event.h"

namespace HalcyraSDK::Services {

// The notifications a local service raises (an advertisement loaded, a form dismissed), answered on
// the main thread like every answer of the services.
template <class... Args>
using ServiceEvent = Engine::Event<Args...>;

}  // namespace HalcyraSDK::Services
