#pragma once
#include "tools/artgen/sound/Synth.h"

namespace Artgen::Sound {

// The parlour's background music: 16 bars at 120 beats a minute (32 s), mono, built around the loop
// so that it repeats without a seam.
Samples MakeBackgroundMusic();

}  // namespace Artgen::Sound
