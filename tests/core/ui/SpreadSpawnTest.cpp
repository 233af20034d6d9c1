/*
 * Checks screens whose building is stretched over several frames: they stay hidden until whole,
 * repeated requests share one instance, and releasing the layer drops a build in progress. The
 * fixture sets the template store's build budget to 0 for the length of a test. The tests then
 * step the harness and watch IsSpawning for a build under way, Live for an arrived instance, and
 * inits for the completions that ran.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/template/TemplateStore.h"
#include "tests/core/ui/UITestSupport.h"

using CoreUI::SpawnSlot;
using UITest::UIFixture;

namespace {

// Spawns built a piece per frame, so that every stub screen takes several frames to arrive.
class SpreadSpawn : public ::testing::Test {
protected:
    // The store is shared through Get(), so the old budget is kept for the destructor to put back;
    // otherwise later tests in the same process would build at this pace too.
    SpreadSpawn() {
        saved = Engine::TemplateStore::Get().buildBudget();
        Engine::TemplateStore::Get().SetBuildBudget(0);
    }
    ~SpreadSpawn() override { Engine::TemplateStore::Get().SetBuildBudget(saved); }

    bool Arrived(SpawnSlot slot) { return f.Live(slot) != nullptr; }
    // Looks at direct children only; one counts as shown when it and all its parents are active.
    bool ShownUnder(Engine::GameObject* layer) const {
        for (const auto& child : layer->children())
            if (child->activeInHierarchy()) return true;
        return false;
    }

    UIFixture f;
    double saved = 0;
};

TEST_F(SpreadSpawn, AScreenArrivesHiddenUntilWholeAndThenInitialisesOnce) {
    ASSERT_TRUE(f.harness.ok());
    f.ui->SpawnHomeScreenUI();
    int frames = 0;
    // The limit of 100 frames turns a build that never ends into a failed assertion below instead
    // of a hang.
    while (!Arrived(SpawnSlot::HomeScreenUI) && frames < 100) {
        EXPECT_TRUE(f.addressables->IsSpawning(SpawnSlot::HomeScreenUI));
        EXPECT_FALSE(ShownUnder(f.screens)) << "nothing of a screen being built shows, frame " << frames;
        f.harness.Step();
        ++frames;
    }
    ASSERT_TRUE(Arrived(SpawnSlot::HomeScreenUI));
    EXPECT_GT(frames, 2) << "the stub screen is built over several frames";
    EXPECT_FALSE(f.addressables->IsSpawning(SpawnSlot::HomeScreenUI));
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI)->inits, 1);
    EXPECT_EQ(f.InstancesUnder(f.screens), 1);
}

TEST_F(SpreadSpawn, ASecondSpawnWhileBuildingWaitsForTheSameInstance) {
    f.ui->SpawnGameScreenUI(3);
    f.harness.Step();
    ASSERT_TRUE(f.addressables->IsSpawning(SpawnSlot::GameScreenUI));
    f.ui->SpawnGameScreenUI(5);
    ASSERT_TRUE(f.harness.StepUntil([&] { return Arrived(SpawnSlot::GameScreenUI); }, 100));
    // Extra frames after the arrival, so that a second instance or a repeated completion would
    // show up in the counts.
    f.harness.Step(3);

    UITest::StubScreen* live = f.Live(SpawnSlot::GameScreenUI);
    EXPECT_EQ(f.InstancesUnder(f.screens), 1) << "one instance, not one per request";
    ASSERT_EQ(live->inits, 2) << "each request's completion runs once";
    EXPECT_EQ(std::any_cast<int>(live->args[0]), 3) << "in the order asked";
    EXPECT_EQ(std::any_cast<int>(live->args[1]), 5);
}

TEST_F(SpreadSpawn, ReleasingTheLayerWhileBuildingCancelsTheBuildAndItsWaitingSpawns) {
    f.ui->SpawnHomeScreenUI();
    f.harness.Step();
    f.ui->SpawnHomeScreenUI();  // waits for the build that is about to be cancelled
    ASSERT_TRUE(f.addressables->IsSpawning(SpawnSlot::HomeScreenUI));
    f.ui->SpawnGradingScreenUI();  // a screen releases the screen layer first
    EXPECT_FALSE(f.addressables->IsSpawning(SpawnSlot::HomeScreenUI)) << "cancelled at once";
    ASSERT_TRUE(f.harness.StepUntil([&] { return Arrived(SpawnSlot::GradingScreenUI); }, 100));
    f.harness.Step(3);
    EXPECT_FALSE(Arrived(SpawnSlot::HomeScreenUI));
    EXPECT_EQ(f.InstancesUnder(f.screens), 1) << "nothing of the cancelled screen is left";
    // Counts every direct child, hidden ones too, so a half-built leftover would be caught.
    EXPECT_TRUE(f.screens->children().size() == 1u);

    // A later spawn of the cancelled slot starts afresh: the cancelled one's waiting completion
    // is gone with it and does not run a second time.
    f.ui->SpawnHomeScreenUI();
    ASSERT_TRUE(f.harness.StepUntil([&] { return Arrived(SpawnSlot::HomeScreenUI); }, 100));
    f.harness.Step(3);
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI)->inits, 1);
    EXPECT_FALSE(Arrived(SpawnSlot::GradingScreenUI)) << "the home screen released the grading screen";
}

}  // namespace
