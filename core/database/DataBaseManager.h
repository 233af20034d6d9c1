#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/data/FurnitureUpgradeType.h"
#include "shared/singleton/HSingleton.h"

namespace Engine {
class PreferenceStore;
}

namespace DataCore {

// Every value the game remembers between runs is read and written here, on the engine's preference
// store; no other code touches the store for game data. Getters return the stored value or the
// default of a new player; setters write at once. Flags are integers, 1 for yes and 0 for no.
//
// One lives in the game scene and is reached through Instance(). It reads and writes the store it was
// given (the constructor or Init), else, once awake, the default store that start-up opened
// (SetDefaultStore); used with no store at all, every call says so and falls back to the defaults.
class DataBaseManager : public HSingleton<DataBaseManager> {
public:
    // What is stored when a customer's last station ends. When the day ended with her, the counts
    // are already the new day's (today's count 0, gameDay the next day) and a new list is drawn.
    struct ServedCustomer {
        int totalCustomer = 0;
        int currentCustomerToday = 0;
        int gameDay = 0;
        bool dayEnded = false;
        // Her pay before any doubling by an advertisement; handed over by the grading screen.
        int pendingPay = 0;
        // Her photograph's number (the saved-image count), stored with her once it is written; < 0
        // when there is none to store.
        int amountSavedImage = -1;
    };

    static constexpr const char* DEFAULT_LIST_CUSTOMER_ID_TODAY = "1_2_10_3_4_5_6";
    // The stored tutorial index one past the last step: the tutorial is finished.
    static constexpr int TUT_INDEX_FINISHED = 8;
    // Furniture levels run 0..5 (the price tables' last entry).
    static constexpr int MAX_FURNITURE_LEVEL = 5;

    // A stored count plus one, held at the largest integer instead of wrapping round to a negative.
    static int Incremented(int count);

    DataBaseManager() = default;
    // Binds the store and honours its tutorial-finished marker; the instance is registered on Awake.
    explicit DataBaseManager(Engine::PreferenceStore& store);

    // Binds the store, registers as the instance when none is held, and honours the
    // tutorial-finished marker by moving the tutorial index to its end.
    void Init(Engine::PreferenceStore& store);

    // The store a manager created without one binds when it wakes up: start-up opens the player's
    // store (PreferenceStore::OpenSqlite(DataFolder::Path() / "prefs.db")) and sets it here before
    // the game scene is built. The caller keeps ownership; null clears it.
    static void SetDefaultStore(Engine::PreferenceStore* store);
    static Engine::PreferenceStore* DefaultStore();

    // Furniture prices by level (level 0 is what the parlour starts with) and the game day from
    // which tool i + 1 of each family can be unlocked.
    std::array<int, 6> wallCosts{0, 0, 370, 530, 1060, 1700};
    std::array<int, 6> floorCosts{0, 70, 350, 500, 850, 1100};
    std::array<int, 6> interiorCosts{0, 110, 350, 590, 1400, 2000};
    std::array<int, 9> toolDayUnlocks{0, 1, 2, 5, 6, 7, 10, 12, 14};

    int GetMoney() const;
    void SetMoney(int money);
    int GetSoundStatus() const;
    void SetSoundStatus(int status);
    int GetMusicStatus() const;
    void SetMusicStatus(int status);

    // The equipped tool of each kind. A stored id that is out of range or not owned reads as 1, the
    // tool every player owns, with one warning naming the key.
    int GetCurrentFormId() const;
    void SetCurrentFormId(int id);
    int GetCurrentFileId() const;
    void SetCurrentFileId(int id);
    int GetCurrentDrillId() const;
    void SetCurrentDrillId(int id);

    int GetGameDay() const;
    void SetGameDay(int day);
    int GetCurrentCustomerToday() const;
    void SetCurrentCustomerToday(int amount);

    // The customer counts, the day, the customer list and her pay as pending, in one write: a kill
    // on the result or grading screen keeps either none of it or all of it, pay included.
    // False when the store's disk refused the write (the values stay for the session): nothing
    // that reports her as stored may be sent then.
    bool SetServedCustomer(const ServedCustomer& served);
    int GetPendingPay() const;
    // Adds `amount` (the pay, doubled or not) to the money and clears the pending pay, in one write.
    void PayPending(int amount);
    // Adds coins won (a wheel prize) to the money, clamped instead of wrapping.
    void AddMoney(int amount);

    int GetUnlockedForm(int id) const;
    void SetUnlockedForm(int id);
    int GetUnlockedFile(int id) const;
    void SetUnlockedFile(int id);
    int GetUnlockedDrill(int id) const;
    void SetUnlockedDrill(int id);
    // Owned: available from the start (unlock day 0) or unlocked since; false out of range.
    bool IsFormOwned(int id) const;
    bool IsFileOwned(int id) const;
    bool IsDrillOwned(int id) const;

    // Marks that a request for a new shape (isShape) or normal powder was accepted.
    int GetCheckUsedItem(bool isShape, int id) const;
    void SetCheckUsedItem(bool isShape, int id);

    // Today's customer ids joined by "_", the first being the current customer. A list that does
    // not start with an id (damaged, or used up) is drawn again for the day, with a warning naming
    // the key.
    int GetCustomerIDToday() const;
    void PopListCustomerIDToday();
    void SetListCustomerIDToday(std::span<const int> ids);
    void ResetListCustomerIDToday(int day);

    // What a furniture upgrade came to. `paid` is the coins taken (0 for a free level or one given
    // for an advertisement); money and level are the stored values after it.
    struct FurnitureUpgrade {
        bool done = false;
        int level = 0;
        int money = 0;
        int paid = 0;
    };
    // How the next level of a track is taken: for its coin price, or given for a watched
    // advertisement (only when the player cannot afford it).
    enum class FurniturePayment { Coins, Advertisement };

    // The highest level of every track.
    int MaxFurnitureLevel() const { return static_cast<int>(wallCosts.size()) - 1; }
    // The price table of a track.
    const std::array<int, 6>& FurnitureCosts(CoreUI::FurnitureUpgradeType type) const;
    // The stored level of a track.
    int GetFurnitureLevel(CoreUI::FurnitureUpgradeType type) const;
    // The price of the level after `level`; -1 when `level` is the highest (or past it), and the
    // first price for a level below 0.
    int NextFurnitureCost(CoreUI::FurnitureUpgradeType type, int level) const;
    // Raises the track from `fromLevel` by one and takes its price from the money, both in one
    // write, so a game killed at any moment keeps the coins or the level, never neither. The level
    // and the money are read again here: nothing is written unless the track still stands at
    // `fromLevel` (a second tap on a button drawn for that level charges nothing), the level is below
    // the highest, and the money covers the price — or, paid by advertisement, does not.
    FurnitureUpgrade UpgradeFurniture(CoreUI::FurnitureUpgradeType type, int fromLevel, FurniturePayment payment);

    int GetFurnitureWallId() const;
    void SetFurnitureWallId(int id);
    int GetFurnitureFloorId() const;
    void SetFurnitureFloorId(int id);
    int GetFurnitureInteriorId() const;
    void SetFurnitureInteriorId(int id);

    int GetAmountSavedImage() const;
    void SetAmountSavedImage(int amount);
    int GetTutCompleted() const;
    void SetTutCompleted();
    int GetTotalCustomer() const;
    void SetTotalCustomer(int total);
    int GetRateViewStatus() const;
    void SetRateViewStatus(int status);
    int GetFirstAppOpen() const;
    void SetFirstAppOpen();

    // Tutorial step 1..7, TUT_INDEX_FINISHED once done.
    int GetTutIndex() const;
    void SetTutIndex(int index);
    // A guided step moves the tutorial on only from its own step: when the index is `index`,
    // it becomes index + 1 and true is returned; otherwise nothing changes.
    bool AdvanceTutIndexFrom(int index);

    // 1: the next customer who is not VIP gets an advertisement-gated request.
    int GetOddOrEventRequest() const;
    void SetOddOrEventRequest(int value);

protected:
    // Registers as the instance first, then binds the default store unless one was given.
    void Awake() override;

private:
    // Binding a store is the moment its tutorial-finished marker is honoured.
    void BindStore(Engine::PreferenceStore& preferenceStore);
    // Pays what a customer was still owed when the game last ended.
    void SettlePendingPay();
    std::string PoppedListCustomerIDToday() const;
    static std::string JoinIds(std::span<const int> ids);
    static std::vector<int> DrawListCustomerID(int day);
    static int AddCoins(int money, int amount);
    bool HasStore(const std::string& key) const;
    // Every stored integer is read through ReadChecked: outside min..max it reads (and is stored
    // again) as the default, with one warning naming the key and the value it held.
    int ReadChecked(const std::string& key, int defaultValue, int min, int max) const;
    int ReadFlag(const std::string& key, int defaultValue) const;
    int ReadCount(const std::string& key) const;
    // Read with no range of its own; a text where a number belongs still reads as the default.
    int ReadInt(const std::string& key, int defaultValue) const;
    bool IsToolOwned(const char* unlockedPrefix, int id, int total) const;
    int ReadEquippedTool(const char* key, const char* unlockedPrefix, int total) const;
    void WriteInt(const std::string& key, int value);

    Engine::PreferenceStore* store = nullptr;
};

}  // namespace DataCore
