#pragma once
#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class SkeletonGraphic;
}

namespace GamePlay {

// Drives a skeletal figure drawn in the interface (the customer on the home screen): skins, tracks
// and small delays for sequencing her entrance and exit.
class SkeletonGraphicController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    Engine::Ref<Engine::SkeletonGraphic> characterUI;

    // Skin names are written without spaces, so "Customer 3" finds "Customer3". The slots go back to
    // the setup pose on both sides of the change so nothing of the old skin's attachments lingers.
    // Shows the object.
    void SetSkin(std::string skin_name);
    void PlayAnimationNoLoop(const std::string& animation_name, int layer);
    void PlayAnimationLooped(const std::string& animation_name, int layer);

    // Calls act after `time` seconds of game time; at once (within this call) when time <= 0.
    void StartDelayAction(float time, CallBack act);
    // Calls act after `frame` ends of frame; at once (within this call) when frame <= 0.
    void StartDelayAction(int frame, CallBack act);

    // Back to the bare setup pose with nothing playing; silently nothing without a figure.
    void ResetAnim();

private:
    Engine::Task DelayByTimeCorou(float time, CallBack act);
    Engine::Task DelayByFrameCorou(int frame, CallBack act);
};

}  // namespace GamePlay
