#include "startup/NativeUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/RuntimePlatform.h"

void NativeUtils::GoToWifiSetting() {
    if (Engine::CurrentRuntimePlatform() == Engine::RuntimePlatform::Android) {
        // The Android build opens "android.settings.WIFI_SETTINGS" through its activity; no Android
        // build exists yet, so this path has nothing to call.
        Engine::Log::Warning("NativeUtils: the Wi-Fi settings screen cannot be opened from this build");
        return;
    }
    Engine::Log::Info("NativeUtils: Wi-Fi settings are not available on this platform");
}
