#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/services/ConsentFormView.h"

namespace HalcyraSDK::Services {

// The consent stand-in. Whether the device is in the consent region, how the form is answered
// (by the player, or by itself for headless runs) and whether the request fails come from the
// settings. An answer is remembered in <data folder>/consent.json (setting consent.remember), so a
// player who answered is not asked again.
class ConsentService {
public:
    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
        bool debugGeographyEea = false;
        std::vector<std::string> testDeviceHashedIds;
    };
    struct FormError {
        int code = 0;
        std::string message;
    };
    enum class Status { Unknown, NotRequired, Required, Obtained };
    using Done = std::function<void(std::optional<FormError>)>;

    ConsentService() = delete;

    static void Update(const RequestParameters& parameters, Done done);
    static void LoadAndShowConsentFormIfRequired(Done done);
    static bool CanRequestAds();
    static Status status();
    // The form on screen, or null.
    static ConsentFormView* ShownForm();
    // The player's taps (public for tests and the autoplayer).
    static void Answer(bool accept);
    static void Reset();
};

}  // namespace HalcyraSDK::Services
