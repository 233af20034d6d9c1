#pragma once
#include <functional>

// What the day and customer flow asks of the screens, the gameplay sequencer and the analytics
// layer, which are built on top of it (UIManager, the gameplay template, FirebaseManager). Each
// installs the hooks it serves at start-up; an empty hook is skipped, and an empty startTransition
// runs its action at once, so the flow still moves without a transition cover.
struct GameFlowHooks {
    // StartTransition of UIManager: fade the cover in over `duration` s, then run `onCovered`.
    std::function<void(float duration, std::function<void()> onCovered)> startTransition;
    // FinishTransition of UIManager: fade the cover out over `duration` s.
    std::function<void(float duration)> finishTransition;
    // SpawnGamePlay of UIManager: instantiate the gameplay objects, set
    // GameController::gamePlayController and Init them.
    std::function<void()> spawnGamePlay;
    // SpawnGameScreenUI of UIManager with that many steps on the steps bar.
    std::function<void(int steps)> spawnGameScreenUI;
    // Whether the gameplay screen (gameScrUI of UIManager) is present.
    std::function<bool()> isGameScreenPresent;
    // FirebaseManager's end-of-day event for `day`, and end-of-customer event for the customer count
    // `customer` of `day`.
    std::function<void(int day)> logEndDayEvent;
    std::function<void(int customer, int day)> logCustomerEndEvent;
    // The same manager's start-of-day event for `day`, and start-of-customer event for the customer
    // count `customer` of `day` (the tutorial customer reports both herself).
    std::function<void(int day)> logStartDayEvent;
    std::function<void(int customer, int day)> logCustomerStartEvent;
    // ShowInterstitials of MediationManager without resuming anything: the break after a customer.
    std::function<void()> showInterstitial;

    static void Install(GameFlowHooks hooks);
    static const GameFlowHooks& Current();
    // Back to no hooks at all (scene teardown, tests).
    static void Clear();
};
