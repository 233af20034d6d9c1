/*
 * Works out where the picture of a request is kept and puts it into an image. Of maps the request
 * to a store and a path without loading a picture, and Load picks the loader that fits the store.
 * Streaming assets and resources go through GameController, while sprites are fetched and set
 * directly.
 */
#include "screens/hud/RequestIcon.h"

#include <utility>

#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/game/GameController.h"
#include "engine/app/SpriteStore.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

RequestIcon RequestIcon::Of(const GamePlay::CustomerRequestData& request) {
    using GamePlay::CustomerRequestType;
    if (!GamePlay::AsksForParticularItem(request)) return {};
    const std::string id = std::to_string(request.id);
    switch (request.type) {
        // The id becomes part of the path: colour 3 gives "ColorIcons/Powders/Normal/3/Icon.png".
        // Accessory paths carry no file extension, unlike the streaming assets.
        case CustomerRequestType::Shape: return {Store::StreamingAssets, "ShapeRequestIcons/" + id + ".png"};
        case CustomerRequestType::Color: return {Store::StreamingAssets, "ColorIcons/Powders/Normal/" + id + "/Icon.png"};
        case CustomerRequestType::Stencil: return {Store::StreamingAssets, "Stencils/" + id + "/Icon.png"};
        case CustomerRequestType::Accessory: return {Store::Resources, "Accessories/" + id + "/Icon"};
        case CustomerRequestType::Marble:
            // A marble's path comes from its data asset and cannot be built from the id.
            if (const auto marble = GamePlay::DataAssets::LoadMarbleDataSO(request.id))
                return {Store::Sprites, marble->icon};
            return {};
        case CustomerRequestType::None: break;
    }
    return {};
}

bool RequestIcon::Load(const GamePlay::CustomerRequestData& request, Engine::UIImage* target,
                       std::function<void()> shown) {
    const RequestIcon icon = Of(request);
    GameController* game = GameController::Instance();
    if (!target || icon.store == Store::None) return false;
    switch (icon.store) {
        case Store::StreamingAssets:
            // Only these two stores need the controller, so the check sits here and sprites load
            // without one. True means that the load was handed over.
            if (!game) return false;
            game->LoadImageStreamingAssets(target, icon.path, std::move(shown));
            return true;
        case Store::Resources:
            if (!game) return false;
            game->LoadImageResources(target, icon.path, std::move(shown));
            return true;
        case Store::Sprites: {
            auto sprite = Engine::SpriteStore::Load(icon.path);
            // Checked before the target is touched, so a failed load leaves its old picture in
            // place.
            if (!sprite) return false;
            target->SetSprite(std::move(sprite));
            if (shown) shown();
            return true;
        }
        case Store::None: break;
    }
    return false;
}

}  // namespace CoreUI
