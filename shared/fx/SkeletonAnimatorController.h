#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class SkeletonAnimation;
}

namespace GamePlay {

// The powder and stencil brushes: a world figure whose animator switches between "Paint" and "Stop",
// and whose skins carry the colour ids ("Normal_" + id, "Glow_" + id). Skin changes never fail
// loudly: a brush without the skin, or without its figure, simply keeps what it shows.
class SkeletonAnimatorController : public Engine::Behaviour {
public:
    // The figure whose state machine the brush drives; usually the same component as skeletonAnim.
    Engine::Ref<Engine::SkeletonAnimation> myAnim;
    Engine::Ref<Engine::SkeletonAnimation> skeletonAnim;

    // Only while the brush is active.
    void PaintAnim();
    void StopAnim();

    // A brush whose figure is not built yet gets the skin as soon as it is, if the brush is active
    // now; an inactive brush ignores the call.
    void SetNormalColorSkin(int id);
    void SetGlowColorSkin(int id);
    void SetDefaultStencilBrushSkin();

private:
    void PlayState(const char* state);
    // Sets the skin on the built figure; false when there is none yet.
    bool TrySetSkin(const std::string& skin);
    Engine::Task SetNormalColorSkinCorou(std::string skin);
};

}  // namespace GamePlay
