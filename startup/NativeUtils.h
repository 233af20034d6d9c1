#pragma once

// Jumps into the device's own settings. Phones open their Wi-Fi settings screen; the desktop has
// none to open, so it says so in the log.
class NativeUtils {
public:
    static void GoToWifiSetting();
};
