/*
 * Checks three singleton bases that differ in what happens when no instance exists, and the type
 * names used for the objects they make. The scene base only looks, the SDK base looks and then
 * creates but refuses after its manager was destroyed, and the on-demand base creates again
 * whenever needed. Each has a probe class of its own, so their static state stays apart. Tests put
 * probes into a new world and compare what Instance returns before and after objects are added,
 * hidden or destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "shared/singleton/HSingleton.h"
#include "shared/singleton/HX_Singleton.h"
#include "shared/singleton/Singleton.h"
#include "shared/singleton/TypeName.h"
#include "tests/support/CoreHarness.h"

namespace Probes {
class SceneManagerProbe : public HSingleton<SceneManagerProbe> {};
class SdkManagerProbe : public HX_Singleton<SdkManagerProbe> {};
class OnDemandProbe : public Singleton<OnDemandProbe> {};
// Gives the type name test a template whose argument has a namespace too.
template <class T>
class Boxed {};
}  // namespace Probes

namespace {

using Engine::GameObject;
using Probes::OnDemandProbe;
using Probes::SceneManagerProbe;
using Probes::SdkManagerProbe;

class SingletonTest : public testing::Test {
protected:
    // The SDK base remembers a destroyed manager beyond the test that destroyed it. Without this,
    // later tests would get null and the result would depend on their order.
    void TearDown() override { SdkManagerProbe::Reset(); }
    Testing::CoreHarness harness;
};

TEST_F(SingletonTest, TheFirstSceneManagerIsHeldAndALaterDuplicateIsLeftAlone) {
    // The lookup returns null and creates nothing, and this early miss does not stop the first
    // probe from being found later.
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr) << "nothing in the scene yet";
    GameObject* firstObject = GameObject::Create("First");
    auto* first = firstObject->AddComponent<SceneManagerProbe>();
    GameObject* secondObject = GameObject::Create("Second");
    auto* second = secondObject->AddComponent<SceneManagerProbe>();
    // Gives a deferred destruction time to happen, so the duplicate is seen to survive a whole
    // frame.
    harness.Step();

    EXPECT_EQ(SceneManagerProbe::Instance(), first);
    EXPECT_FALSE(secondObject->isDestroying()) << "a duplicate is not destroyed";
    ASSERT_EQ(secondObject->GetComponent<SceneManagerProbe>(), second);

    // Once the held one is gone, the lookup finds the one that is left.
    GameObject::Destroy(firstObject);
    // Destroy takes effect with the frame, so the second probe can be expected only after this
    // step.
    harness.Step();
    EXPECT_EQ(SceneManagerProbe::Instance(), second);
}

TEST_F(SingletonTest, TheSceneLookupSkipsInactiveObjects) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    // The null answer was not kept: the same object is found as soon as it is active.
    hidden->SetActive(true);
    EXPECT_EQ(SceneManagerProbe::Instance(), hidden->GetComponent<SceneManagerProbe>());
}

TEST_F(SingletonTest, ConcurrentLookupsAgreeOnOneInstance) {
    // Made before the threads start: only the lookup runs off the main thread.
    auto* expected = GameObject::Create("Manager")->AddComponent<SceneManagerProbe>();
    // Makes a wrong answer possible; with one probe the threads could hardly disagree.
    GameObject::Create("Duplicate")->AddComponent<SceneManagerProbe>();
    // Threads only count mismatches, 1600 lookups in all, and the main thread makes the one check
    // after joining them.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (SceneManagerProbe::Instance() != expected) ++wrong;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(SingletonTest, TheSdkBaseMakesItsManagerWhenTheSceneHasNone) {
    // Exists must only ask. If it created the manager, the checks below would prove nothing.
    EXPECT_FALSE(SdkManagerProbe::Exists());
    SdkManagerProbe* made = SdkManagerProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "SdkManagerProbe") << "named after the type, without namespace";
    EXPECT_TRUE(SdkManagerProbe::Exists());
    EXPECT_EQ(SdkManagerProbe::Instance(), made) << "made once";
    EXPECT_EQ(Engine::World::Get().FindObjectsOfType<SdkManagerProbe>().size(), 1u);
}

TEST_F(SingletonTest, TheSdkBaseFindsTheSceneManagerFirst) {
    auto* authored = GameObject::Create("AuthoredSdk")->AddComponent<SdkManagerProbe>();
    EXPECT_EQ(SdkManagerProbe::Instance(), authored);
}

TEST_F(SingletonTest, AnSdkManagerIsNotBroughtBackAfterItWasDestroyed) {
    SdkManagerProbe* made = SdkManagerProbe::Instance();
    ASSERT_NE(made, nullptr);
    // Immediate, so the manager is gone before the next line without a frame being stepped.
    GameObject::DestroyImmediate(made->gameObject());
    EXPECT_FALSE(SdkManagerProbe::Exists());
    EXPECT_EQ(SdkManagerProbe::Instance(), nullptr) << "a late caller during shutdown gets nothing";
    GameObject::Create("Late")->AddComponent<SdkManagerProbe>();
    EXPECT_EQ(SdkManagerProbe::Instance(), nullptr) << "not even one found in the scene";

    // Reset lifts the refusal. The "Late" probe is still in the scene, so the answer may be that
    // one; the test asks only that it is not null.
    SdkManagerProbe::Reset();
    EXPECT_NE(SdkManagerProbe::Instance(), nullptr) << "after Reset a new scene may have one again";
}

// Only the loss of the held manager blocks later lookups. The manager is fetched first, so the
// duplicate is certain to be the one not held.
TEST_F(SingletonTest, DestroyingAnUnheldSdkDuplicateLeavesTheManagerUsable) {
    SdkManagerProbe* held = SdkManagerProbe::Instance();
    GameObject* duplicate = GameObject::Create("Duplicate");
    duplicate->AddComponent<SdkManagerProbe>();
    GameObject::DestroyImmediate(duplicate);
    EXPECT_EQ(SdkManagerProbe::Instance(), held);
}

TEST_F(SingletonTest, TheOnDemandBaseMakesANamedObjectOnce) {
    OnDemandProbe* made = OnDemandProbe::Instance();
    ASSERT_NE(made, nullptr);
    // The full type name goes into the object's name, unlike the SDK base, which drops the
    // namespace.
    EXPECT_EQ(made->gameObject()->name(), "_SingleBehaviour_<Probes::OnDemandProbe>");
    EXPECT_EQ(OnDemandProbe::Instance(), made);
    GameObject::DestroyImmediate(made->gameObject());
    OnDemandProbe* again = OnDemandProbe::Instance();
    ASSERT_NE(again, nullptr) << "made again on demand";
    // Neither the destroyed instance nor a second new one is counted.
    EXPECT_EQ(Engine::World::Get().FindObjectsOfType<OnDemandProbe>().size(), 1u);
}

TEST(TypeNameTest, NamesWithAndWithoutNamespaces) {
    EXPECT_EQ(TypeName::Full<Probes::SdkManagerProbe>(), "Probes::SdkManagerProbe");
    EXPECT_EQ(TypeName::Short<Probes::SdkManagerProbe>(), "SdkManagerProbe");
    // The cut is made at the last "::" before any template argument. Cutting at the last one
    // overall would turn the Boxed case into "SdkManagerProbe>".
    const std::pair<const char*, const char*> cases[] = {
        {"HalcyraSDK::FirebaseManager", "FirebaseManager"},
        {"GameController", "GameController"},
        {"a::b::C", "C"},
        {"Probes::Boxed<Probes::SdkManagerProbe>", "Boxed<Probes::SdkManagerProbe>"},
    };
    for (auto [full, expected] : cases) EXPECT_EQ(TypeName::WithoutNamespace(full), expected) << full;
}

}  // namespace
