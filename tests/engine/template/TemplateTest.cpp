/*
 * Checks what working templates turn into, and how self-containing and cached ones are treated. A
 * test writes JSON through the fixture, instantiates it by the same path and walks the result with
 * Find and GetComponent. Panel's record of its own Awake shows whether references were wired
 * before it ran. Where messages are counted, a LogCapture is created just before the calls it
 * should observe.
 */
#include "TemplateFixture.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

// The Panel on the root refers to objects that appear later in the text, so its references cannot
// be settled while reading from top to bottom. Two paths begin with "missing", one in "icons" and
// one in the Close label, and LoadFont refuses both, which accounts for the two warnings expected
// below.
constexpr const char* POPUP = R"({
  "name": "Popup",
  "tag": "Popup",
  "layer": 5,
  "rectTransform": {"anchoredPosition": [10, 20], "localScale": [2, 2, 1]},
  "components": [
    {"type": "Panel", "fields": {
      "title": "Content/Title",
      "closeButton": "Content/Close",
      "items": ["Content/Title", "Content/Close"],
      "anchor": ".",
      "icons": ["Icons/a", "missing/b"]
    }}
  ],
  "children": [
    {"name": "Content", "transform": {"localPosition": [0, 1], "localEulerAngles": [0, 0, 45]}, "children": [
      {"name": "Title", "components": [{"type": "Label", "fields": {
        "text": "Hello", "visible": false, "size": 42, "spacing": 1.5, "offset": [3, -4],
        "tint": "#FF800080", "align": "Center", "font": "Fonts/Comfortaa"
      }}]},
      {"name": "Close", "active": false, "components": [
        {"type": "Label", "enabled": false, "fields": {"tint": [0.5, 0.25, 1], "font": "missing/font"}}
      ]}
    ]}
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeWithEveryKindOfFieldAndReference) {
    Write("Popups/Popup", POPUP);
    GameObject* parent = GameObject::Create("Popups");
    LogCapture log;
    GameObject* popup = Engine::Template::Instantiate("Popups/Popup", parent->transform());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(log.warnings.size(), 2u) << "the two missing fonts";

    EXPECT_EQ(popup->parentObject(), parent);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(popup->tag(), "Popup");
    EXPECT_EQ(popup->layer(), 5);
    // The cast succeeds because the "rectTransform" key selects the class registered as
    // "RectTransform", here TestRect.
    auto* rect = popup->transformAs<TestRect>();
    ASSERT_NE(rect, nullptr) << "rectTransform replaced the transform";
    EXPECT_EQ(rect->anchored, Vec2(10, 20));
    EXPECT_EQ(rect->localScale(), Vec3(2, 2, 1));

    GameObject* content = popup->Find("Content");
    // The template gives just two numbers, [0, 1], and z comes out as 0.
    EXPECT_EQ(content->transform()->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(content->transform()->localEulerAngles(), Vec3(0, 0, 45));

    auto* title = popup->Find("Content/Title")->GetComponent<Label>();
    EXPECT_EQ(title->text, "Hello");
    EXPECT_FALSE(title->visible);
    EXPECT_EQ(title->size, 42);
    EXPECT_FLOAT_EQ(title->spacing, 1.5f);
    EXPECT_EQ(title->offset, Vec2(3, -4));
    // The hex text reads as red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0, and the last
    // 80 is an alpha of 128.
    EXPECT_EQ(title->tint, Engine::Color::FromBytes(255, 128, 0, 128));
    EXPECT_EQ(title->align, Align::Center);
    EXPECT_EQ(title->font, "loaded:Fonts/Comfortaa");

    // Close is inactive, yet both Find and the Panel's references below must reach it.
    GameObject* close = popup->Find("Content/Close");
    EXPECT_FALSE(close->activeSelf());
    auto* closeLabel = close->GetComponent<Label>();
    EXPECT_FALSE(closeLabel->enabled());
    // Three numbers leave the alpha out, and it becomes 1.
    EXPECT_EQ(closeLabel->tint, Engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(closeLabel->font, "") << "a missing resource leaves the field as it was";

    auto* panel = popup->GetComponent<Panel>();
    EXPECT_EQ(panel->title, title);
    EXPECT_EQ(panel->closeButton, close);
    // The paths name objects, but the field holds Label pointers, so the Label on each named
    // object is looked up and the written order kept.
    EXPECT_EQ(panel->items, (std::vector<Label*>{title, closeLabel}));
    // The path "." stands for the object that carries the Panel, and the field's type turns it
    // into that object's transform.
    EXPECT_EQ(panel->anchor.Get(), popup->transform());
    EXPECT_EQ(panel->icons, (std::vector<std::string>{"loaded:Icons/a", ""}))
        << "a missing resource keeps its place in a list";
    EXPECT_TRUE(panel->awakeSawTitle) << "Awake runs only once the tree is wired";
    EXPECT_EQ(panel->titleTextAtAwake, "Hello");
}

TEST_F(TemplateTest, InactiveRootStaysAsleepUntilActivated) {
    Write("Sleepy", R"({"name": "Sleepy", "active": false, "components": [{"type": "Panel", "fields": {"title": "T"}}],
                        "children": [{"name": "T", "components": [{"type": "Label", "fields": {"text": "x"}}]}]})");
    GameObject* root = Engine::Template::Instantiate("Sleepy");
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<Panel>();
    EXPECT_FALSE(root->activeSelf());
    // False because Awake has not run yet, not because the reference is unset.
    EXPECT_FALSE(panel->awakeSawTitle);
    root->SetActive(true);
    // Activation runs Awake within the SetActive call; no frame passes in between.
    EXPECT_TRUE(panel->awakeSawTitle);
}

// Badge is used twice under different names, which is what lets the outer paths "Left/Caption" and
// "Right/Caption" tell the copies apart. Inside Badge the path stays "Caption", whatever name its
// root is given by the outer template.
TEST_F(TemplateTest, NestedTemplatesResolveTheirOwnPathsAndTakeOverrides) {
    Write("Widgets/Badge", R"({"name": "Badge", "tag": "Badge",
        "components": [{"type": "Panel", "fields": {"title": "Caption"}}],
        "children": [{"name": "Caption", "components": [{"type": "Label", "fields": {"text": "badge"}}]}]})");
    Write("Screens/Home", R"({"name": "Home",
        "components": [{"type": "Panel", "fields": {"title": "Left/Caption", "items": ["Left/Caption", "Right/Caption"]}}],
        "children": [
          {"template": "Widgets/Badge", "name": "Left", "transform": {"localPosition": [-1, 0]}},
          {"template": "Widgets/Badge", "name": "Right", "active": false, "tag": "Other"}
        ]})");
    GameObject* home = Engine::Template::Instantiate("Screens/Home");
    ASSERT_NE(home, nullptr);
    GameObject* left = home->Find("Left");
    GameObject* right = home->Find("Right");
    ASSERT_TRUE(left && right);
    // The Left entry gives no tag, so the one from Badge stands; the Right entry replaces it with
    // "Other".
    EXPECT_EQ(left->tag(), "Badge");
    EXPECT_EQ(right->tag(), "Other");
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(left->transform()->localPosition(), Vec3(-1, 0, 0));
    auto* leftCaption = left->Find("Caption")->GetComponent<Label>();
    EXPECT_EQ(left->GetComponent<Panel>()->title, leftCaption)
        << "the inner template's path is relative to its own root";
    EXPECT_EQ(home->GetComponent<Panel>()->title, leftCaption);
    // Right is inactive through its override, and a reference into its subtree still resolves.
    EXPECT_EQ(home->GetComponent<Panel>()->items[1], right->Find("Caption")->GetComponent<Label>());
}

// A asks for B and B asks for A, so building without a check would never end. The cycle runs
// through two files but must be reported once.
TEST_F(TemplateTest, ATemplateThatContainsItselfIsAnError) {
    Write("Loop/A", R"({"name": "A", "children": [{"template": "Loop/B"}]})");
    Write("Loop/B", R"({"name": "B", "children": [{"template": "Loop/A"}]})");
    LogCapture log;
    EXPECT_EQ(Engine::Template::Instantiate("Loop/A"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("contains itself"), std::string::npos) << log.errors[0];
}

TEST_F(TemplateTest, ParsedTemplatesAreCached) {
    const std::string file = Write("Cached", R"({"name": "Cached"})");
    ASSERT_NE(Engine::Template::Instantiate("Cached"), nullptr);
    // With the file gone, the second Instantiate can succeed only from what the store has kept.
    std::filesystem::remove(file);
    EXPECT_NE(Engine::Template::Instantiate("Cached"), nullptr);
    Engine::TemplateStore::Get().ClearCache();
    // Created after the two successful calls, so the single error counted below comes from the
    // call that follows the cleared cache.
    LogCapture log;
    EXPECT_EQ(Engine::Template::Instantiate("Cached"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("not found"), std::string::npos);
}

}  // namespace
}  // namespace EngineTest
