#pragma once
#include "tools/artgen/sound/Synth.h"

// The game's sound effects, each a mono buffer at SAMPLE_RATE. The *Loop ones are played looping by
// the stations and are built without a seam.
namespace Artgen::Sound {

Samples MakeUiTick();     // every button: a short soft pop
Samples MakeCloseUi();    // closing: lower and softer than the tick
Samples MakeUnlock();     // a rising, sparkly arpeggio
Samples MakeWaterDrop();  // the marble dropper: a rising "plip"
Samples MakeStar();       // one lit grading star: a bright chime
Samples MakeResult();     // the finished hand: a short happy jingle
Samples MakePhoto();      // the photograph: a camera shutter
Samples MakeGem();        // an accessory landing on a nail: glassy sparkle
Samples MakeDryNail();    // a dry flake knocked off by the drill: a crisp tick
Samples MakeDoneStep();   // a step of the customer done: two-note ding

Samples MakeFilingLoop();        // a nail file rasping back and forth
Samples MakeDrillLoop();         // the cleaning drill whirring
Samples MakeCoinFlyLoop();       // coins clinking while they fly to the counter
Samples MakePowderPaintLoop();   // a soft brush rubbing powder on
Samples MakeStencilPaintLoop();  // a sponge brush dabbing over the stencil

}  // namespace Artgen::Sound
