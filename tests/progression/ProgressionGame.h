#pragma once
#include <cstdlib>
#include <string>

#include "core/database/DataBaseManager.h"
#include "core/ui/UIManager.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/BootedGame.h"

namespace ProgressionTest {

// Advertisements answer after `latency` seconds and finish by themselves: watched to the reward, or
// closed before it.
inline std::string AdSettings(const char* finish, float latency = 0.1f) {
    return std::string(R"({"sdk": {"ads": {"latencySeconds": )") + std::to_string(latency) +
           R"(, "lengthSeconds": 1, "autoFinish": ")" + finish + R"("}}})";
}

inline DataCore::DataBaseManager& Db() { return *DataCore::DataBaseManager::Instance(); }
inline CoreUI::UIManager& UI() { return *CoreUI::UIManager::Instance(); }

inline bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
inline bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }

// The whole game booted headless past start-up, for the screens after a customer and the shops.
class ProgressionGame {
public:
    explicit ProgressionGame(int tutIndex = 8, const char* finish = "watched", float latency = 0.1f)
        : game(tutIndex, AdSettings(finish, latency)) {}

    Testing::AppHarness& h() { return game.h(); }

    // Steps until the screen's live reference is present, active and uncovered.
    template <class Get>
    bool Reach(Get live, int frames = 5 * 60) {
        return h().StepUntil(
            [&] {
                const auto* screen = live();
                return screen && screen->gameObject()->activeInHierarchy() && !UI().IsTransition();
            },
            frames);
    }

    // Taps a button where the player would, in reference units.
    void Tap(const Engine::Component* widget) {
        ASSERT_TRUE(widget);
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(widget->transform());
        ASSERT_TRUE(rect);
        const auto corners = rect->GetWorldCorners();
        h().Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // With PINAVELI_SCREENS_DIR set, a scenario leaves pictures of the screen for the documentation.
    static void Shoot(const char* name) {
        const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
        if (!dir) return;
        Engine::Image frame;
        if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
    }

    GameplayTest::BootedGame game;
};

}  // namespace ProgressionTest
