#pragma once
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "engine/assets/StoreManifest.h"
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

    // Each design a thumbnail and a photograph as the finished hand leaves them: one of the four
    // hands on the result background (the hands take turns, so neighbours differ).
    static void SaveDesigns(int designs) {
        const std::string assets = std::string(PINAVELI_CONTENT_DIR) + "/StreamingAssets/";
        const Engine::StoreManifest manifest = Engine::StoreManifest::Read(assets);
        const std::optional<Engine::Image> background = Engine::Image::Load(assets + "ResultHand/BG/Normal.jpg");
        std::vector<Engine::Image> pictures;
        for (int hand = 1; hand <= 4; ++hand) {
            Engine::Image picture = background ? background->Resized(216, 384) : Engine::Image(216, 384, {250, 220, 235, 255});
            const std::string name = "Hand/" + std::to_string(hand) + "/Normal.png";
            const std::string* storedAs = manifest.StoredAs(name);
            if (const auto figure = Engine::Image::Load(assets + (storedAs ? *storedAs : name)))
                Over(picture, figure->Resized(216, 340), 44);
            pictures.push_back(std::move(picture));
        }
        for (int id = 1; id <= designs; ++id) {
            const Engine::Image& picture = pictures[static_cast<std::size_t>(id % 4)];
            picture.SaveJpg(GameController::GetThumbnailPath(id), 80);
            picture.Resized(108, 192).SaveJpg(GameController::GetScreenshotPath(id), 80);
        }
        DataCore::DataBaseManager::Instance()->SetAmountSavedImage(designs);
    }

    // `top` drawn over `under` from row `y` down, by its alpha.
    static void Over(Engine::Image& under, const Engine::Image& top, int y) {
        for (int row = 0; row < top.height(); ++row)
            for (int x = 0; x < top.width(); ++x) {
                const Engine::Rgba8 a = top.GetPixel(x, row), b = under.GetPixel(x, y + row);
                auto mix = [&](std::uint8_t p, std::uint8_t q) {
                    return static_cast<std::uint8_t>((p * a.a + q * (255 - a.a)) / 255);
                };
                under.SetPixel(x, y + row, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255});
            }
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
