#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "engine/fx/RecyclingList.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "progression/nailshop/CollectionItem.h"
#include "progression/nailshop/CollectionScroller.h"
#include "progression/nailshop/DoubleCollectionItem.h"
#include "progression/nailshop/NailShopScreenController.h"
#include "tests/support/BootedGame.h"

namespace NailShopTest {

// The game booted past the tutorial, with the nail shop opened over `designs` saved designs (a
// thumbnail and a photograph each, every design its own colour).
class NailShopGame {
public:
    explicit NailShopGame(int designs = 0) {
        if (!game.ok) return;
        SaveDesigns(designs);
        ok = Open();
    }

    static void SaveDesigns(int designs) {
        for (int id = 1; id <= designs; ++id) {
            const Engine::Rgba8 colour{static_cast<std::uint8_t>(40 + id % 200), 90, static_cast<std::uint8_t>(200 - id % 150), 255};
            Engine::Image(216, 384, colour).SaveJpg(GameController::GetThumbnailPath(id), 80);
            Engine::Image(108, 192, colour).SaveJpg(GameController::GetScreenshotPath(id), 80);
        }
        DataCore::DataBaseManager::Instance()->SetAmountSavedImage(designs);
    }

    bool Open() {
        GameplayTest::BootedGame::UI()->SpawnNailShopScreen();
        return game.h().StepUntil(
            [] {
                CoreUI::NailShopScreenController* shop = Shop();
                return shop && shop->gameObject()->activeInHierarchy();
            },
            60);
    }

    static CoreUI::NailShopScreenController* Shop() { return GameplayTest::BootedGame::UI()->nailShopScr.Get(); }
    static Engine::RecyclingList* List() { return Shop()->collectionScroll->scroller; }

    // The rows in sight, top to bottom: the designs each shows (0 for a hidden thumbnail).
    struct Row {
        std::string name;
        int left = 0, right = 0;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (int index : List()->VisibleIndices()) {
            Engine::GameObject* view = List()->CellView(index);
            auto* row = view->GetComponent<CoreUI::DoubleCollectionItem>();
            if (!view->activeSelf()) continue;
            const bool left = row->leftItem->gameObject()->activeSelf();
            const bool right = row->rightItem->gameObject()->activeSelf();
            rows.push_back({view->name(), left ? row->leftId() : 0, right ? row->rightId() : 0});
        }
        return rows;
    }

    // With PINAVELI_SCREENS_DIR set, a test leaves a picture of the screen for the documentation.
    static void Shoot(const char* name) {
        const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
        if (!dir) return;
        Engine::Image frame;
        if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
    }

    Testing::AppHarness& h() { return game.h(); }

    GameplayTest::BootedGame game;
    bool ok = false;
};

inline void PrintTo(const NailShopGame::Row& row, std::ostream* out) {
    *out << row.name << " (" << row.left << ", " << row.right << ")";
}

}  // namespace NailShopTest
