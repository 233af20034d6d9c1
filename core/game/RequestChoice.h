#pragma once
#include <vector>

class GameController;

namespace DataCore {
class DataBaseManager;
}

// How the home screen picks the request of the customer it shows, each time it opens and each time
// a VIP is declined. The request alternates between an ordinary item (the flag at 0) and one the
// choosers offer only behind a rewarded advertisement (the flag at 1); a newly unlocked shape or
// powder is asked for once, before anything else.
class RequestChoice final {
public:
    // What the content offers on a game day.
    struct Candidates {
        // The new item to ask for: the highest unlocked, unused shape, else the lowest unlocked,
        // unused normal powder; -1 when there is none.
        int candidateId = -1;
        bool candidateIsShape = false;
        // Ids in increasing order; unlocked means dayUnlock <= day.
        std::vector<int> unlockedShapes, lockedShapes;
        std::vector<int> unlockedPowders, lockedPowders;
    };

    RequestChoice() = delete;

    // Reads "NailDataSO/1..7" and "ColorDataSO/Powders/Normal/1..13"; a missing or broken asset is
    // left out (the loader logs it).
    static Candidates ScanContent(int day, const DataCore::DataBaseManager& db);

    // Sets customerData.request of `game` by the first matching rule: VIP -> none; the first
    // customer after the tutorial -> powder 2; tutorial 7 -> marble 1..4; tutorial 6 -> stencil
    // 1..4 (both set the flag to 1); flag 0 -> the candidate, else a random unlocked item; flag 1 ->
    // a random locked item.
    static void ChooseRequest(GameController& game, DataCore::DataBaseManager& db);
    static void ChooseRequest(GameController& game, DataCore::DataBaseManager& db, const Candidates& candidates);

    // A random request from the lists: none when either is empty; else a shape or a powder from them
    // half the time, and otherwise a stencil (isWatchAds false) or an accessory or marble pattern.
    static void RandomRequestItem(GameController& game, const std::vector<int>& lstShapeId,
                                  const std::vector<int>& lstPowderId, bool isWatchAds);
    // A shape (isShape) or normal powder request for `id`.
    static void RandomRequestItem(GameController& game, bool isShape, int id);

    static constexpr int TUTORIAL_REQUEST_POOL = 4;  // tutorial steps 6 and 7 ask for 1..4
    static constexpr int FIRST_CUSTOMER_POWDER = 2;
};
