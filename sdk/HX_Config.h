/*
 * Holds the text keys shared by the settings readers, the preference store and the attribution
 * events, so that code which writes a value and code which reads it use the same spelling.
 */
#pragma once

namespace HalcyraSDK {

// Names of the remote settings and of the advertisement funnel events.
struct HX_Config {
    // Compared as whole seconds with the game time since the last interstitial closed. If the key
    // is not listed it reads as 0, and the interval then holds nothing back.
    static constexpr const char* FIREBASE_ADS_INTER_TIME = "ads_interval";
    static constexpr const char* FIREBASE_RESUME_ADS = "resume_ads";
    static constexpr const char* FIREBASE_RATING_POPUP = "rating_popup";
    static constexpr const char* FIREBASE_RATING_LOCATION = "rating_location";
    static constexpr const char* AF_INTER_ELIGIBLE = "af_inters_ad_eligible";
    static constexpr const char* AF_INTER_API_CALLED = "af_inters_api_called";
    static constexpr const char* AF_INTER_DISPLAYED = "af_inters_displayed";
    // A preference key, not an event name like its neighbours: HX_Data keeps the running count of
    // opened interstitials under it.
    static constexpr const char* AF_INTER_DISPLAYED_TIMES = "af_inters_displayed_times";
    static constexpr const char* AF_REWARD_ELIGIBLE = "af_rewarded_ad_eligible";
    static constexpr const char* AF_REWARD_API_CALLED = "af_rewarded_api_called";
    static constexpr const char* AF_REWARD_DISPLAYED = "af_rewarded_ad_displayed";

    // The other remote settings the SDK reads, and its own preference.
    static constexpr const char* SHOW_COLLAPSIBLE_BANNER = "show_collapsible_banner";
    static constexpr const char* SHOW_OPEN_ADS = "show_open_ads";
    static constexpr const char* SHOW_OPEN_ADS_FIRST_OPEN = "show_open_ads_first_open";
    static constexpr const char* COLLAPSIBLE_BANNER_RELOAD_TIME = "collapsible_banner_reload_time";
    static constexpr const char* IS_NEW_USER = "IS_NEW_USER";
};

}  // namespace HalcyraSDK
