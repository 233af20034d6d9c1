/*
 * Follows a template instance from an asynchronous request to its delivery, release or
 * cancellation. InstantiateAsync returns a handle at once, the instance is built in a later frame,
 * and the handle then leads to the root object until it is released. NextFrame moves a request
 * forward, while FlushDestroys carries out destruction that has been queued. The tests compare
 * object counts to show that nothing is left behind.
 */
#include "TemplateFixture.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::InstanceStatus;
using Engine::Template;

// The Panel refers to a Label two levels below it, so awakeSawTitle is true only if the whole tree
// was wired before Awake ran.
constexpr const char* SCREEN =
    R"({"name": "Screen", "components": [{"type": "Panel", "fields": {"title": "Body/Title"}}],
  "children": [{"name": "Body", "children": [{"name": "Title", "components": [{"type": "Label"}]}]}]})";

TEST_F(TemplateTest, AsyncInstanceArrivesInALaterFrame) {
    Write("Screens/Screen", SCREEN);
    GameObject* layer = GameObject::Create("Screens");
    NextFrame();
    std::vector<GameObject*> delivered;
    const auto handle = Template::InstantiateAsync("Screens/Screen", layer->transform(),
                                                   [&](GameObject* g) { delivered.push_back(g); });
    // The handle is valid while still pending, so the caller can already keep it or cancel with
    // it.
    EXPECT_EQ(Template::Status(handle), InstanceStatus::Pending);
    EXPECT_TRUE(Template::IsValid(handle));

    Engine::TemplateStore::Poll();  // the same frame: too early
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(layer->children().empty());

    NextFrame();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]->parentObject(), layer);
    EXPECT_EQ(Template::Result(handle), delivered[0]);
    EXPECT_EQ(Template::Status(handle), InstanceStatus::Done);
    EXPECT_TRUE(delivered[0]->GetComponent<Panel>()->awakeSawTitle);

    // A further frame shows that a finished request is not delivered again.
    NextFrame();
    EXPECT_EQ(delivered.size(), 1u) << "delivered once";
}

TEST_F(TemplateTest, AsyncInstanceFailsQuietlyForTheCallerWhenItCannotBeBuilt) {
    Write("Screens/Screen", SCREEN);
    struct Case {
        const char* name;
        const char* path;
        bool destroyParent;
        std::size_t errors;
    };
    // A missing template is an error and is logged once. A parent that disappears while the
    // request waits is a normal event, so nothing is logged.
    for (const Case& c : {Case{"broken template", "Screens/Missing", false, 1},
                          Case{"parent destroyed meanwhile", "Screens/Screen", true, 0}}) {
        SCOPED_TRACE(c.name);
        GameObject* layer = GameObject::Create("Layer");
        LogCapture log;
        bool called = false;
        const auto handle = Template::InstantiateAsync(c.path, layer->transform(), [&](GameObject*) { called = true; });
        // Comes after the request and before the frame that would deliver it, so the parent has to
        // be checked again at delivery.
        if (c.destroyParent) GameObject::Destroy(layer);
        NextFrame();
        EXPECT_FALSE(called) << "the completion step is never called";
        EXPECT_FALSE(Template::IsValid(handle));
        EXPECT_EQ(log.errors.size(), c.errors);
    }
}

TEST_F(TemplateTest, ReleaseDestroysTheWholeInstance) {
    Write("Screens/Screen", SCREEN);
    NextFrame();
    // Taken before any instance exists. Both rounds compare with the same number, so a leak in the
    // first would show there and again in the second.
    const std::size_t baseline = Engine::Object::LiveCount();

    struct Case {
        const char* name;
        bool byObject;
    };
    for (const Case& c : {Case{"by handle", false}, Case{"by root object", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* root = nullptr;
        const auto handle = Template::InstantiateAsync("Screens/Screen", nullptr, [&](GameObject* g) { root = g; });
        NextFrame();
        ASSERT_NE(root, nullptr);
        // Watches an object deep in the tree, to show that release reaches further than the root.
        Engine::Ref<GameObject> title = root->Find("Body/Title");
        EXPECT_GT(Engine::Object::LiveCount(), baseline);

        EXPECT_TRUE(c.byObject ? Template::ReleaseInstance(root) : Template::ReleaseInstance(handle));
        // The handle is invalid as soon as release returns, before the queued destruction is
        // carried out.
        EXPECT_FALSE(Template::IsValid(handle));
        // The objects must be gone by the count below, so the queued destruction is carried out
        // now.
        Engine::World::Get().FlushDestroys();
        EXPECT_FALSE(title);
        EXPECT_EQ(Engine::Object::LiveCount(), baseline) << "every object and component of the instance is gone";
        EXPECT_FALSE(Template::ReleaseInstance(handle)) << "a released handle is no longer valid";
    }
}

TEST_F(TemplateTest, ReleasingAPendingInstanceCancelsIt) {
    Write("Screens/Screen", SCREEN);
    bool called = false;
    const auto handle = Template::InstantiateAsync("Screens/Screen", nullptr, [&](GameObject*) { called = true; });
    // Release succeeds although nothing has been built yet, and the next frame must then neither
    // call back nor leave a root in the scene.
    EXPECT_TRUE(Template::ReleaseInstance(handle));
    NextFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(SceneRootCount(), 0u);
}

TEST_F(TemplateTest, OnlyTemplateInstancesAreReleased) {
    Write("Screens/Screen", SCREEN);
    GameObject* plain = GameObject::Create("Plain");
    GameObject* instance = Template::Instantiate("Screens/Screen");
    LogCapture log;
    EXPECT_FALSE(Template::ReleaseInstance(plain));
    // "Body" belongs to an instance but is not its root, so it is refused and the instance stays
    // whole.
    EXPECT_FALSE(Template::ReleaseInstance(instance->Find("Body"))) << "a part of an instance is not an instance";
    EXPECT_TRUE(Template::ReleaseInstance(instance));
    Engine::World::Get().FlushDestroys();
    // Only "Plain" is left: the refused calls destroyed nothing and the accepted one removed the
    // instance.
    EXPECT_EQ(SceneRootCount(), 1u);
}

}  // namespace
}  // namespace EngineTest
