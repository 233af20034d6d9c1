/*
 * Runs the single, double and triple effect controllers through the same checks: showing and
 * starting, restarting, moving under a parent, and stopping. Each maker builds a hidden object
 * with one particle system per child, wires the controller to them and wraps its Play and Stop in
 * callables of one shape. Tests loop over the table of makers and read the results from the
 * object, its transform and the systems. Each round destroys its objects at once, so no effect
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/DoubleVFXController.h"
#include "shared/fx/SingleVFXController.h"
#include "shared/fx/TripleVFXController.h"

using namespace Engine;
using namespace EffectTest;
using GamePlay::DoubleVFXController;
using GamePlay::SingleVFXController;
using GamePlay::TripleVFXController;

namespace {

// One member of the effect family behind one shape, so every case runs on all three.
struct Effect {
    // The world holds the object, not this struct: its pointers and callables are of no use once
    // the object is destroyed.
    GameObject* object = nullptr;
    std::vector<ParticleSystem*> systems;
    // Takes one looping flag per system, in order. The list must be at least as long as the
    // controller has systems; extra entries are ignored, so one list of three serves the whole
    // family.
    std::function<void(Transform*, const std::vector<bool>&)> play;
    std::function<void()> stop;
};

// The effect object, hidden, with one particle system per child (none plays by itself).
Effect Base(Transform* under, int count, bool rect) {
    Effect e;
    e.object = Inactive("Effect", under, rect);
    // The systems are added below a hidden parent, so none is active before its settings are made.
    for (int i = 0; i < count; ++i) {
        auto* ps =
            GameObject::Create("System" + std::to_string(i + 1), e.object->transform())->AddComponent<ParticleSystem>();
        // Otherwise showing the object could start a system, and the tests could not tell that
        // from the controller's Play.
        ps->settings().playOnAwake = false;
        // One second, or 60 frames: the restart test counts on 70 frames passing the end.
        ps->settings().duration = 1;
        e.systems.push_back(ps);
    }
    return e;
}

Effect MakeSingle(Transform* under, bool rect) {
    Effect e = Base(under, 1, rect);
    auto* c = e.object->AddComponent<SingleVFXController>();
    c->ps = e.systems[0];
    // Captures the controller pointer by value and not the local Effect, which is returned by
    // value and gone after this function.
    e.play = [c](Transform* parent, const std::vector<bool>& loops) { c->Play(parent, loops[0]); };
    e.stop = [c] { c->Stop(); };
    return e;
}

Effect MakeDouble(Transform* under, bool rect) {
    Effect e = Base(under, 2, rect);
    auto* c = e.object->AddComponent<DoubleVFXController>();
    c->ps1 = e.systems[0];
    c->ps2 = e.systems[1];
    e.play = [c](Transform* parent, const std::vector<bool>& loops) { c->Play(parent, loops[0], loops[1]); };
    e.stop = [c] { c->Stop(); };
    return e;
}

// The fields are filled in the order of the systems list, so flag i belongs to system i. The
// checks by index in the tests depend on that.
Effect MakeTriple(Transform* under, bool rect) {
    Effect e = Base(under, 3, rect);
    auto* c = e.object->AddComponent<TripleVFXController>();
    c->ps1 = e.systems[0];
    c->ps2 = e.systems[1];
    c->ps3 = e.systems[2];
    e.play = [c](Transform* parent, const std::vector<bool>& loops) { c->Play(parent, loops[0], loops[1], loops[2]); };
    e.stop = [c] { c->Stop(); };
    return e;
}

// Plain function pointers are enough, since the makers capture nothing. A new member of the family
// needs a maker and a row in the table below.
struct Member {
    const char* name;
    Effect (*make)(Transform*, bool rect);
};
const Member FAMILY[] = {{"Single", MakeSingle}, {"Double", MakeDouble}, {"Triple", MakeTriple}};

class VFXControllerTest : public EffectFrames {};

TEST_F(VFXControllerTest, PlayShowsTheEffectAndStartsEachSystemWithItsOwnLooping) {
    for (const Member& m : FAMILY) {
        SCOPED_TRACE(m.name);
        auto* holder = GameObject::Create("Holder");
        Effect e = m.make(holder->transform(), false);
        // The first two flags differ, so a controller that swapped them, or gave one flag to all
        // its systems, would fail.
        const std::vector<bool> loops{true, false, true};
        e.play(nullptr, loops);

        EXPECT_TRUE(e.object->activeSelf());
        EXPECT_EQ(e.object->transform()->parent(), holder->transform()) << "no parent given: the effect stays put";
        for (std::size_t i = 0; i < e.systems.size(); ++i) {
            EXPECT_TRUE(e.systems[i]->isEmitting()) << "system " << i + 1;
            EXPECT_EQ(e.systems[i]->loop(), loops[i]) << "system " << i + 1;
            // No frame has been stepped since Play, so the time is exactly zero.
            EXPECT_EQ(e.systems[i]->time(), 0.0f) << "system " << i + 1;
        }
        // The effect stayed under the holder and goes with it.
        GameObject::DestroyImmediate(holder);
    }
}

TEST_F(VFXControllerTest, PlayingAgainRestartsEverySystemFromTheBeginning) {
    for (const Member& m : FAMILY) {
        SCOPED_TRACE(m.name);
        Effect e = m.make(nullptr, false);
        // The first system loops and is mid-cycle; the others are one-shots that have finished emitting.
        e.play(nullptr, {true, false, false});
        // 70 frames are about 1.17 s against a duration of 1 s: the looping system is some 0.17 s
        // into its second cycle and the one-shots are past their end. Both kinds therefore need a
        // real restart, not just a call to go on playing.
        Step(70);
        ASSERT_GT(e.systems[0]->time(), 0.1f);
        for (std::size_t i = 1; i < e.systems.size(); ++i) ASSERT_FALSE(e.systems[i]->isEmitting());

        e.play(nullptr, {true, false, false});
        for (std::size_t i = 0; i < e.systems.size(); ++i) {
            EXPECT_TRUE(e.systems[i]->isEmitting()) << "system " << i + 1;
            EXPECT_EQ(e.systems[i]->time(), 0.0f) << "system " << i + 1;
        }
        // One frame later the time is one frame's length, so the restarted system is running and
        // is advanced once per frame.
        Step(1);
        EXPECT_NEAR(e.systems[0]->time(), 1.0f / 60.0f, 1e-4f);
        GameObject::DestroyImmediate(e.object);
    }
}

TEST_F(VFXControllerTest, PlayWithAParentMovesTheEffectUnderItAtScaleOneAndAnchoredZero) {
    struct Case {
        const char* name;
        bool rect;
    };
    for (const Case c : {Case{"interface effect", true}, Case{"world effect", false}}) {
        for (const Member& m : FAMILY) {
            SCOPED_TRACE(std::string(c.name) + ", " + m.name);
            auto* oldParent = GameObject::Create("Old");
            auto* newParent = GameObject::Create("New");
            if (c.rect) {
                oldParent->ReplaceTransform<RectTransform>();
                newParent->ReplaceTransform<RectTransform>();
            }
            // A parent with its own scale and offset tells local values from world ones. If the
            // move kept the world transform, an x scale of 0.3 would become 0.15 under this parent
            // instead of 1.
            newParent->transform()->SetLocalScale({2, 2, 1});
            newParent->transform()->SetLocalPosition({3, -4, 0});
            Effect e = m.make(oldParent->transform(), c.rect);
            // Taken after the maker has run, because an interface effect has its transform
            // replaced while it is built.
            Transform* t = e.object->transform();
            t->SetLocalScale({0.3f, 0.5f, 2});
            t->SetLocalPosition({40, 60, -1});

            e.play(newParent->transform(), {false, false, false});

            EXPECT_EQ(t->parent(), newParent->transform());
            ExpectNear(t->localScale(), Vec3{1, 1, 1});
            if (c.rect) {
                ExpectNear(static_cast<RectTransform*>(t)->anchoredPosition(), Vec2{0, 0});
            } else {
                // Only x and y are zeroed; the depth of -1 set above is kept.
                ExpectNear(t->localPosition(), Vec3{0, 0, -1});
            }
            EXPECT_TRUE(e.systems[0]->isEmitting());
            // By now the effect hangs under the new parent, so this leaves it alone and the next
            // line destroys it.
            GameObject::DestroyImmediate(oldParent);
            GameObject::DestroyImmediate(newParent);
        }
    }
}

TEST_F(VFXControllerTest, StopEndsEverySystemAndHidesTheEffect) {
    for (const Member& m : FAMILY) {
        SCOPED_TRACE(m.name);
        Effect e = m.make(nullptr, false);
        // All loop and only five frames pass, so no system can have ended by itself before Stop.
        e.play(nullptr, {true, true, true});
        Step(5);
        e.stop();
        EXPECT_FALSE(e.object->activeSelf());
        for (std::size_t i = 0; i < e.systems.size(); ++i)
            EXPECT_FALSE(e.systems[i]->isEmitting()) << "system " << i + 1;
        GameObject::DestroyImmediate(e.object);
    }
    EXPECT_TRUE(log.warnings.empty());
}

// A missing system must not shift the others: the second flag still reaches the second system,
// which loops. The first system still exists as a child but the controller no longer knows it, so
// it stays idle. The one warning gives the object's name and the position of the gap.
TEST_F(VFXControllerTest, AnUnsetSystemIsNamedAndTheOthersStillPlay) {
    Effect e = MakeDouble(nullptr, false);
    e.object->GetComponent<DoubleVFXController>()->ps1 = nullptr;
    e.play(nullptr, {false, true});
    EXPECT_TRUE(e.systems[1]->isEmitting());
    EXPECT_TRUE(e.systems[1]->loop());
    EXPECT_FALSE(e.systems[0]->isEmitting());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("'Effect'"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[0].find("1 of 2"), std::string::npos) << log.warnings[0];
}

}  // namespace
