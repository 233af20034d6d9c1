/*
 * Gives the game tests a DataBaseManager and a GameController that run on an in-memory store and
 * read their data assets from a temporary folder. SetUp points the asset root there before
 * creating the two managers, and the write helpers put small JSON assets where the loaders look
 * for them. TearDown removes the hooks and resets the engine while the store and the folder still
 * exist. A derived fixture that overrides SetUp has to call this one before it uses db or game,
 * which are null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/game/GameFlowHooks.h"
#include "engine/object/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/CoreHarness.h"
#include "tests/support/TempFolder.h"

namespace GameTest {

namespace fs = std::filesystem;

// The game scene's two managers on a store in memory, with a data-asset folder of the test's own.
class GameFixture : public testing::Test {
protected:
    void SetUp() override {
        GamePlay::DataAssets::SetRoot(root / "Resources");
        db = Engine::GameObject::Create("DataBaseManager")->AddComponent<DataCore::DataBaseManager>(*store);
        game = Engine::GameObject::Create("GameController")->AddComponent<GameController>();
    }
    void TearDown() override {
        // Hooks installed by a test often refer to its local variables, which are gone by now, so
        // they are removed before the engine is reset.
        GameFlowHooks::Clear();
        Engine::ResetEngineState();
    }

    // The path is relative to Resources and has no extension, as in "NailDataSO/5"; both are added
    // here.
    void WriteAsset(const std::string& path, const std::string& json) const {
        root.Write("Resources/" + path + ".json", json);
    }
    void WriteCustomer(int id, bool isVip) const {
        WriteAsset("CustomerDataSO/" + std::to_string(id), R"({"id": )" + std::to_string(id) + R"(, "isVip": )" +
                                                               (isVip ? "true" : "false") +
                                                               R"(, "skinName": "Skin", "bodyId": 1})");
    }
    // Only the id and the unlock day matter to the tests, so the form and shape parts are left as
    // empty lists.
    void WriteShape(int id, int dayUnlock) const {
        const std::string n = std::to_string(id);
        WriteAsset("NailDataSO/" + n, R"({"id": )" + n + R"(, "borderNail": "Nails/)" + n +
                                          R"(/Border", "highlight": "Nails/)" + n + R"(/Highlight", "dayUnlock": )" +
                                          std::to_string(dayUnlock) +
                                          R"(, "formData": {"formParts": []}, "shapeData": {"shapeParts": []}})");
    }
    void WritePowder(int id, int dayUnlock) const {
        const std::string n = std::to_string(id);
        WriteAsset("ColorDataSO/Powders/Normal/" + n,
                   R"({"id": )" + n + R"(, "color": [1, 0.8, 0.9, 1], "isGlowColor": false, "dayUnlock": )" +
                       std::to_string(dayUnlock) + "}");
    }
    // Builds the customer in memory only. No asset file is written, so a test that expects her to
    // be loaded by id needs WriteCustomer instead.
    static std::shared_ptr<GamePlay::CustomerDataSO> Customer(int id, bool isVip) {
        auto so = std::make_shared<GamePlay::CustomerDataSO>();
        so->id = id;
        so->isVip = isVip;
        return so;
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // store and the folder and outlives both.
    Testing::CoreHarness harness;
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    Testing::TempFolder root{"game"};
    DataCore::DataBaseManager* db = nullptr;
    GameController* game = nullptr;
};

}  // namespace GameTest
