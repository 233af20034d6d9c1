/*
 * Decides what a customer asks for and leaves the answer in the game's customerData. ChooseRequest
 * walks a fixed list of rules in which the first match wins, so their order matters. The later
 * rules draw on ScanContent, which sorts shapes and powders by unlock day and notes one new item
 * worth asking for. ChooseRequest reads the odd-or-event flag but does not toggle it; only the two
 * tutorial rules write it, setting it to 1.
 */
#include "core/game/RequestChoice.h"

#include "core/data/Config.h"
#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "engine/base/Random.h"

namespace {

// The list must not be empty. Range leaves out its upper bound, so three ids give an index of 0 to
// 2.
int PickFrom(const std::vector<int>& ids) {
    return ids[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

// On day 5, shapes with dayUnlock 0, 3, 5 and 8 give three unlocked and one locked; if none has
// been used, the candidate is the third. An item with dayUnlock 0 counts as unlocked but is never
// a candidate.
RequestChoice::Candidates RequestChoice::ScanContent(int day, const DataCore::DataBaseManager& db) {
    Candidates found;
    for (int j = 1; j <= CONFIG::AMOUNT_NAIL; ++j) {
        auto shape = GamePlay::DataAssets::LoadNailDataSO(j);
        if (!shape) continue;
        if (shape->dayUnlock > 0 && shape->dayUnlock <= day && db.GetCheckUsedItem(true, j) == 0) {
            found.candidateId = j;  // a later shape replaces an earlier one: the newest wins
            found.candidateIsShape = true;
        }
        (shape->dayUnlock <= day ? found.unlockedShapes : found.lockedShapes).push_back(j);
    }
    for (int i = 1; i <= CONFIG::AMOUNT_NORMAL_POWDER_COLOR; ++i) {
        auto powder = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, i);
        if (!powder) continue;
        // The test for a negative id does two jobs: a new shape shuts out the powders, and the
        // first new powder shuts out later ones.
        if (found.candidateId < 0 && powder->dayUnlock > 0 && powder->dayUnlock <= day &&
            db.GetCheckUsedItem(false, i) == 0) {
            found.candidateId = i;  // the first one found: the lowest powder wins
            found.candidateIsShape = false;
        }
        (powder->dayUnlock <= day ? found.unlockedPowders : found.lockedPowders).push_back(i);
    }
    return found;
}

void RequestChoice::ChooseRequest(GameController& game, DataCore::DataBaseManager& db) {
    ChooseRequest(game, db, ScanContent(db.GetGameDay(), db));
}

// A customer without data counts as not VIP and goes on to the other rules.
void RequestChoice::ChooseRequest(GameController& game, DataCore::DataBaseManager& db, const Candidates& candidates) {
    const bool isVip = game.customerData.so && game.customerData.so->isVip;
    if (isVip) {
        game.SetNoneRequest();
        return;
    }
    if (db.GetTotalCustomer() == 1) {
        RandomRequestItem(game, false, FIRST_CUSTOMER_POWDER);
        return;
    }
    if (DataCore::Tutorial::IsAt(db, DataCore::TutorialStep::Marble)) {
        db.SetOddOrEventRequest(1);
        game.SetMarbleRequest(Engine::Random::Range(1, TUTORIAL_REQUEST_POOL + 1));
        return;
    }
    if (DataCore::Tutorial::IsAt(db, DataCore::TutorialStep::Stencils)) {
        db.SetOddOrEventRequest(1);
        game.SetStencilRequest(Engine::Random::Range(1, TUTORIAL_REQUEST_POOL + 1));
        return;
    }
    if (db.GetOddOrEventRequest() == 0) {
        if (candidates.candidateId > 0)
            RandomRequestItem(game, candidates.candidateIsShape, candidates.candidateId);
        else
            RandomRequestItem(game, candidates.unlockedShapes, candidates.unlockedPowders, false);
        return;
    }
    // Once either locked list is empty, for instance when every shape is unlocked, this ends in no
    // request.
    RandomRequestItem(game, candidates.lockedShapes, candidates.lockedPowders, true);
}

// Both lists are checked before the draw, so one empty list also rules out decorations. Otherwise,
// with advertisements, accessory, marble, shape and powder each come up about a quarter of the
// time; without them, a stencil takes half.
void RequestChoice::RandomRequestItem(GameController& game, const std::vector<int>& lstShapeId,
                                      const std::vector<int>& lstPowderId, bool isWatchAds) {
    if (lstShapeId.empty() || lstPowderId.empty()) {
        game.SetNoneRequest();
        return;
    }
    if (Engine::Random::Value() > 0.5f) {
        if (!isWatchAds) {
            game.SetStencilRequest(Engine::Random::Range(1, CONFIG::AMOUNT_STENCILS + 1));
        } else if (Engine::Random::Value() > 0.5f) {
            game.SetAccessoryRequest(Engine::Random::Range(1, CONFIG::AMOUNT_ACCESSORIES + 1));
        } else {
            game.SetMarbleRequest(Engine::Random::Range(1, CONFIG::AMOUNT_MARBLE + 1));
        }
        return;
    }
    if (Engine::Random::Value() < 0.5f)
        RandomRequestItem(game, true, PickFrom(lstShapeId));
    else
        RandomRequestItem(game, false, PickFrom(lstPowderId));
}

// Replaces type and id together; the id is not checked against the content.
void RequestChoice::RandomRequestItem(GameController& game, bool isShape, int id) {
    using GamePlay::CustomerRequestType;
    game.customerData.request = {isShape ? CustomerRequestType::Shape : CustomerRequestType::Color, id};
}
