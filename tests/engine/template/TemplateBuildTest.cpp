/*
 * Builds template instances one piece at a time and checks that spreading the work changes nothing
 * but the timing. A Witness component writes each step of its life into a shared journal and adds
 * its cost to a shared meter; the tests advance frames, then compare the journal with the expected
 * order. The journal and meter are static, so SetUp empties them for each test, while TearDown
 * puts back the store's budget and meter. Between them the tests cover delivery, cancelling
 * half-way, how long preloads are held, and the work allowed per frame.
 */
#include <memory>
#include <string>
#include <vector>

#include "TemplateFixture.h"
#include "engine/template/TemplateBuild.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::InstanceStatus;
using Engine::Template;
using Engine::TemplateStore;

// What happened to the components of an instance, in order: "preload:<object>", "awake:<object>",
// "enable:<object>", "destroy:<object>".
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// What the work meter of the budget tests reads.
double& Meter() {
    static double meter = 0;
    return meter;
}

// A behaviour that writes its life into the journal. It preloads a token that it keeps once awake,
// as an image keeps the picture it shows; its preload costs `cost` on the meter.
class Witness : public Engine::Behaviour {
public:
    // The returned pointer is the only strong reference to the token, since lastToken is weak. The
    // token therefore lives just as long as the caller holds it, or until Awake takes a share.
    std::shared_ptr<const void> Preload() override {
        Journal().push_back("preload:" + gameObject()->name());
        auto token = std::make_shared<int>(cost);
        lastToken = token;
        Meter() += cost;
        return token;
    }
    int cost = 0;
    bool hideLate = false;  // switches its child "Late" off from Awake
    Label* label = nullptr;
    bool awakeSawLabel = false;
    // Weak, so that a test can ask whether the token is still alive without keeping it alive
    // itself.
    std::weak_ptr<const void> lastToken;

protected:
    void Awake() override {
        Journal().push_back("awake:" + gameObject()->name());
        awakeSawLabel = label != nullptr;
        // This works only if the builder still holds the token when Awake runs. Had it let go
        // earlier, lock() would give null and the token would already be expired.
        kept = lastToken.lock();
        if (hideLate)
            if (GameObject* late = gameObject()->Find("Late")) late->SetActive(false);
    }
    void OnEnable() override { Journal().push_back("enable:" + gameObject()->name()); }
    void OnDestroy() override { Journal().push_back("destroy:" + gameObject()->name()); }

private:
    std::shared_ptr<const void> kept;
};

// A root, three witnessed rows each with a label it refers to, a switched-off row and a
// switched-off component: enough pieces to spread over many frames.
constexpr const char* LIST = R"({"name": "List", "components": [{"type": "Witness", "fields": {"label": "Row0/Text"}}],
  "children": [
    {"name": "Row0", "components": [{"type": "Witness", "fields": {"label": "Row0/Text"}}],
     "children": [{"name": "Text", "components": [{"type": "Label", "fields": {"text": "zero", "size": 10}}]}]},
    {"name": "Row1", "components": [{"type": "Witness", "fields": {"label": "Row1/Text"}}],
     "children": [{"name": "Text", "components": [{"type": "Label", "fields": {"text": "one", "size": 11}}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Witness"}]},
    {"name": "Off", "components": [{"type": "Witness", "enabled": false}]},
    {"name": "Row2", "components": [{"type": "Witness", "fields": {"label": "Row2/Text"}}],
     "children": [{"name": "Text", "components": [{"type": "Label", "fields": {"text": "two", "size": 12}}]}]}
  ]})";

class TemplateBuildTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // Makes the type name and the three fields usable from the JSON below; label is given
        // there as a path and arrives as a pointer.
        Engine::ComponentRegistry::Register<Witness>("Witness")
            .Field("label", &Witness::label)
            .Field("cost", &Witness::cost)
            .Field("hideLate", &Witness::hideLate);
        Journal().clear();
        Meter() = 0;
        Write("Lists/List", LIST);
    }
    void TearDown() override {
        // Both settings belong to the store that all tests share. A zero budget or the test's
        // meter left behind would change the pace of later builds.
        TemplateStore::Get().SetBuildBudget(savedBudget);
        TemplateStore::Get().SetWorkMeter({});
        TemplateTest::TearDown();
    }

    // Every piece in a frame of its own.
    static void OnePiecePerFrame() { TemplateStore::Get().SetBuildBudget(0); }

    // Frames until `done` holds, at most `limit`.
    template <class Done>
    static int FramesUntil(Done done, int limit = 200) {
        // Returns 0 if the condition already holds and `limit` if it never does, so callers check
        // the outcome themselves.
        int frames = 0;
        while (!done() && frames < limit) {
            NextFrame();
            ++frames;
        }
        return frames;
    }

    // Picks the journal entries that start with `prefix`, in order and without it: for "awake:",
    // the entry "awake:Row0" gives "Row0".
    static std::vector<std::string> Only(const std::string& prefix) {
        std::vector<std::string> picked;
        for (const std::string& entry : Journal())
            if (entry.rfind(prefix, 0) == 0) picked.push_back(entry.substr(prefix.size()));
        return picked;
    }

    // Read when the fixture is constructed, which is before the test body can change the budget.
    double savedBudget = TemplateStore::Get().buildBudget();
};

TEST_F(TemplateBuildTest, ALargeInstanceIsBuiltOverFramesAndDeliveredOnceWhole) {
    // The order of a one-go instance is the reference the spread one must keep.
    GameObject* reference = Template::Instantiate("Lists/List");
    ASSERT_NE(reference, nullptr);
    const std::vector<std::string> awakeOrder = Only("awake:");
    const std::vector<std::string> enableOrder = Only("enable:");
    // Parents wake before their children, and siblings in file order. Hidden is missing because
    // its object is inactive; Off is present because a disabled component on an active object
    // still wakes, though it is not enabled.
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"List", "Row0", "Row1", "Off", "Row2"}));
    EXPECT_EQ(enableOrder, (std::vector<std::string>{"List", "Row0", "Row1", "Row2"}));
    // From here on the journal must hold the spread build alone, or the comparisons below would
    // count the reference too.
    Journal().clear();

    OnePiecePerFrame();
    GameObject* layer = GameObject::Create("Layer");
    std::vector<GameObject*> delivered;
    const auto handle =
        Template::InstantiateAsync("Lists/List", layer->transform(), [&](GameObject* g) { delivered.push_back(g); });
    int frames = 0;
    while (delivered.empty() && frames < 200) {
        NextFrame();
        ++frames;
        // The frame that delivers also wakes the instance, so the checks for a pending one no
        // longer apply.
        if (!delivered.empty()) break;
        EXPECT_EQ(Template::Status(handle), InstanceStatus::Pending);
        EXPECT_TRUE(Only("awake:").empty()) << "nothing wakes before the whole tree is built";
        for (const auto& child : layer->children()) EXPECT_FALSE(child->activeInHierarchy()) << "held inactive";
    }
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_GT(frames, 5) << "one piece a frame spreads the instance over many frames";

    GameObject* root = delivered[0];
    EXPECT_EQ(root->parentObject(), layer);
    EXPECT_TRUE(root->activeInHierarchy());
    for (const char* path : {"Row0/Text", "Row1/Text", "Row2/Text", "Hidden", "Off"})
        EXPECT_NE(root->Find(path), nullptr) << path << " exists when the instance is delivered";
    // Row2 is the last row in the file, so its label shows that the late pieces were filled in as
    // well.
    EXPECT_EQ(root->Find("Row2/Text")->GetComponent<Label>()->size, 12) << "every field is set";
    EXPECT_TRUE(root->GetComponent<Witness>()->awakeSawLabel) << "references are wired before the wake";
    EXPECT_EQ(Only("awake:"), awakeOrder) << "the same wake order as an instance built in one go";
    EXPECT_EQ(Only("enable:"), enableOrder);
    EXPECT_EQ(Only("preload:"), enableOrder) << "only what will be enabled preloads, in wake order, before any wake";
    // A starts-with test on the first entry: the journal opens with a preload, not with a wake.
    EXPECT_EQ(Journal().front().rfind("preload:", 0), 0u);

    NextFrame();
    NextFrame();
    EXPECT_EQ(delivered.size(), 1u) << "delivered once";
    EXPECT_EQ(TemplateStore::Get().buildsUnderWay(), 0u);
}

TEST_F(TemplateBuildTest, AnInstanceThatGoesWhileBeingBuiltLeavesNothingAndWakesNothing) {
    // Lets a frame pass before the first live count is taken, so the count starts from a settled
    // state.
    NextFrame();
    struct Case {
        const char* name;
        // How many frames, and so pieces, go by before the blow. The value 15 depends on the
        // number of pieces in LIST; if LIST changes it must be worked out again, and the assertion
        // on `called` catches a strike that comes too late.
        int framesFirst;
        enum { ReleaseHandle, DestroyParent, DestroyRoot } how;
    };
    for (const Case& c : {Case{"released before its first piece", 0, Case::ReleaseHandle},
                          Case{"released half-way", 6, Case::ReleaseHandle},
                          Case{"released before its wake, the last piece", 15, Case::ReleaseHandle},
                          Case{"its parent destroyed half-way", 6, Case::DestroyParent},
                          Case{"its half-built root destroyed", 6, Case::DestroyRoot}}) {
        SCOPED_TRACE(c.name);
        OnePiecePerFrame();
        Journal().clear();
        // Taken before the layer is created, so the layer too must be gone for the count to match
        // at the end.
        const std::size_t baseline = Engine::Object::LiveCount();
        GameObject* layer = GameObject::Create("Layer");
        LogCapture log;
        bool called = false;
        const auto handle =
            Template::InstantiateAsync("Lists/List", layer->transform(), [&](GameObject*) { called = true; });
        for (int i = 0; i < c.framesFirst; ++i) NextFrame();
        ASSERT_FALSE(called) << "the case must strike before the instance is whole";
        switch (c.how) {
            case Case::ReleaseHandle: EXPECT_TRUE(Template::ReleaseInstance(handle)); break;
            case Case::DestroyParent: GameObject::Destroy(layer); break;
            case Case::DestroyRoot:
                // Even half-built, the root already hangs under the layer, which is how this case
                // gets hold of it.
                ASSERT_EQ(layer->children().size(), 1u);
                GameObject::Destroy(layer->children().front().get());
                break;
        }
        // The builder may notice the loss only when it next runs, so frames pass until no build is
        // left. One more frame follows for objects that are still waiting to be destroyed.
        FramesUntil([] { return TemplateStore::Get().buildsUnderWay() == 0; });
        NextFrame();

        EXPECT_FALSE(called) << "the completion step is never called";
        EXPECT_FALSE(Template::IsValid(handle));
        EXPECT_TRUE(Only("awake:").empty());
        EXPECT_TRUE(Only("enable:").empty());
        EXPECT_TRUE(Only("destroy:").empty()) << "what never woke runs no hook on its way out";
        EXPECT_TRUE(log.errors.empty()) << "going away is no fault of the template";
        // When the parent was the victim, `layer` points to a destroyed object and must not be
        // touched again.
        if (c.how != Case::DestroyParent) {
            EXPECT_TRUE(layer->children().empty());
            GameObject::Destroy(layer);
            NextFrame();
        }
        EXPECT_EQ(Engine::Object::LiveCount(), baseline) << "every object and component built so far is gone";
    }
}

TEST_F(TemplateBuildTest, PreloadsAreHeldUntilTheWakeAndNoLonger) {
    // "Late" is switched off by its parent's Awake, after the build preloaded for it: what it
    // preloaded was for nothing, and the build must not keep holding it.
    Write("Lists/Switched", R"({"name": "Switched", "components": [{"type": "Witness", "fields": {"hideLate": true}}],
      "children": [{"name": "Late", "components": [{"type": "Witness"}]}]})");
    OnePiecePerFrame();
    GameObject* root = nullptr;
    Template::InstantiateAsync("Lists/Switched", nullptr, [&](GameObject* g) { root = g; });
    FramesUntil([&] { return root != nullptr; });
    ASSERT_NE(root, nullptr);
    // Late was still active while the build preloaded, so it has an entry here. By the time its
    // turn to wake came, its parent's Awake had switched it off.
    EXPECT_EQ(Only("preload:"), (std::vector<std::string>{"Switched", "Late"}));
    EXPECT_EQ(Only("awake:"), (std::vector<std::string>{"Switched"}));
    EXPECT_FALSE(root->GetComponent<Witness>()->lastToken.expired()) << "a woken component keeps what it preloaded";
    // Late never ran Awake and so never took a share of its token; the build held the only one.
    EXPECT_TRUE(root->Find("Late")->GetComponent<Witness>()->lastToken.expired())
        << "the build lets go of what it preloaded once the instance is delivered";
}

TEST_F(TemplateBuildTest, AFrameDoesNoMoreWorkThanItsBudgetBeyondOnePiece) {
    // With a budget of 5 and preloads that cost 10 on the meter, each preload ends its frame's
    // share: the four preloads take four frames, one each, while the cheap pieces share one.
    TemplateStore::Get().SetWorkMeter([] { return Meter(); });
    // Half the cost of one preload. A piece is not cut short, so a preload overruns the budget and
    // the frame stops after it.
    TemplateStore::Get().SetBuildBudget(5);
    Write("Lists/Heavy", R"({"name": "Heavy", "components": [{"type": "Witness", "fields": {"cost": 10}}],
      "children": [{"name": "A", "components": [{"type": "Witness", "fields": {"cost": 10}}]},
                   {"name": "B", "components": [{"type": "Witness", "fields": {"cost": 10}}]},
                   {"name": "C", "components": [{"type": "Witness", "fields": {"cost": 10}}]}]})");
    GameObject* root = nullptr;
    Template::InstantiateAsync("Lists/Heavy", nullptr, [&](GameObject* g) { root = g; });
    // Holds running totals, with a zero in front that stands for the time before the first frame,
    // so that entry i is the total after frame i.
    std::vector<std::size_t> preloadsByFrame{0};
    while (!root && preloadsByFrame.size() < 20) {
        NextFrame();
        preloadsByFrame.push_back(Only("preload:").size());
    }
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Only("preload:").size(), 4u);
    // The journal only grows, so the totals never fall and the unsigned difference cannot wrap
    // round.
    for (std::size_t i = 1; i < preloadsByFrame.size(); ++i)
        EXPECT_LE(preloadsByFrame[i] - preloadsByFrame[i - 1], 1u) << "at most one costly preload in frame " << i;
    // The leading zero is not a frame, hence the minus one: totals of 0, 0, 1, 2, 3, 4, 4 are
    // seven entries for six frames.
    EXPECT_EQ(preloadsByFrame.size() - 1, 6u)
        << "the cheap pieces share the first frame, a preload has each of the next four, the wake the sixth";
}

}  // namespace
}  // namespace EngineTest
