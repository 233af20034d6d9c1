/*
 * Settles consent and then hands over to the rest of the SDK at most once. Start passes three
 * callbacks to InitUMP, and Init asks the consent service for an update. An error starts the SDK
 * directly; otherwise the game is paused until the form step answers. The service callbacks hold a
 * Ref to this object and do nothing once it is gone.
 */
#include "sdk/UMPManager.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "sdk/FirebaseManager.h"
#include "sdk/MediationManager.h"
#include "sdk/services/ConsentService.h"
#include "sdk/services/SdkSettings.h"

using HalcyraSDK::Services::ConsentService;

UMPManager* UMPManager::Instance() { return instanceRef.Get(); }

void UMPManager::Awake() {
    // A later instance takes over this reference; the earlier object is not destroyed here.
    instanceRef = this;
    const HalcyraSDK::Services::SdkSettings& s = HalcyraSDK::Services::SdkSettings::Current();
    _isDebug = s.debug.consentIsDebug;
    _testDeviceIds = s.debug.consentTestDeviceIds;
    Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void UMPManager::Start() {
    Engine::Log::Info("===> start ump");
    InitUMP(
        [] {
            // Both managers are looked up when the SDK start is handed over, not when Start runs,
            // and one that is absent is passed over.
            if (auto* mediation = HalcyraSDK::MediationManager::Instance()) mediation->InitializeMediation();
            if (auto* firebase = HalcyraSDK::FirebaseManager::Instance()) firebase->Init();
        },
        [] { Engine::Time::SetTimeScale(0); }, [] { Engine::Time::SetTimeScale(1); });
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
    // All three are stored before Init, because the answer of the consent service uses them.
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    Init();
}

void UMPManager::Init() {
    ConsentService::RequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (_isDebug) {
        parameters.debugGeographyEea = true;
        parameters.testDeviceHashedIds = _testDeviceIds;
    }
    Engine::Ref<UMPManager> self = this;
    ConsentService::Update(parameters, [self](std::optional<ConsentService::FormError> error) {
        UMPManager* me = self.Get();
        if (!me) return;
        if (error) {
            me->OnConsentInfoUpdated(ConsentError{error->message});
        } else {
            me->OnConsentInfoUpdated(std::nullopt);
        }
    });
}

void UMPManager::OnConsentInfoUpdated(const std::optional<ConsentError>& error) {
    if (error) {
        // Without an answer from the consent service the game still starts its SDK.
        RunCallback();
        return;
    }
    // The pause begins before it is known whether a form is needed, and the answer below ends it
    // in either case.
    PauseGame();
    Engine::Ref<UMPManager> self = this;
    ConsentService::LoadAndShowConsentFormIfRequired([self](std::optional<ConsentService::FormError> formError) {
        UMPManager* me = self.Get();
        if (!me) return;
        // Comes before the consent test, so the game runs on even when the SDK stays off.
        me->ResumeGame();
        if (formError || ConsentService::CanRequestAds()) me->RunCallback();
    });
}

void UMPManager::RunCallback() {
    if (started) return;
    // Set before the callback runs, so a nested or repeated call cannot start the SDK twice. A
    // callback given to InitUMP after this point is stored but never run.
    started = true;
    if (_callback) _callback();
}

void UMPManager::PauseGame() {
    if (_pauseFunc) _pauseFunc();
}

void UMPManager::ResumeGame() {
    if (_resumeFunc) _resumeFunc();
}
