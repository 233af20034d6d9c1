#pragma once
#include <memory>
#include <vector>

#include "core/gameplay/HandResultStage.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class Image;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace Engine

namespace GamePlay {

class DoubleVFXController;
class HandResultPart;

// The finished design on a presentation hand: composed under the cover, revealed, photographed into
// the collection, then the praise banner and the button to grading. The photograph is taken at the end
// of the frame in which the reveal ends, before the ray of light, the effect and the banner start, and
// it is kept (saveTexture) after saving, so the grading screen can show this design even when the file
// could not be written.
class HandResultController : public HandResultStage {
public:
    static constexpr float REVEAL_DELAY_SECONDS = 0.35f;
    static constexpr float UNCOVER_SECONDS = 0.25f;
    static constexpr float LIGHTRAY_SECONDS = 0.35f;
    static constexpr int THUMBNAIL_DIVISOR = 5;
    static constexpr int THUMBNAIL_JPG_QUALITY = 85;
    // Taken when the hand is dressed: the presentation waits hidden through the whole gameplay.
    static constexpr const char* LIGHTRAY_PICTURE = "Fx/LightRay";

    Engine::SpriteRenderer* bg = nullptr;
    Engine::SpriteRenderer* hand = nullptr;
    Engine::SpriteRenderer* nailShadow = nullptr;
    std::vector<Engine::Ref<HandResultPart>> parts;
    DoubleVFXController* vfx = nullptr;
    Engine::Transform* lightray = nullptr;
    std::shared_ptr<Engine::Texture> saveTexture;
    std::shared_ptr<Engine::Texture> thumbnailTexture;

    void Init() override;
    std::shared_ptr<Engine::Texture> LastCapture() const override { return saveTexture; }
    bool PhotographSaved() const override { return photographSaved; }
    void Show();
    Engine::Task CaptureScreenshotAsTexture(int id);
    // Stores the customer with her photograph `id`, or without one when `id` < 1 (it could not be
    // taken or written): the count only ever names a file that is there.
    void CountPhotograph(int id);
    static std::shared_ptr<Engine::Texture> Resize(const Engine::Texture& texture, int targetX, int targetY);
    void DestroyThis();

private:
    void Reveal();
    void Photograph();
    void AfterPhotograph();

    bool photographSaved = false;
};

}  // namespace GamePlay
