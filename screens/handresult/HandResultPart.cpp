/*
 * Dresses the presentation hand from the design data held by the gameplay sequencer. SetData reads
 * that data live, sets the nail and gloss pictures, clears all decorations and then switches on
 * what the design's option calls for. Stencils and marble go through their own helpers, which
 * count on SetData having found the sequencer first. The cut picture of the chosen shape serves as
 * the nail itself and, for marble and painting, as the mask too.
 */
#include "screens/handresult/HandResultPart.h"

#include <algorithm>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/data/ShapeData.h"
#include "core/game/GameController.h"
#include "core/game/MarbleNails.h"
#include "core/gameplay/GamePlayController.h"
#include "engine/app/SpriteStore.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace GamePlay {

namespace {

// An empty path gives a null sprite without asking the store.
std::shared_ptr<Engine::Sprite> Picture(const std::string& path) {
    return path.empty() ? nullptr : Engine::SpriteStore::Load(path);
}

// Switches the component's whole game object, so its children go with it; a part that was not
// wired up is skipped.
template <class C>
void Show(C* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

const GamePlayController* Sequencer() {
    const GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

}  // namespace

// Without a sequencer this returns before touching anything, so the hand keeps its last look and
// stays shown or hidden as it was.
void HandResultPart::SetData() {
    const GamePlayController* sequencer = Sequencer();
    if (!sequencer) return;
    const NailFullData& design = sequencer->nailData;
    ShapePartData shape;
    // The cut picture depends on shape and colour together; with either missing, the shape data
    // stays at its defaults.
    if (design.nailSO && design.colorSO) shape = GamePlayController::GetShapePartData(*design.nailSO, *design.colorSO);
    const auto cut = Picture(shape.cutImage);
    if (nail) {
        nail->SetSprite(cut);
        nail->SetColor(design.colorSO ? design.colorSO->color : Engine::Color::White());
    }
    if (highlight) highlight->SetSprite(design.nailSO ? Picture(design.nailSO->highlight) : nullptr);

    // The hand can be dressed more than once, so the last design's decoration must go before the
    // switch shows another.
    Show(stencilRect, false);
    Show(accessory, false);
    Show(marbleMask, false);
    Show(paintMask, false);

    // Only shape 1 is tested for below, so -1 for a missing shape takes the placement of the other
    // shapes.
    const int shapeId = design.nailSO ? design.nailSO->id : -1;
    switch (design.option) {
        case NailOption::Stencil:
            Show(nail, true);
            DressStencil(shapeId);
            break;
        case NailOption::Accessory: {
            Show(nail, true);
            // The id names both folder and file: accessory 7 loads "Accessories/7/7".
            const std::string id = std::to_string(sequencer->accessoryData.id);
            if (GameController* game = GameController::Instance(); game && accessory)
                game->LoadImageResources(accessory, "Accessories/" + id + "/" + id);
            Show(accessory, true);
            break;
        }
        case NailOption::Marble:
            // The plain nail gives way to the marble, and the mask takes over its cut picture; a
            // painting keeps the nail shown as well.
            Show(nail, false);
            if (marbleMask) marbleMask->SetSprite(cut);
            DressMarble(shapeId);
            Show(marbleMask, true);
            break;
        case NailOption::Painting:
            if (paintMask) paintMask->SetSprite(cut);
            // The very sprite the painting station drew into, so the player's painting shows.
            if (nailPainting) {
                nailPainting->SetSprite(Engine::SpriteStore::Load("DrawImage/DrawImage"));
                nailPainting->SetColor(Engine::Color::White());
            }
            Show(paintMask, true);
            Show(nail, true);
            break;
        default: Show(nail, true); break;
    }
    // Switched on last, so the part becomes active already dressed.
    gameObject()->SetActive(true);
}

void HandResultPart::DressStencil(int shapeId) {
    const StencilData& stencil = Sequencer()->stencilData;
    // An id of zero or less means no stencil: the holder stays hidden, as SetData left it, and the
    // nails show plain.
    if (stencil.id <= 0) return;
    if (stencilRect) stencilRect->SetAnchoredPosition3D(shapeId == 1 ? STENCIL_POS_SHAPE_1 : STENCIL_POS);
    if (stencilIcon) {
        stencilIcon->SetSprite(Picture("Stencils/" + std::to_string(stencil.id) + "/Stencil"));
        const GameController* game = GameController::Instance();
        // With no game to ask, no stencil counts as special and the chosen colour is used.
        const bool special = game && std::ranges::find(game->lstSpecialStencilsID, stencil.id) !=
                                         game->lstSpecialStencilsID.end();
        // The special stencils carry their own colours.
        if (special)
            stencilIcon->SetColor(Engine::Color::White());
        else
            stencilIcon->SetColor(stencil.colorSO ? stencil.colorSO->color : Engine::Color::White());
    }
    Show(stencilRect, true);
}

void HandResultPart::DressMarble(int shapeId) {
    const MarbleData& marble = Sequencer()->marbleData;
    const auto pattern = DataAssets::LoadMarbleDataSO(marble.id);
    // Only the front layer is filled below, so pictures left on the others by an earlier design
    // would still show.
    for (const auto& layer : marbleLayers)
        if (Engine::SpriteRenderer* r = layer.Get()) r->SetSprite(nullptr);
    // One colour per rim, in the order the station recorded them, in one picture: the station's own
    // when it is still held.
    if (pattern && !marbleLayers.empty())
        if (Engine::SpriteRenderer* layer = marbleLayers.front().Get()) {
            layer->SetSprite(MarbleNails::Compose(marble.id, *pattern, marble.colors));
            layer->SetColor(Engine::Color::White());
        }
    if (marbleLayersTrans) {
        marbleLayersTrans->SetLocalPosition(shapeId == 1 ? MARBLE_POS_SHAPE_1 : MARBLE_POS);
        marbleLayersTrans->SetLocalScale(shapeId == 1 ? MARBLE_SCALE_SHAPE_1 : MARBLE_SCALE);
    }
}

}  // namespace GamePlay
