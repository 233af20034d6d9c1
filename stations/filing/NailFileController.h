#pragma once
#include <memory>

#include "core/data/ShapeData.h"
#include "core/gameplay/NailFileStation.h"
#include "engine/base/Math.h"
#include "engine/task/Task.h"

namespace Engine {
class SpriteRenderer;
}

namespace GamePlay {

struct NailFileDataSO;
class SingleVFXController;

// Filing, after the powder polish: the file strokes over each nail in turn while the player holds a
// finger down, and everything stops while the finger is up. The freeze is the global time scale, so
// the file's tweens, the waits of the filing task, the dust and the progress bar all stop with it.
// When the last nail is done the station opens the option chooser itself.
class NailFileController : public NailFileStation {
public:
    static constexpr Engine::Vec3 FORM_AWAY{-10, -4, 0};
    static constexpr Engine::Vec3 FILE_START{7.3f, 0, 0};
    static constexpr Engine::Vec3 FILE_EXIT{-8, 0, 0};
    static constexpr float FORM_SLIDE_SECONDS = 0.75f;
    static constexpr float MOVE_TO_NAIL_SECONDS = 0.75f;
    static constexpr int STROKES_PER_NAIL = 7;
    static constexpr float STROKE_SECONDS = 0.15f;
    static constexpr float DUST_AFTER_SECONDS = 0.05f;
    static constexpr float FINISH_SECONDS = 0.8f;
    static constexpr float CHOOSER_DELAY_SECONDS = 1.25f;
    static constexpr float DUST_DEPTH = 2;

    Engine::SpriteRenderer* nailResult = nullptr;
    Engine::SpriteRenderer* highlight = nullptr;
    Engine::SpriteRenderer* form = nullptr;
    Engine::SpriteRenderer* file = nullptr;
    SingleVFXController* vfx = nullptr;
    SingleVFXController* glistenVFX = nullptr;
    std::shared_ptr<const NailFileDataSO> myData;
    ShapePartData shapeData;
    bool isFilingNail = false;

    void Init() override;
    StationView View() const override;
    void StartFilingNail();
    Engine::Task FilingNail();
    void OnComplete();
    void DestroyThis() override;

    // The progress bar's fill: 7 strokes of 0.15 s per nail and the 0.75 s moves between nails.
    static float FillSeconds(int nails);
    int NailCount() const;
    // Nails whose strokes are all done (the picture shows exactly these as filed).
    int filedNails() const { return filed; }

protected:
    // Hidden or released mid-filing: the filing task (and the hold it keeps) stops with the station,
    // which gives the clock back; the sound stops here.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish();

    int filed = 0;
};

}  // namespace GamePlay
