#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/database/Tutorial.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/LogCapture.h"

namespace DataCore {
namespace {

class TutorialTest : public testing::Test {
protected:
    void SetUp() override { Engine::World::Get().Reset(); }
    void TearDown() override { Engine::World::Get().Reset(); }

    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
};

// What every reader asks, for stored indices around and inside the steps: a stored 0 (older data)
// still counts as the tutorial customer not done, and anything past the end as finished.
TEST_F(TutorialTest, EachQuestionComparesTheStoredIndexWithItsStep) {
    struct Case {
        int stored;
        bool customerDone;
        bool atFurniture;
        bool atStencils;
        bool finished;
    };
    const Case cases[] = {
        {0, false, false, false, false}, {1, false, false, false, false}, {2, true, false, false, false},
        {3, true, true, false, false},   {6, true, false, true, false},   {7, true, false, false, false},
        {8, true, false, false, true},
        // Past the last step is no index the game writes: read as finished.
        {9, true, false, false, true},
    };
    Testing::LogCapture quiet;
    for (const Case& c : cases) {
        store->SetInt("TUT_INDEX_PINAVELI", c.stored);
        const DataBaseManager db(*store);
        const std::string at = "stored " + std::to_string(c.stored);
        EXPECT_EQ(Tutorial::IsDone(db, TutorialStep::TutorialCustomer), c.customerDone) << at;
        EXPECT_EQ(Tutorial::IsAt(db, TutorialStep::Furniture), c.atFurniture) << at;
        EXPECT_EQ(Tutorial::IsAt(db, TutorialStep::Stencils), c.atStencils) << at;
        EXPECT_EQ(Tutorial::IsFinished(db), c.finished) << at;
    }
}

TEST_F(TutorialTest, TheFinishedMarkerIsReadThroughTheManager) {
    store->SetInt("TUT_INDEX_PINAVELI", 3);
    store->SetInt("TUT_COMPLETED_PINAVELI", 1);
    const DataBaseManager db(*store);
    EXPECT_TRUE(Tutorial::IsFinished(db));
    EXPECT_FALSE(Tutorial::IsAt(db, TutorialStep::Furniture));
}

// A fresh player walks every step in order; a step that is not the current one never moves the
// index, and the end has nowhere further to go.
TEST_F(TutorialTest, AdvancingWalksTheStepsInOrderAndOnlyFromTheCurrentOne) {
    DataBaseManager db(*store);
    const TutorialStep steps[] = {
        TutorialStep::TutorialCustomer, TutorialStep::FirstRewards, TutorialStep::Furniture, TutorialStep::FirstUpgrade,
        TutorialStep::NextCustomer,     TutorialStep::Stencils,     TutorialStep::Marble};
    for (TutorialStep step : steps) {
        const int index = static_cast<int>(step);
        ASSERT_TRUE(Tutorial::IsAt(db, step)) << index;
        EXPECT_FALSE(
            Tutorial::Advance(db, TutorialStep::Marble == step ? TutorialStep::TutorialCustomer : TutorialStep::Marble))
            << "from a step she is not at, " << index;
        EXPECT_EQ(db.GetTutIndex(), index);
        EXPECT_TRUE(Tutorial::Advance(db, step)) << index;
        EXPECT_TRUE(Tutorial::IsDone(db, step)) << index;
        EXPECT_FALSE(Tutorial::Advance(db, step)) << "twice from " << index;
    }
    EXPECT_TRUE(Tutorial::IsAt(db, TutorialStep::Finished));
    EXPECT_FALSE(Tutorial::Advance(db, TutorialStep::Finished));
    EXPECT_EQ(db.GetTutIndex(), DataBaseManager::TUT_INDEX_FINISHED);
}

}  // namespace
}  // namespace DataCore
