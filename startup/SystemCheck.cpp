#include "startup/SystemCheck.h"

#include <cmath>

#include "engine/base/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Reachability.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "startup/NativeUtils.h"
#include "startup/StartupSettings.h"

namespace {
// Over every other canvas, the SDK's full-screen advertisement included.
constexpr int OVERLAY_SORTING_ORDER = 32000;
}  // namespace

void SystemCheck::Awake() {
    instance = this;
    if (Pinaveli::StartupSettings::Current().showFPS) _showFPS = true;
}

void SystemCheck::Start() {
    if (!_showFPS) return;
    BuildOverlay();
    StartTask(FPS());
}

void SystemCheck::OnDestroy() {
    if (Engine::GameObject* root = overlayRoot.Get()) Engine::GameObject::Destroy(root);
}

bool SystemCheck::IsMobileDevice() {
    platformDevice = Engine::CurrentRuntimePlatform();
    using Engine::RuntimePlatform;
    return platformDevice == RuntimePlatform::Android || platformDevice == RuntimePlatform::IPhonePlayer;
}

void SystemCheck::GoToWifiSetting() { NativeUtils::GoToWifiSetting(); }

void SystemCheck::LateUpdate() {
    InternetChecking();
    if (Engine::Text* label = overlayLabel.Get()) {
        label->SetText(_fps);
        PlaceOverlay();
    }
}

void SystemCheck::InternetChecking() {
    _isConnectInternet = Engine::Reachability::Current() != Engine::NetworkReachability::NotReachable;
    _isShowInternetDailog = !_isConnectInternet;
    if (Engine::GameObject* dialog = _internetDailog.Get()) dialog->SetActive(_isShowInternetDailog);
}

Engine::Task SystemCheck::FPS() {
    long long frames = Engine::Time::frameCount();
    double since = Engine::Time::realtimeSinceStartup();
    for (;;) {
        co_await Engine::Wait::RealSeconds(_frequency);
        const double now = Engine::Time::realtimeSinceStartup();
        const long long count = Engine::Time::frameCount();
        const double elapsed = now - since;
        if (elapsed > 0)
            _fps = "FPS: " + std::to_string(static_cast<long long>(std::lround(static_cast<double>(count - frames) / elapsed)));
        frames = count;
        since = now;
    }
}

void SystemCheck::BuildOverlay() {
    // A canvas of its own without a scaler: one unit is one window pixel, as the label's rectangle is.
    Engine::GameObject* root = Engine::GameObject::Create("FPSOverlay");
    root->ReplaceTransform<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(OVERLAY_SORTING_ORDER);
    Engine::GameObject* labelObject = Engine::GameObject::Create("Label", root->transform());
    auto* rect = labelObject->ReplaceTransform<Engine::RectTransform>();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({150, 50});
    auto* label = labelObject->AddComponent<Engine::Text>();
    label->SetFontSize(FPS_FONT_SIZE);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    label->SetText(_fps);
    overlayRoot = root;
    overlayLabel = label;
    PlaceOverlay();
}

void SystemCheck::PlaceOverlay() {
    Engine::Text* label = overlayLabel.Get();
    if (!label) return;
    // 250 pixels in from the right edge and 10 down from the top.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(label->transform()))
        rect->SetAnchoredPosition({static_cast<float>(Engine::Screen::width) - 250.0f, -10.0f});
}
