/*
 * Checks the effect components from the side of scene data: that their types and fields can be
 * found by name, and that a JSON template can create, wire and start the decorative loops. The
 * template test writes its own file into a temporary folder and points the template store at it.
 * Registration has to come before instantiation, because the template refers to types and fields
 * by their names alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "engine/app/EngineComponents.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateStore.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/AutoFading.h"
#include "shared/fx/AutoMovingAnchorPosEffect.h"
#include "shared/fx/AutoMovingEffect.h"
#include "shared/fx/EffectComponents.h"
#include "tests/support/TempFolder.h"

using namespace Engine;
using namespace EffectTest;

namespace {

TEST(EffectComponents, EveryHelperIsRegisteredWithItsFields) {
    GamePlay::RegisterEffectComponents();
    GamePlay::RegisterEffectComponents();  // a second call changes nothing
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"SingleVFXController", {"ps"}},
        {"DoubleVFXController", {"ps1", "ps2"}},
        {"TripleVFXController", {"ps1", "ps2", "ps3"}},
        {"SkeletonGraphicController", {"characterUI"}},
        {"SkeletonAnimatorController", {"myAnim", "skeletonAnim"}},
        {"AutoFading", {"mySp", "time"}},
        {"AutoMovingAnchorPosEffect", {"myRect", "beginPos", "endPos", "duration"}},
        {"AutoMovingEffect", {"beginPos", "endPos", "duration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ComponentType* type = ComponentRegistry::Find(c.type);
        // Stops the whole test, since type is dereferenced next; the cases after a missing type
        // are then not checked.
        ASSERT_NE(type, nullptr);
        // Together with the lookups below, this makes the list exact: a field added to a component
        // but not listed here fails as well.
        EXPECT_EQ(type->fields().size(), c.fields.size());
        for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
    }
}

// The decorative loops as a scene authors them: fields from the template, running once built.
class EffectTemplateTest : public EffectFrames {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        GamePlay::RegisterEffectComponents();
        // "." wires a field to the object itself and "Badge" to the child of that name. The first
        // beginPos has only two numbers, to check that z becomes 0. The badge is placed at (9, 9),
        // away from its beginPos, so that its jump to the start can be seen.
        folder.Write("Deco.json", R"({
  "name": "Deco",
  "components": [
    {"type": "SpriteRenderer"},
    {"type": "AutoFading", "fields": {"mySp": ".", "time": 0.5}},
    {"type": "AutoMovingEffect", "fields": {"beginPos": [1, 2], "endPos": [3, 4, 0], "duration": 0.25}}
  ],
  "children": [
    {"name": "Badge", "rectTransform": {"anchoredPosition": [9, 9]},
     "components": [{"type": "AutoMovingAnchorPosEffect",
                     "fields": {"myRect": "Badge", "beginPos": [10, 20], "endPos": [30, 40], "duration": 2}}]}
  ]
})");
        TemplateStore::Get().SetRoot(folder.path);
        TemplateStore::Get().ClearCache();
    }
    // The folder goes with the fixture, so a template cached from it must not reach later tests.
    void TearDown() override { TemplateStore::Get().ClearCache(); }

    Testing::TempFolder folder{"fx-templates"};
};

TEST_F(EffectTemplateTest, TheLoopsComeWiredFromATemplateAndStartOnActivation) {
    GameObject* deco = Template::Instantiate("Deco");
    // The log may be empty even on failure, so the first error is read only if there is one.
    ASSERT_NE(deco, nullptr) << (log.errors.empty() ? "" : log.errors[0]);
    auto* fading = deco->GetComponent<GamePlay::AutoFading>();
    auto* moving = deco->GetComponent<GamePlay::AutoMovingEffect>();
    auto* badge = deco->Find("Badge")->GetComponent<GamePlay::AutoMovingAnchorPosEffect>();
    ASSERT_TRUE(fading && moving && badge);

    EXPECT_EQ(fading->mySp.Get(), deco->GetComponent<SpriteRenderer>());
    EXPECT_EQ(fading->time, 0.5f);
    ExpectNear(moving->beginPos, Vec3{1, 2, 0});
    ExpectNear(moving->endPos, Vec3{3, 4, 0});
    EXPECT_EQ(moving->duration, 0.25f);
    EXPECT_EQ(badge->myRect.Get(), deco->Find("Badge")->transform());
    EXPECT_EQ(badge->duration, 2.0f);

    EXPECT_EQ(fading->mySp->color().a, 0.0f) << "the pulse started at activation";
    // No frame has run yet, so activation alone moved the badge from (9, 9) to its beginPos.
    ExpectNear(badge->myRect->anchoredPosition(), Vec2{10, 20});
    // 15 frames are 0.25 s, exactly the mover's first leg, which ends at beginPos. For the pulse
    // they are half of its 0.5 s rise, so the sprite is already partly visible.
    Step(15);
    ExpectNear(deco->transform()->localPosition(), Vec3{1, 2, 0});  // the first leg takes 15 frames
    EXPECT_GT(fading->mySp->color().a, 0.0f);
}

}  // namespace
