#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/gameplay/HandResultStage.h"
#include "engine/base/Math.h"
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
class PhotographWriter;

// The finished design on a presentation hand: composed under the cover, revealed, photographed into
// the collection, then the praise banner and the button to grading. The photograph is taken at the end
// of the frame in which the reveal ends, before the ray of light, the effect and the banner start. Its
// files are encoded and written by a PhotographWriter off the main thread; once they are, the
// photograph is counted and its capture is kept (saveTexture) at the size the grading screen shows
// it, which shows this design from it, or even when the file could not be written.
class HandResultController : public HandResultStage {
public:
    static constexpr float REVEAL_DELAY_SECONDS = 0.35f;
    static constexpr float UNCOVER_SECONDS = 0.25f;
    static constexpr float LIGHTRAY_SECONDS = 0.35f;
    static constexpr int THUMBNAIL_DIVISOR = 5;
    static constexpr int THUMBNAIL_JPG_QUALITY = 85;
    // The grading screen's frame for the photograph, in interface units: the capture is kept at no
    // more pixels than that frame shows.
    static constexpr Engine::Vec2 GRADING_PHOTO_SIZE{385, 685};
    // Taken when the hand is dressed: the presentation waits hidden through the whole gameplay.
    static constexpr const char* LIGHTRAY_PICTURE = "Fx/LightRay";

    Engine::SpriteRenderer* bg = nullptr;
    Engine::SpriteRenderer* hand = nullptr;
    Engine::SpriteRenderer* nailShadow = nullptr;
    std::vector<Engine::Ref<HandResultPart>> parts;
    DoubleVFXController* vfx = nullptr;
    Engine::Transform* lightray = nullptr;
    std::shared_ptr<Engine::Texture> saveTexture;
    // Whether the frame after the photograph waits for its files (so every headless run of a seed
    // counts it in the same frame) or frames go on while they are written (a window). Unset: headless
    // runs wait.
    static inline std::optional<bool> waitForFiles;

    void Init() override;
    std::shared_ptr<Engine::Texture> LastCapture() const override { return saveTexture; }
    bool PhotographSaved() const override { return photographSaved; }
    void FinishPhotograph() override;
    void Show();
    Engine::Task CaptureScreenshotAsTexture(int id);
    // Stores the customer with her photograph `id`, or without one when `id` < 1 (it could not be
    // taken or written): the count only ever names a file that is there.
    void CountPhotograph(int id);
    // The pixel size the capture is kept at: the frame's, fitted into the grading screen's photograph
    // frame on an interface of `interfaceSize` units, never larger than the frame.
    struct PixelSize {
        int width = 0, height = 0;
    };
    static PixelSize ShownSize(int frameWidth, int frameHeight, Engine::Vec2 interfaceSize);
    void DestroyThis();

protected:
    void OnDestroy() override;

private:
    void Reveal();
    void Photograph();
    void AfterPhotograph();

    std::shared_ptr<PhotographWriter> writer;
    int writingId = 0;
    bool photographSaved = false;
};

}  // namespace GamePlay
