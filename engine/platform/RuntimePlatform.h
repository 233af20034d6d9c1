#pragma once

namespace Engine {

// The platforms the game can run on, as the device check records them.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, Other };

// Fixed when the game is built; only phones count as mobile devices.
constexpr RuntimePlatform CurrentRuntimePlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(PINAVELI_IOS)
    return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__linux__)
    return RuntimePlatform::LinuxPlayer;
#else
    return RuntimePlatform::Other;
#endif
}

}  // namespace Engine
