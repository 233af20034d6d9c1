#pragma once
#include <functional>

#include "core/ui/BasePopupController.h"

namespace Engine {
class Button;
}

namespace CoreUI {

// The dialog the connectivity check shows while the device has no internet: it zooms in each time it
// is shown, and its button opens the device's Wi-Fi settings, resting half a second after each press.
class NoInternetPopupController : public BasePopupController {
public:
    static constexpr float CONNECT_REST_SECONDS = 0.5f;

    Engine::Button* connectBtn = nullptr;

    // The device checks live above the screens; start-up installs the jump to the Wi-Fi settings.
    static void SetWifiOpener(std::function<void()> opener);

    void OnClickConnect();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace CoreUI
