/*
 * Checks how one scene takes the place of another, by build index, at once or over frames. The
 * fixture writes three small scene files and lists them, and each test first loads a working scene
 * so that there is something to lose. Asynchronous loads are then driven by NextFrame, and the
 * tests watch the old scene through Ref handles, which turn false once their object is gone. The
 * build list and the build budget are shared state outside the fixture, so what a test changes
 * there has to be put back.
 */
#include "TemplateFixture.h"
#include "engine/template/SceneLoader.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::SceneLoader;

class SceneLoaderTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        Write("Scenes/Loading", R"({"name": "Loading", "children": [{"name": "LoadingScene"}]})");
        // Managers is listed before Canvas, so the Panel's title refers to a Label in a root that
        // comes after its own.
        Write("Scenes/Game", R"({"name": "Game", "children": [
            {"name": "Managers", "components": [{"type": "Panel", "fields": {"title": "Canvas/Title"}}]},
            {"name": "Canvas", "children": [{"name": "Title", "components": [{"type": "Label"}]}]}
        ]})");
        // The JSON itself is well formed; the load fails on the component type, which is not
        // registered.
        Write("Scenes/Broken", R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})");
        // A scene's place in this list is its build index: Loading is 0, Game 1 and Broken 2,
        // while 7 names nothing.
        SceneLoader::SetBuildList({"Scenes/Loading", "Scenes/Game", "Scenes/Broken"});
    }
    void TearDown() override {
        // The list is static in SceneLoader and outlives the fixture, so Broken is taken off it
        // again.
        SceneLoader::SetBuildList({"Scenes/Loading", "Scenes/Game"});
        TemplateTest::TearDown();
    }
};

TEST_F(SceneLoaderTest, LoadingASceneKeepsPersistentObjectsAndDropsTheRest) {
    ASSERT_TRUE(SceneLoader::LoadScene(0));
    EXPECT_EQ(Engine::World::Get().activeScene().buildIndex(), 0);
    Engine::Ref<GameObject> loadingRoot = Engine::World::Get().Find("LoadingScene");
    ASSERT_TRUE(loadingRoot);
    Engine::Ref<GameObject> persistent = GameObject::Create("Persistent");
    Engine::World::Get().DontDestroyOnLoad(persistent.Get());

    int loaded = 0;
    ASSERT_TRUE(SceneLoader::LoadSceneAsync(1, [&] { ++loaded; }));
    EXPECT_EQ(SceneLoader::pendingLoads(), 1);
    Engine::TemplateStore::Poll();
    EXPECT_EQ(loaded, 0) << "not in the frame that asked";
    EXPECT_TRUE(loadingRoot);

    NextFrame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneLoader::pendingLoads(), 0);
    EXPECT_FALSE(loadingRoot) << "the old scene's objects are gone";
    EXPECT_TRUE(persistent) << "DontDestroyOnLoad objects stay";
    Engine::Scene& scene = Engine::World::Get().activeScene();
    EXPECT_EQ(scene.name(), "Game");
    EXPECT_EQ(scene.buildIndex(), 1);
    // The two children of the file's top object become the scene's roots, and the top object gives
    // the scene its name. The persistent object is not counted among them.
    ASSERT_EQ(scene.roots().size(), 2u);
    EXPECT_EQ(scene.roots()[0]->name(), "Managers");
    EXPECT_EQ(scene.roots()[1]->name(), "Canvas");
    auto* panel = scene.roots()[0]->GetComponent<Panel>();
    EXPECT_TRUE(panel->awakeSawTitle) << "references across the scene's roots are wired before Awake";
    EXPECT_TRUE(scene.roots()[0]->activeInHierarchy());
}

TEST_F(SceneLoaderTest, ABrokenSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(SceneLoader::LoadScene(1));
    Engine::Ref<GameObject> managers = Engine::World::Get().Find("Managers");
    LogCapture log;
    bool loaded = false;
    EXPECT_FALSE(SceneLoader::LoadSceneAsync(7, [&] { loaded = true; })) << "no such build index";
    // The index exists, so the request is accepted; the failure only shows while the scene is
    // being built, in the next frame.
    EXPECT_TRUE(SceneLoader::LoadSceneAsync(2, [&] { loaded = true; }));
    NextFrame();
    EXPECT_FALSE(loaded);
    // One error for the missing index and one for the unknown component: neither call passes a
    // failure handler, so both end in the log.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(managers);
    EXPECT_EQ(Engine::World::Get().activeScene().buildIndex(), 1);
}

// Whoever asked for the scene gets the error, naming the file, to report as it must (the game ends
// its run), and it is not logged a second time on the way.
TEST_F(SceneLoaderTest, TheFailureOfABrokenSceneGoesToWhoAskedForIt) {
    ASSERT_TRUE(SceneLoader::LoadScene(1));
    LogCapture log;
    std::vector<std::string> failures;
    EXPECT_TRUE(SceneLoader::LoadSceneAsync(2, {}, [&](const std::string& error) { failures.push_back(error); }));
    NextFrame();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Scenes/Broken.json"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("unknown component type 'Nope'"), std::string::npos) << failures[0];
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(Engine::World::Get().activeScene().buildIndex(), 1);
}

// Built a piece per frame, the next scene stands aside, inactive, while the current one goes on; the
// swap happens once, in the frame the new scene is whole.
TEST_F(SceneLoaderTest, ASceneBuiltOverFramesReplacesTheCurrentOneOnlyWhenWhole) {
    ASSERT_TRUE(SceneLoader::LoadScene(0));
    Engine::Ref<GameObject> loadingRoot = Engine::World::Get().Find("LoadingScene");
    const double budget = Engine::TemplateStore::Get().buildBudget();
    // With no budget each frame still does one piece, which stretches the load over as many frames
    // as possible.
    Engine::TemplateStore::Get().SetBuildBudget(0);
    int loaded = 0;
    ASSERT_TRUE(SceneLoader::LoadSceneAsync(1, [&] { ++loaded; }));
    int frames = 0;
    // The cap turns a load that never finishes into a failed expectation instead of a hang.
    while (loaded == 0 && frames < 50) {
        NextFrame();
        ++frames;
        // In the frame of the swap the old scene is already gone, so the checks below hold only
        // for the frames before it.
        if (loaded) break;
        EXPECT_TRUE(loadingRoot) << "the current scene stands, frame " << frames;
        EXPECT_EQ(Engine::World::Get().activeScene().buildIndex(), 0);
        EXPECT_EQ(Engine::World::Get().FindObjectOfType<Panel>(), nullptr) << "nothing of the next scene is awake";
        EXPECT_EQ(SceneLoader::pendingLoads(), 1);
    }
    Engine::TemplateStore::Get().SetBuildBudget(budget);
    EXPECT_GT(frames, 2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneLoader::pendingLoads(), 0);
    EXPECT_FALSE(loadingRoot);
    Engine::Scene& scene = Engine::World::Get().activeScene();
    EXPECT_EQ(scene.buildIndex(), 1);
    ASSERT_EQ(scene.roots().size(), 2u);
    EXPECT_TRUE(scene.roots()[0]->GetComponent<Panel>()->awakeSawTitle);
    EXPECT_TRUE(scene.roots()[0]->activeInHierarchy());
}

}  // namespace
}  // namespace EngineTest
