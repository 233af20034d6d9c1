#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "engine/platform/RuntimePlatform.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

// Device checks of the game scene: internet reachability, looked at late in every frame, shows or
// hides the no-internet dialog (nothing else is held up by it); a frames-per-second overlay behind
// a setting; and the jump to the device's Wi-Fi settings.
class SystemCheck : public Engine::Behaviour {
public:
    static constexpr int FPS_FONT_SIZE = 50;
    static constexpr int FIGURES_FONT_SIZE = 30;

    // The last one created.
    static inline Engine::Ref<SystemCheck> instance;

    Engine::RuntimePlatform platformDevice = Engine::RuntimePlatform::Other;
    float _frequency = 1.0f;
    std::string _fps;
    // The frame statistics of the last second under the rate: frame times, draws, textures, memory.
    std::string _frameFigures;
    bool _showFPS = false;
    Engine::Ref<Engine::GameObject> _internetDailog;
    bool _isShowInternetDailog = false;

    bool IsConnectInternet() const { return _isConnectInternet; }
    // Records the platform; true exactly on Android and iOS.
    bool IsMobileDevice();
    void GoToWifiSetting();
    void InternetChecking();
    // Measures the frame rate over every _frequency seconds of real time into _fps, and copies the
    // application's live frame statistics into _frameFigures.
    Engine::Task FPS();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildOverlay();
    void PlaceOverlay();

    bool _isConnectInternet = true;
    Engine::Ref<Engine::GameObject> overlayRoot;
    Engine::Ref<Engine::Text> overlayLabel;
    Engine::Ref<Engine::Text> figuresLabel;
};
