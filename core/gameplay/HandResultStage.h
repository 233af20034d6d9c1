#pragma once
#include <memory>

#include "engine/object/Behaviour.h"

namespace Engine {
class Texture;
}

namespace GamePlay {

// What the sequencer asks of the presentation hand once the customer's last station is done: compose
// the finished design and reveal it, with the screen covered. The screen that grades the design reads
// the photograph back from its file, and falls back on LastCapture when that file could not be written
// or read: the gameplay objects (and so this capture) live until the customer is paid.
class HandResultStage : public Engine::Behaviour {
public:
    virtual void Init() = 0;
    // The last photograph of this customer's design, null until it has been taken.
    virtual std::shared_ptr<Engine::Texture> LastCapture() const = 0;
    // Whether that photograph was written and counted; when not, the saved count still names the
    // customer before her, whose file must not stand in for this design.
    virtual bool PhotographSaved() const { return true; }
    // The photograph's files are written away from the frame; this waits for them if they are not yet
    // (rarely: they take a few frames), so that what reads them next finds them counted.
    virtual void FinishPhotograph() {}
};

}  // namespace GamePlay
