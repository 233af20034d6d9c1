#pragma once
#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "sdk/services/AdOverlayView.h"

namespace HalcyraSDK::Services {

// One full-screen advertisement being shown by a stand-in service: it counts down in real time (an
// advertisement plays on while the game is paused), shows the close button at the end and reports
// how it ended. "Watched" means the countdown ran out before it was closed; a rewarded advertisement
// closed through "Skip" was not watched. The settings can make it end by itself (ads.autoFinish).
class AdOverlay : public Engine::Behaviour {
public:
    struct Request {
        std::string formatLabel;  // "Interstitial", "Rewarded video", "App open"
        std::string networkName;
        bool rewarded = false;
        float lengthSeconds = 5;
        std::function<void()> onClicked;
        std::function<void(bool watched)> onClosed;  // exactly once
    };

    // Puts the overlay up; it removes itself when closed.
    static AdOverlay* Open(Request request);
    // The overlay on screen, if any.
    static AdOverlay* Current();

    // What the buttons do; public so tests and the autoplayer can press them.
    void Close();
    void Skip();
    void Click();
    bool countdownOver() const { return remaining <= 0; }
    const AdOverlayView& view() const { return drawing; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watched);

    Request request;
    AdOverlayView drawing;
    float remaining = 0;
    int shownSeconds = -1;
    bool finished = false;
    bool skipQueued = false;
};

}  // namespace HalcyraSDK::Services
