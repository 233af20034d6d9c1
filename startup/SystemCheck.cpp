/*
 * Polls the network state every frame to drive a dialog and, when switched on, shows performance
 * figures in an overlay of its own. Awake settles whether the overlay is wanted, and Start then
 * builds it and launches the measuring task. That task only writes the two strings; LateUpdate
 * copies them into the labels and keeps these in place. The overlay is a separate object, so
 * OnDestroy has to remove it.
 */
#include "startup/SystemCheck.h"

#include <cmath>
#include <cstdio>

#include "engine/app/Application.h"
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

// Rounds to the given decimals, so 16.666 with 2 gives "16.67"; snprintf cuts off text that would
// overrun the buffer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A negative count means that the figure is unknown and prints "?"; 5242880 bytes print as "5.0".
std::string Megabytes(std::int64_t bytes) { return bytes < 0 ? "?" : Fixed(static_cast<double>(bytes) / 1048576.0, 1); }

// The same figures --stats writes, for the last second.
std::string Describe(const Engine::FrameFigures& f) {
    return "wall " + Fixed(f.wallMedianMs, 2) + " ms (p95 " + Fixed(f.wallP95Ms, 2) + ")  cpu " +
           Fixed(f.cpuMedianMs, 2) + " ms (p95 " + Fixed(f.cpuP95Ms, 2) + ")\n" + Fixed(f.drawCallsPerFrame, 1) +
           " draws  " + Fixed(f.textureSwitchesPerFrame, 1) + " switches  " + Fixed(f.pixelsFilledPerFrame / 1e6, 2) +
           " Mpx\n" + std::to_string(f.texturesResident) + " textures " + Megabytes(f.textureBytes) + " MB  peak RSS " +
           Megabytes(f.peakRssBytes) + " MB";
}
}  // namespace

void SystemCheck::Awake() {
    instance = this;
    // The setting can only turn the overlay on; a flag already set on the component is kept when
    // the setting is false.
    if (Pinaveli::StartupSettings::Current().showFPS) _showFPS = true;
}

void SystemCheck::Start() {
    // Checked once, so changing _showFPS after Start neither builds nor removes the overlay.
    if (!_showFPS) return;
    BuildOverlay();
    StartTask(FPS());
}

void SystemCheck::OnDestroy() {
    // The root was created without a parent, so it does not go away together with this component's
    // object.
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
        // Repeated every frame so that the labels follow a change of window width.
        PlaceOverlay();
    }
    if (Engine::Text* figures = figuresLabel.Get()) figures->SetText(_frameFigures);
}

void SystemCheck::InternetChecking() {
    // Any state other than NotReachable counts as connected, a carrier network included.
    _isConnectInternet = Engine::Reachability::Current() != Engine::NetworkReachability::NotReachable;
    _isShowInternetDailog = !_isConnectInternet;
    if (Engine::GameObject* dialog = _internetDailog.Get()) dialog->SetActive(_isShowInternetDailog);
}

Engine::Task SystemCheck::FPS() {
    long long frames = Engine::Time::frameCount();
    double since = Engine::Time::realtimeSinceStartup();
    for (;;) {
        // Real time keeps the measurement going while the game's time scale is 0.
        co_await Engine::Wait::RealSeconds(_frequency);
        const double now = Engine::Time::realtimeSinceStartup();
        const long long count = Engine::Time::frameCount();
        // The wait can run past _frequency, so the rate uses the time that really passed: 61
        // frames in 1.02 s give 59.8, shown as "FPS: 60".
        const double elapsed = now - since;
        if (elapsed > 0)
            _fps = "FPS: " +
                   std::to_string(static_cast<long long>(std::lround(static_cast<double>(count - frames) / elapsed)));
        if (const Engine::Application* app = Engine::Application::Current())
            _frameFigures = Describe(app->frameStats().Live());
        // The next interval starts from the very values just used, so no frame is lost or counted
        // twice between intervals.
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
    // Anchors and pivot all sit at the top left corner, so positions count from there, with
    // negative y going down.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({150, 50});
    auto* label = labelObject->AddComponent<Engine::Text>();
    label->SetFontSize(FPS_FONT_SIZE);
    label->SetWrap(false);
    // The overlay lies above the other canvases and must not take presses meant for them.
    label->SetRaycastTarget(false);
    label->SetText(_fps);

    Engine::GameObject* figuresObject = Engine::GameObject::Create("Figures", root->transform());
    auto* figuresRect = figuresObject->ReplaceTransform<Engine::RectTransform>();
    figuresRect->SetAnchorMin({0, 1});
    figuresRect->SetAnchorMax({0, 1});
    figuresRect->SetPivot({0, 1});
    figuresRect->SetSizeDelta({740, 120});
    auto* figures = figuresObject->AddComponent<Engine::Text>();
    figures->SetFontSize(FIGURES_FONT_SIZE);
    figures->SetWrap(false);
    figures->SetRaycastTarget(false);
    // Stored before PlaceOverlay, which finds the labels through these references.
    overlayRoot = root;
    overlayLabel = label;
    figuresLabel = figures;
    PlaceOverlay();
}

// In a window 1920 wide the rate spans x 1670 to 1820 and the figures 1170 to 1910. The figures
// start at y -70, 10 below the rate's 50 high box.
void SystemCheck::PlaceOverlay() {
    Engine::Text* label = overlayLabel.Get();
    if (!label) return;
    // 250 pixels in from the right edge and 10 down from the top.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(label->transform()))
        rect->SetAnchoredPosition({static_cast<float>(Engine::Screen::width) - 250.0f, -10.0f});
    // The statistics under it, right-aligned with the screen's edge.
    if (Engine::Text* figures = figuresLabel.Get())
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(figures->transform()))
            rect->SetAnchoredPosition({static_cast<float>(Engine::Screen::width) - 750.0f, -70.0f});
}
