/*
 * Answers tutorial questions by comparing the stored index with a step's integer value, keeping no
 * state here.
 */
#include "core/database/Tutorial.h"

namespace DataCore {

bool Tutorial::IsAt(const DataBaseManager& db, TutorialStep step) { return db.GetTutIndex() == static_cast<int>(step); }

bool Tutorial::IsDone(const DataBaseManager& db, TutorialStep step) {
    return db.GetTutIndex() > static_cast<int>(step);
}

bool Tutorial::Advance(DataBaseManager& db, TutorialStep from) {
    // Passing 8 on would ask for index 9, which names no step.
    if (from == TutorialStep::Finished) return false;
    return db.AdvanceTutIndexFrom(static_cast<int>(from));
}

}  // namespace DataCore
