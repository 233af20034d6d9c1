#include "engine/fx/SkeletonGraphic.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// Interface graphics are plain components; this gives the figure its per-frame tick, and stops
// with the object like any behaviour.
class SkeletonGraphicClock : public Behaviour {
public:
    Ref<SkeletonGraphic> graphic;

protected:
    void Update() override {
        if (SkeletonGraphic* g = graphic.Get(); g && g->enabled()) g->Advance();
    }
};

}  // namespace

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    SetRaycastTarget(false);  // a figure decorates; it does not swallow taps meant for the screen
    gameObject()->AddComponent<SkeletonGraphicClock>()->graphic = this;
    if (!figure.valid() && !dataPath.empty()) figure.Build(SkeletonData::Load(dataPath));
}

bool SkeletonGraphic::SetSkeletonDataPath(std::string path) {
    dataPath = std::move(path);
    figure.Build(dataPath.empty() ? nullptr : SkeletonData::Load(dataPath));
    return figure.valid();
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    dataPath = data ? data->fileName() : std::string();
    figure.Build(std::move(data));
}

void SkeletonGraphic::Advance() {
    const float dt = (unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * playbackTimeScale;
    if (dt > 0) figure.Advance(dt);
}

void SkeletonGraphic::Draw(const GraphicDrawContext& context) {
    if (!figure.valid()) return;
    const Color tint = FinalColor(context);
    if (tint.a <= 0) return;
    DrawOptions options;
    options.clip = context.clip;
    figure.pose()->Draw(context.toScreen, tint, options);
}

}  // namespace Engine
