/*
 * Turns scratching on two masks into progress of the polish step. Enabling attaches one shared
 * listener to both masks, and each event recomputes the joint percentage, which either moves the
 * screen's bar or completes the step. Destruction detaches the listeners by the ids kept from
 * subscribing. The tuning setters pass their value to both masks alike, so the two stay in step.
 */
#include "stations/polish/NailPolishUI.h"

#include "core/gameplay/NailPolishSequencer.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/time/Time.h"
#include "stations/polish/NailParts.h"
#include "stations/polish/NailPolishController.h"
#include "stations/polish/PolishScreenHooks.h"

namespace GamePlay {

void NailPolishUI::OnEnable() {
    // A repeated enable must not subscribe again: the new ids would overwrite the old ones, and
    // OnDestroy could no longer remove the first listeners.
    if (subscribed) return;
    subscribed = true;
    Engine::Time::SetTargetFrameRate(60);
    // The masks may hold the listener longer than this object lives, so it captures a Ref and
    // drops the event once Get returns null.
    Engine::Ref<NailPolishUI> self = this;
    auto listener = [self](float progress) {
        if (NailPolishUI* ui = self.Get()) ui->OnEraseProgress(progress);
    };
    if (Engine::ScratchRevealMask* a = CardManagerA.Get()) listenerA = a->AddProgressListener(listener);
    if (Engine::ScratchRevealMask* b = CardManagerB.Get()) listenerB = b->AddProgressListener(listener);
}

void NailPolishUI::OnDestroy() {
    if (Engine::ScratchRevealMask* a = CardManagerA.Get()) a->RemoveProgressListener(listenerA);
    if (Engine::ScratchRevealMask* b = CardManagerB.Get()) b->RemoveProgressListener(listenerB);
}

void NailPolishUI::OnEraseProgress(float) {
    const Engine::ScratchRevealMask* a = CardManagerA.Get();
    const Engine::ScratchRevealMask* b = CardManagerB.Get();
    // Once both masks stop scratching the polish is over: the fill that finishes them reports
    // progress too, and must not mark the step done a second time.
    if ((!a || !a->scratchEnabled()) && (!b || !b->scratchEnabled())) return;
    // A missing mask counts as zero progress instead of stopping the report.
    const int percent = NailParts::RubbedPercent(a ? a->progress() : 0.0f, b ? b->progress() : 0.0f);
    const PolishScreenHooks& screen = PolishScreenHooks::Current();
    if (percent >= COMPLETE_PERCENT) {
        if (NailPolishSequencer* sequencer = NailPolishSequencer::Current())
            sequencer->OnCompleteNailPolish();
        else if (NailPolishController* station = controller.Get())
            station->OnComplete();  // a station on its own, with no sequencer around it
        PolishScreenHooks::Run(screen.onStepComplete);
        if (screen.setProgress && PolishScreenHooks::ScreenPresent()) screen.setProgress(1.0f, true);
        return;
    }
    // Below the threshold the whole percent becomes a fraction, so 45 is sent as 0.45. The highest
    // value sent from here is 0.89; at 90 the bar jumps straight to 1.
    if (screen.setProgress && PolishScreenHooks::ScreenPresent()) screen.setProgress(percent / 100.0f, false);
}

void NailPolishUI::OnDropdown(int id) {
    if (Engine::ScratchRevealMask* a = CardManagerA.Get()) a->SetScratchMode(id);
    if (Engine::ScratchRevealMask* b = CardManagerB.Get()) b->SetScratchMode(id);
}

void NailPolishUI::OnSlider(float val) {
    if (Engine::ScratchRevealMask* a = CardManagerA.Get()) a->SetBrushScale({val, val});
    if (Engine::ScratchRevealMask* b = CardManagerB.Get()) b->SetBrushScale({val, val});
}

}  // namespace GamePlay
