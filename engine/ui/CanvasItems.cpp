#include "engine/ui/CanvasItems.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine::CanvasItems {
namespace {

struct Inherited {
    Affine2D matrix;  // parent space to target pixels
    Rect parentRect;
    float alpha = 1;
    bool blocks = true;
    std::optional<Rect> clip;
};

void Walk(GameObject& node, const Inherited& in, std::vector<CanvasItem>& out) {
    if (!node.activeSelf()) return;
    // A layout group sizes this element and places its children before anything reads them.
    if (auto* group = node.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
    if (auto* grid = node.GetComponent<GridLayout>(); grid && grid->enabled()) grid->Arrange();
    Transform* t = node.transform();
    Rect here{};
    if (auto* rt = CastComponent<RectTransform>(t)) {
        rt->ApplyLayout(in.parentRect);
        here = rt->ComputeRect(in.parentRect);
    }
    Inherited mine = in;
    mine.matrix = in.matrix * t->LocalMatrix();
    mine.parentRect = here;

    // Groups and feedback first: they apply to this object's own graphics too.
    // The walk only enters active objects, so a component's own flag is all that is left to check.
    bool masks = false;
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* group = CastComponent<CanvasGroup>(c.get())) {
            if (group->ignoreParentGroups()) {
                mine.alpha = group->alpha();
                mine.blocks = group->blocksRaycasts();
            } else {
                mine.alpha *= group->alpha();
                mine.blocks = mine.blocks && group->blocksRaycasts();
            }
        } else if (auto* selectable = CastComponent<Selectable>(c.get())) {
            selectable->RefreshTransition();
            const float s = selectable->visualScale();
            if (s != 1.0f) mine.matrix = mine.matrix * Affine2D::TRS({0, 0}, 0, {s, s});
        } else if (CastComponent<RectMask2D>(c.get())) {
            masks = true;
        }
    }
    for (const auto& c : node.components()) {
        auto* graphic = CastComponent<Graphic>(c.get());
        if (!graphic || !graphic->enabled()) continue;
        out.push_back(
            {graphic, mine.matrix, Color{1, 1, 1, mine.alpha}, mine.clip, mine.blocks && graphic->raycastTarget()});
    }
    if (masks) {
        const Rect box = mine.matrix.MapBounds(here);
        mine.clip = mine.clip ? mine.clip->Intersection(box) : box;
    }
    // Hooks of the handlers may change the tree while we walk it; go by index.
    for (std::size_t i = 0; i < node.children().size(); ++i) Walk(*node.children()[i], mine, out);
}

}  // namespace

void Collect(Canvas& canvas, std::vector<CanvasItem>& out) {
    GameObject* root = canvas.gameObject();
    if (!root || !root->activeInHierarchy()) return;
    Inherited start;
    const Transform* parent = root->transform()->parent();
    start.matrix = canvas.CanvasToScreen() * (parent ? parent->WorldMatrix() : Affine2D{});
    if (auto* pr = CastComponent<const RectTransform>(parent)) start.parentRect = pr->rect();
    Walk(*root, start, out);
}

void CollectAll(std::vector<CanvasItem>& out) {
    Canvas::FitAll();
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) Collect(*canvas, out);
}

}  // namespace Engine::CanvasItems
