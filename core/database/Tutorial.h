#pragma once
#include "core/data/Config.h"
#include "core/database/DataBaseManager.h"

namespace DataCore {

// The steps of the first-play tutorial, valued as the stored index that stands for each. The index
// only grows: each step is left by one action of the player while its guide is shown.
enum class TutorialStep : int {
    // The first customer: fixed shape and colour, no cleaning; left by a choice in the option
    // chooser, which guides her to the accessories.
    TutorialCustomer = 1,
    // Her first rewards: left by a coin prize of the lucky wheel or by claiming a tool unlock (whose
    // screen then offers only its free button).
    FirstRewards = 2,
    // The home screen points at the furniture shop; left by opening it.
    Furniture = 3,
    // The furniture shop points at the free first wall upgrade; left by taking an upgrade priced 0.
    FirstUpgrade = 4,
    // The home screen points at the start hint; left by starting the next customer.
    NextCustomer = 5,
    // That customer asks for a stencil (ids 1..4); left by choosing the stencils in the chooser.
    Stencils = 6,
    // The next asks for a marble pattern (ids 1..4); left by choosing the marble in the chooser.
    Marble = 7,
    // Nothing is guided any more, and the chooser gates three options behind an advertisement.
    Finished = 8,
};

static_assert(static_cast<int>(TutorialStep::Marble) == CONFIG::MAX_TUT_INDEX);
static_assert(static_cast<int>(TutorialStep::Finished) == DataBaseManager::TUT_INDEX_FINISHED);

// The one place that reads and moves the tutorial. The index is read through DataBaseManager, so its
// checks of the stored value hold here too; every question compares it with a named step.
class Tutorial {
public:
    // The player is exactly at `step` (a guide for it is shown, a request for it is made).
    static bool IsAt(const DataBaseManager& db, TutorialStep step);
    // The player has gone past `step`. The tutorial customer's step not done (an index of 1 or
    // less) sends the app start and Play to her.
    static bool IsDone(const DataBaseManager& db, TutorialStep step);
    static bool IsFinished(const DataBaseManager& db) { return IsDone(db, TutorialStep::Marble); }
    // Moves on from `from` to the next step, only while the player is at `from`; whether it moved.
    // Finished has no next step.
    static bool Advance(DataBaseManager& db, TutorialStep from);
};

}  // namespace DataCore
