/*
 * Exercises the object model frame by frame: deferred destruction and weak references, the order
 * of lifecycle hooks, lookup by path and type, and the transform hierarchy. Recorder components
 * write each hook they receive into one shared journal, and the tests compare that journal with
 * the expected order. Changes made between calls to harness.Step() show what happens at once, and
 * the checks after a Step show what waits for the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "tests/support/CoreHarness.h"

using namespace Engine;

namespace {
// Shared by all recorders, so the entries stand in the order the hooks ran, even across objects.
std::vector<std::string> journal;

// Writes "label:Hook" for each hook it receives. With the default label the first entry is
// "r:Awake".
class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { journal.push_back(label + ":Awake"); }
    void OnEnable() override { journal.push_back(label + ":OnEnable"); }
    void Start() override { journal.push_back(label + ":Start"); }
    void Update() override { journal.push_back(label + ":Update"); }
    void OnDisable() override { journal.push_back(label + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ":OnDestroy"); }
};

struct ObjectTest : ::testing::Test {
    // Cleared before each test, so entries left by an earlier one cannot be mistaken for this
    // test's hooks.
    void SetUp() override { journal.clear(); }
    Testing::CoreHarness harness;
};
}  // namespace

TEST_F(ObjectTest, RefReadsNullOnlyAfterTheFrameOfDestroy) {
    GameObject* go = GameObject::Create("Thing");
    Ref<GameObject> ref(go);
    // Only the object is destroyed below, yet this reference must go null too: a component ends
    // with its object.
    Ref<Recorder> component(go->AddComponent<Recorder>());
    GameObject::Destroy(go);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    harness.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.Get(), nullptr);
}

TEST_F(ObjectTest, ReusedSlotNeverRevivesAnOldRef) {
    GameObject* first = GameObject::Create("First");
    Ref<GameObject> old(first);
    const ObjectId oldId = first->id();
    GameObject::DestroyImmediate(first);
    // Keep making objects until the freed slot is handed out again.
    GameObject* reused = nullptr;
    // Eight tries bound the search. If the slot never comes back, the assertion after the loop
    // stops the test, since without a reused slot the checks on the old reference would prove
    // nothing.
    for (int i = 0; i < 8 && !reused; ++i) {
        GameObject* g = GameObject::Create("Next");
        if (g->id().index == oldId.index) reused = g;
    }
    ASSERT_NE(reused, nullptr);
    EXPECT_FALSE(old);
    // Both references share the same index here, so comparing them has to take more than the index
    // into account.
    EXPECT_NE(Ref<GameObject>(reused), old);
}

TEST_F(ObjectTest, LifecycleHooksRunInOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    harness.Step();
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    harness.Step();
    // The first Step gives Start and Update, and switching off and on gives OnDisable and OnEnable
    // at once. Awake and Start do not repeat. Destroy is deferred, so the second Step still runs
    // one Update before OnDisable and OnDestroy.
    const std::vector<std::string> expected{"r:Awake",    "r:OnEnable", "r:Start",     "r:Update",   "r:OnDisable",
                                            "r:OnEnable", "r:Update",   "r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(ObjectTest, ComponentOnInactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("Parent");
    // Only the parent is switched off. The child's own flag stays as it was, but activeInHierarchy
    // also depends on the ancestors.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<Recorder>();
    harness.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // No frame has run since SetActive, so Awake and OnEnable happen inside that call, while Start
    // and Update wait for the next Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    harness.Step();
    EXPECT_EQ(journal.back(), "r:Update");
}

TEST_F(ObjectTest, DisabledBehaviourGetsNoUpdate) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    harness.Step(3);
    // Three frames pass without a Start either: a behaviour disabled before its first frame does
    // not get that hook while it stays disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
}

TEST_F(ObjectTest, FindByPathAndType) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* done = GameObject::Create("Done", panel->transform());
    done->AddComponent<Recorder>()->label = "done";
    // A path given to an object starts below it, so "Canvas" is left out here, while the World
    // lookup starts with the root's own name.
    EXPECT_EQ(root->Find("Panel/Done"), done);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(World::Get().Find("Canvas/Panel/Done"), done);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "done");
    // From here the recorder is on an inactive object, which lookups by type skip unless true is
    // passed.
    done->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_NE(World::Get().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(ObjectTest, SetParentKeepsWorldPlaceOrLocalValues) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetLocalPosition({2, 1, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalPosition({3, 3, 0});

    // Passing true keeps the world place, so the local values must change to undo the parent.
    // (3,3) less (2,1) is (1,2); turned back by 90 degrees that is (2,-1), and halved it is
    // (1,-0.5). The local scale becomes 0.5, which the parent's 2 brings back to 1.
    b->transform()->SetParent(a->transform(), true);
    const Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(b->transform()->rotationZ(), 0, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-4);

    GameObject* c = GameObject::Create("C");
    c->transform()->SetLocalPosition({1, 0, 0});
    // Passing false keeps the local numbers, so the object moves in the world.
    c->transform()->SetParent(a->transform(), false);
    const Vec3 q = c->transform()->position();
    EXPECT_NEAR(q.x, 2, 1e-4);  // rotated 90 degrees and scaled by 2: (1,0) -> (0,2), then + (2,1)
    EXPECT_NEAR(q.y, 3, 1e-4);
}

TEST_F(ObjectTest, SiblingOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* c = GameObject::Create("c", root->transform());
    // The order goes from a, b, c to b, c, a here, and to c, b, a once c is made the first
    // sibling.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), b);
    EXPECT_EQ(root->transform()->GetChild(2)->gameObject(), a);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

TEST_F(ObjectTest, ReparentingIntoInactiveParentDisables) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Recorder>();
    go->transform()->SetParent(hidden->transform());
    // No Step has run, so the hook fires inside SetParent itself.
    EXPECT_EQ(journal.back(), "r:OnDisable");
    EXPECT_FALSE(go->activeInHierarchy());
}

TEST_F(ObjectTest, DestroyingParentDestroysChildrenAndPersistentSurvivesSceneReplace) {
    GameObject* root = GameObject::Create("Root");
    Ref<GameObject> child(GameObject::Create("Child", root->transform()));
    GameObject* keeper = GameObject::Create("Keeper");
    World::Get().DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    GameObject::Destroy(root);
    harness.Step();
    EXPECT_FALSE(child);
    GameObject* other = GameObject::Create("Other");
    Ref<GameObject> otherRef(other);
    // Unlike Destroy, replacing the scene takes its objects away at once: otherRef is already null
    // without a Step in between.
    World::Get().ReplaceActiveScene("Next", 1);
    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(keep);
    EXPECT_EQ(World::Get().Find("Keeper"), keeper);
}

TEST_F(ObjectTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("Go");
    Ref<Recorder> r(go->AddComponent<Recorder>());
    GameObject::Destroy(r.Get());
    harness.Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r:OnDestroy");
}

namespace {
// A second base after the first puts the interface at an offset inside the object: the lookup
// must hand back the adjusted pointer, also when the answer for the class is remembered.
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
// Clickable is unrelated to Behaviour, so from a component pointer it can only be reached by a
// cast across the object at run time.
class Button2 : public Behaviour, public Clickable {};
class Label2 : public Behaviour {};
}  // namespace

TEST_F(ObjectTest, LookupByTypeAnswersTheSameEveryTimeForBasesInterfacesAndStrangers) {
    GameObject* go = GameObject::Create("Row");
    auto* label = go->AddComponent<Label2>();
    auto* button = go->AddComponent<Button2>();
    for (int pass = 0; pass < 3; ++pass) {  // the first pass works the answers out, later ones remember
        EXPECT_EQ(go->GetComponent<Clickable>(), static_cast<Clickable*>(button));
        EXPECT_EQ(go->GetComponent<Button2>(), button);
        EXPECT_EQ(go->GetComponent<Label2>(), label);
        // Both components are Behaviours; the label was added first, so it is the answer.
        EXPECT_EQ(go->GetComponent<Behaviour>(), static_cast<Behaviour*>(label)) << "the first in order";
        EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
        EXPECT_EQ(go->GetComponentsInChildren<Behaviour>().size(), 2u);
    }
    // Writing through the pointer found and reading through the button shows that both reach the
    // same field.
    go->GetComponent<Clickable>()->clicks = 3;
    EXPECT_EQ(button->clicks, 3);
}

namespace {
// More concrete classes than the lookup keeps answers for: past its room the rest are cast each
// time, and the answers it kept must stay right. Even ones are also Clickable.
template <int N>
class Kind : public Behaviour {};
template <int N>
class ClickableKind : public Behaviour, public Clickable {};

// Adds the class numbered N and returns it with a flag telling whether it is Clickable: 4 gives
// ClickableKind<4> and true, 7 gives Kind<7> and false.
template <int N>
std::pair<Behaviour*, bool> AddKind(GameObject* go) {
    if constexpr (N % 2 == 0)
        return {go->AddComponent<ClickableKind<N>>(), true};
    else
        return {go->AddComponent<Kind<N>>(), false};
}

template <int... N>
std::vector<std::pair<Behaviour*, bool>> AddKinds(GameObject* go, std::integer_sequence<int, N...>) {
    // The sequence argument only supplies the numbers. Inside braces the calls run from left to
    // right, so the components are added in numeric order.
    return {AddKind<N>(go)...};
}
}  // namespace

TEST_F(ObjectTest, LookupByTypeStaysRightWithMoreClassesThanItKeeps) {
    GameObject* go = GameObject::Create("Many");
    const auto kinds = AddKinds(go, std::make_integer_sequence<int, 100>{});
    for (int pass = 0; pass < 2; ++pass)  // the first pass fills what it keeps, the second reads it
        for (const auto& [component, clickable] : kinds) {
            Component* plain = component;
            Clickable* asClickable = CastComponent<Clickable>(plain);
            EXPECT_EQ(asClickable != nullptr, clickable);
            if (clickable) {
                // A plain dynamic_cast serves as the reference, so a remembered offset belonging
                // to another class would show up here.
                EXPECT_EQ(asClickable, dynamic_cast<Clickable*>(component)) << "at its offset";
            }
            EXPECT_EQ(CastComponent<Behaviour>(plain), component);
            EXPECT_EQ(CastComponent<Recorder>(plain), nullptr);
        }
}
