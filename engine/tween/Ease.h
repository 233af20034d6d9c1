#pragma once

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
    // Stands for the project-wide default at the moment the tween is made.
    Default,
};

// Progress t in 0..1 mapped through the ease; 0 and 1 map to themselves.
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
