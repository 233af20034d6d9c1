/*
 * Writes template files into a temporary folder, instantiates them by name and checks that the
 * built components carry the values given in the JSON. The fixture keeps a harness running for the
 * engine side and points the shared TemplateStore at the folder before a test body starts, then
 * resets it afterwards. One test follows good values into world and interface components, the
 * other a picture path that leads nowhere.
 */
#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {
struct EngineComponentsTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the folder goes first and the
    // harness last.
    Testing::AppHarness harness;
    Testing::TempFolder templates{"engine-components"};
    void SetUp() override { TemplateStore::Get().SetRoot(templates.path); }
    // Runs before the members are destroyed, so the store is reset while the harness and the
    // folder still exist.
    void TearDown() override { TemplateStore::Get().Reset(); }
};
}  // namespace

// The content's own pictures and the engine's registered fields, through one template.
TEST_F(EngineComponentsTest, ATemplateBuildsWorldAndInterfaceComponentsWithTheirFields) {
    ASSERT_TRUE(harness.ok());
    // Nail has a plain transform and lives in the world, while the nodes from Canvas down have a
    // rectTransform; one template has to build both kinds.
    templates.Write("Panel.json", R"({
      "name": "Panel",
      "children": [
        {"name": "Nail", "transform": {"localPosition": [1, 2, 0]},
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "UI/Coin", "sortingOrder": 7, "color": "#FF000080"}}]},
        {"name": "Canvas", "rectTransform": {},
         "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
         "children": [
           {"name": "Play", "rectTransform": {"anchoredPosition": [0, 300], "sizeDelta": [400, 120]},
            "components": [{"type": "Image", "fields": {"sprite": "UI/Buttons/Pink", "type": "Sliced"}},
                           {"type": "Button", "fields": {"pressedScale": 0.9}}],
            "children": [{"name": "Label", "rectTransform": {},
                          "components": [{"type": "Text", "fields": {"text": "Play", "fontSize": 60, "alignment": "MiddleCenter"}}]}]}
         ]}
      ]})");
    GameObject* panel = Template::Instantiate("Panel");
    ASSERT_NE(panel, nullptr);
    auto* nail = panel->Find("Nail")->GetComponent<SpriteRenderer>();
    ASSERT_NE(nail, nullptr);
    EXPECT_NE(nail->sprite(), nullptr) << "the picture comes from the resource store";
    EXPECT_EQ(nail->sortingOrder(), 7);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502. The tolerance is
    // smaller than one step of 1 / 255, so a neighbouring value fails.
    EXPECT_NEAR(nail->color().a, 128 / 255.0f, 1e-3);
    GameObject* play = panel->Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->transformAs<RectTransform>()->anchoredPosition(), (Vec2{0, 300}));
    EXPECT_EQ(play->GetComponent<UIImage>()->type(), UIImage::Type::Sliced);
    EXPECT_FLOAT_EQ(play->GetComponent<Button>()->pressedScale, 0.9f);
    EXPECT_EQ(panel->Find("Canvas/Play/Label")->GetComponent<Text>()->text(), "Play");
}

TEST_F(EngineComponentsTest, AMissingPictureWarnsAndLeavesTheFieldEmpty) {
    ASSERT_TRUE(harness.ok());
    templates.Write(
        "Broken.json",
        R"({"name": "Broken", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "UI/NoSuchPicture"}}]})");
    // Capturing starts just before Instantiate, so the warnings checked below come from building
    // the object.
    Testing::LogCapture log;
    GameObject* broken = Template::Instantiate("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetComponent<SpriteRenderer>()->sprite(), nullptr);
    // Must stop the test when nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_NE(log.warnings.front().find("UI/NoSuchPicture"), std::string::npos);
}
