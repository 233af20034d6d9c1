/*
 * Keeps the player's progress in a key-value preference store and repairs values the game could
 * not have written as it reads them. Nothing is cached here: getters go to the bound store through
 * ReadChecked and its narrower wrappers, while plain setters write unchecked, so a bad value is
 * caught on its next read. A store has to be bound first, by constructor, Init or Awake, and
 * binding also settles the tutorial step and any unpaid earnings. Changes that belong together,
 * such as a served customer, a payout or a furniture purchase, are gathered into one SetMany call
 * instead of separate writes.
 */
#include "core/database/DataBaseManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "core/data/Config.h"
#include "core/data/CustomersPerDay.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/PreferenceStore.h"

namespace DataCore {
namespace {

// Returns a reference to the pointer itself, so SetDefaultStore can assign through it. The
// function-local static starts as null on first use, whatever order other globals are initialised
// in.
Engine::PreferenceStore*& DefaultStoreSlot() {
    static Engine::PreferenceStore* defaultStore = nullptr;
    return defaultStore;
}

std::string PerId(const char* prefix, int id) { return prefix + std::to_string(id); }

// Picks a position uniformly among the pool's entries, takes that id out and returns it.
int DrawFrom(std::vector<int>& pool) {
    // Range leaves out its upper bound, so size() is the right limit here and the pool must not be
    // empty. Since the id is erased afterwards, repeated draws from one pool give no duplicates.
    const int position = Engine::Random::Range(0, static_cast<int>(pool.size()));
    const int id = pool[static_cast<std::size_t>(position)];
    pool.erase(pool.begin() + position);
    return id;
}

}  // namespace

DataBaseManager::DataBaseManager(Engine::PreferenceStore& preferenceStore) { BindStore(preferenceStore); }

void DataBaseManager::Init(Engine::PreferenceStore& preferenceStore) {
    // The instance is registered before binding, because binding already reads and may write the
    // store.
    RegisterInstance();
    BindStore(preferenceStore);
}

void DataBaseManager::Awake() {
    HSingleton::Awake();
    // A store bound earlier by the constructor or Init wins; the default only fills the gap.
    // Setting a default after this point does not rebind an instance that is already awake.
    if (!store && DefaultStoreSlot()) BindStore(*DefaultStoreSlot());
}

// Only the pointer is kept, with no ownership taken, so the store must outlive its use here. Null
// means that Awake binds nothing.
void DataBaseManager::SetDefaultStore(Engine::PreferenceStore* preferenceStore) {
    DefaultStoreSlot() = preferenceStore;
}
Engine::PreferenceStore* DataBaseManager::DefaultStore() { return DefaultStoreSlot(); }

void DataBaseManager::BindStore(Engine::PreferenceStore& preferenceStore) {
    // Binding the same store again does nothing, so the steps below run once per change of store.
    if (store == &preferenceStore) return;
    // Has to come before the two steps below: both go through the member pointer, and
    // SettlePendingPay uses it without a null check.
    store = &preferenceStore;
    // The completed flag outranks the stored step: a player who has it is moved to the finished
    // step at each new binding, even if the saved index says otherwise.
    if (GetTutCompleted() != 0) SetTutIndex(TUT_INDEX_FINISHED);
    SettlePendingPay();
}

bool DataBaseManager::HasStore(const std::string& key) const {
    // Logs an error on each use without a store, so callers can simply return their default or
    // skip the write.
    if (!store) Engine::Log::Error("DataBaseManager used '" + key + "' before Init: nothing is read or written");
    return store != nullptr;
}

// A value the game never writes (hand-edited, left by an older build, a damaged file) is played as
// a new player's: the key reads as the default, the default is stored in its place, and one warning
// names the key and what it held. A text where a number belongs counts the same way.
int DataBaseManager::ReadChecked(const std::string& key, int defaultValue, int min, int max) const {
    // A missing key is normal for a new player, so it gives the default without a warning and
    // without storing anything.
    if (!HasStore(key) || !store->HasKey(key)) return defaultValue;
    const int value = store->GetInt(key, defaultValue);
    // GetInt falls back to the default it is given when the key holds a text, so a result equal to
    // the default is ambiguous. Asking again with another default settles it: with default 0, a
    // stored 0 gives 0 both times, while a text gives 0 and then 1.
    const bool isNumber = value != defaultValue || store->GetInt(key, defaultValue + 1) == value;
    if (isNumber && value >= min && value <= max) return value;
    const std::string held = isNumber ? std::to_string(value) : "the text \"" + store->GetString(key) + "\"";
    Engine::Log::Warning("DataBaseManager: key '" + key + "' holds " + held + ", outside " + std::to_string(min) +
                         ".." + std::to_string(max) + "; it reads and is stored as " + std::to_string(defaultValue));
    // Writing from a const method works because only the pointer is const here, not the store.
    // Storing the default also means the next read finds a valid value and does not warn again.
    store->SetInt(key, defaultValue);
    return defaultValue;
}

// Flags are handed back as stored (callers compare them with 1 or 0); only a text is no flag.
int DataBaseManager::ReadFlag(const std::string& key, int defaultValue) const { return ReadInt(key, defaultValue); }

int DataBaseManager::ReadCount(const std::string& key) const {
    // Zero is both the default and the lowest count allowed, so a negative number is replaced by
    // 0.
    return ReadChecked(key, 0, 0, std::numeric_limits<int>::max());
}

// Stops at the largest int instead of overflowing, which would be undefined for a signed value.
int DataBaseManager::Incremented(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

int DataBaseManager::ReadInt(const std::string& key, int defaultValue) const {
    // The range covers each possible int, so only a text can fail the check.
    return ReadChecked(key, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void DataBaseManager::WriteInt(const std::string& key, int value) {
    // No range is checked on the way in; a value outside the key's range is stored as given and
    // replaced when it is next read.
    if (HasStore(key)) store->SetInt(key, value);
}

int DataBaseManager::GetMoney() const { return ReadCount(CONFIG::KEY_MONEY); }
void DataBaseManager::SetMoney(int money) { WriteInt(CONFIG::KEY_MONEY, money); }
int DataBaseManager::GetSoundStatus() const { return ReadFlag(CONFIG::KEY_SOUND, 1); }
void DataBaseManager::SetSoundStatus(int status) { WriteInt(CONFIG::KEY_SOUND, status); }
int DataBaseManager::GetMusicStatus() const { return ReadFlag(CONFIG::KEY_MUSIC, 1); }
void DataBaseManager::SetMusicStatus(int status) { WriteInt(CONFIG::KEY_MUSIC, status); }

bool DataBaseManager::IsToolOwned(const char* unlockedPrefix, int id, int total) const {
    // Ids start at 1 and the unlock table at 0, hence id - 1 below. The id must fit both the
    // catalogue total and the table, or the lookup would run past the table's end.
    if (id < 1 || id > total || id > static_cast<int>(toolDayUnlocks.size())) return false;
    // A tool with unlock day 0 or less is owned from the start and needs no stored flag. For the
    // others the flag must be exactly 1; another number does not count as owned.
    return toolDayUnlocks[static_cast<std::size_t>(id - 1)] <= 0 || ReadInt(PerId(unlockedPrefix, id), 0) == 1;
}

// A stored id past the catalogue, or of a tool never unlocked, would leave its station without a
// tool to show; every player owns tool 1.
int DataBaseManager::ReadEquippedTool(const char* key, const char* unlockedPrefix, int total) const {
    // A player who has never chosen a tool has no key yet and gets tool 1.
    const int id = ReadInt(key, 1);
    if (IsToolOwned(unlockedPrefix, id, total)) return id;
    // Stored as tool 1, as every other bad value is stored as its default: one warning, not one a read.
    Engine::Log::Warning(std::string("DataBaseManager: key '") + key + "' holds " + std::to_string(id) +
                         ", which is not an owned tool; tool 1 is used and stored");
    store->SetInt(key, 1);
    return 1;
}

bool DataBaseManager::IsFormOwned(int id) const {
    return IsToolOwned(CONFIG::KEY_CHECK_UNLOCKED_FORM_ID, id, CONFIG::AMOUNT_FORM);
}
bool DataBaseManager::IsFileOwned(int id) const {
    return IsToolOwned(CONFIG::KEY_CHECK_UNLOCKED_FILE_ID, id, CONFIG::AMOUNT_FILE);
}
bool DataBaseManager::IsDrillOwned(int id) const {
    return IsToolOwned(CONFIG::KEY_CHECK_UNLOCKED_DRILL_ID, id, CONFIG::AMOUNT_DRILL);
}

int DataBaseManager::GetCurrentFormId() const {
    return ReadEquippedTool(CONFIG::KEY_CURRENT_FORM_ID, CONFIG::KEY_CHECK_UNLOCKED_FORM_ID, CONFIG::AMOUNT_FORM);
}
void DataBaseManager::SetCurrentFormId(int id) { WriteInt(CONFIG::KEY_CURRENT_FORM_ID, id); }
int DataBaseManager::GetCurrentFileId() const {
    return ReadEquippedTool(CONFIG::KEY_CURRENT_FILE_ID, CONFIG::KEY_CHECK_UNLOCKED_FILE_ID, CONFIG::AMOUNT_FILE);
}
void DataBaseManager::SetCurrentFileId(int id) { WriteInt(CONFIG::KEY_CURRENT_FILE_ID, id); }
int DataBaseManager::GetCurrentDrillId() const {
    return ReadEquippedTool(CONFIG::KEY_CURRENT_DRILL_ID, CONFIG::KEY_CHECK_UNLOCKED_DRILL_ID, CONFIG::AMOUNT_DRILL);
}
void DataBaseManager::SetCurrentDrillId(int id) { WriteInt(CONFIG::KEY_CURRENT_DRILL_ID, id); }

int DataBaseManager::GetGameDay() const { return ReadCount(CONFIG::KEY_GAME_DAY); }
void DataBaseManager::SetGameDay(int day) { WriteInt(CONFIG::KEY_GAME_DAY, day); }
// Served today is always below the day's count: at the count the day would have ended.
int DataBaseManager::GetCurrentCustomerToday() const {
    // The upper limit depends on the stored day, which is read and checked first. If that day has
    // 3 customers, 0 to 2 are kept, while a stored 3 is put back to 0.
    return ReadChecked(CONFIG::KEY_CURRENT_CUSTOMER_TODAY, 0, 0, GamePlay::GetAmountCustomerByDay(GetGameDay()) - 1);
}
void DataBaseManager::SetCurrentCustomerToday(int amount) { WriteInt(CONFIG::KEY_CURRENT_CUSTOMER_TODAY, amount); }

int DataBaseManager::GetUnlockedForm(int id) const { return ReadFlag(PerId(CONFIG::KEY_CHECK_UNLOCKED_FORM_ID, id), 0); }
void DataBaseManager::SetUnlockedForm(int id) { WriteInt(PerId(CONFIG::KEY_CHECK_UNLOCKED_FORM_ID, id), 1); }
int DataBaseManager::GetUnlockedFile(int id) const { return ReadFlag(PerId(CONFIG::KEY_CHECK_UNLOCKED_FILE_ID, id), 0); }
void DataBaseManager::SetUnlockedFile(int id) { WriteInt(PerId(CONFIG::KEY_CHECK_UNLOCKED_FILE_ID, id), 1); }
int DataBaseManager::GetUnlockedDrill(int id) const {
    return ReadFlag(PerId(CONFIG::KEY_CHECK_UNLOCKED_DRILL_ID, id), 0);
}
void DataBaseManager::SetUnlockedDrill(int id) { WriteInt(PerId(CONFIG::KEY_CHECK_UNLOCKED_DRILL_ID, id), 1); }

int DataBaseManager::GetCheckUsedItem(bool isShape, int id) const {
    // Shapes and powders have separate key prefixes, so using shape 3 does not mark powder 3 as
    // used.
    return ReadFlag(PerId(isShape ? CONFIG::KEY_USED_SHAPE : CONFIG::KEY_USED_POWDER, id), 0);
}
void DataBaseManager::SetCheckUsedItem(bool isShape, int id) {
    WriteInt(PerId(isShape ? CONFIG::KEY_USED_SHAPE : CONFIG::KEY_USED_POWDER, id), 1);
}

int DataBaseManager::GetCustomerIDToday() const {
    // Without a store there is no list to read or repair, so -1 stands for no customer.
    if (!HasStore(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY)) return -1;
    const std::string list = store->GetString(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY, DEFAULT_LIST_CUSTOMER_ID_TODAY);
    // Without a separator, find gives npos and substr takes the whole text, so a list of one id
    // works too. "7_2_11" gives "7".
    const std::string first = list.substr(0, list.find('_'));
    int id = 0;
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), id);
    // from_chars stops at the first character that is no digit, so the end pointer is compared as
    // well: "7x" parses as 7 but is refused. An empty list, as left after the last id is popped,
    // also ends up here and gets a fresh draw.
    if (first.empty() || ec != std::errc() || end != first.data() + first.size()) {
        // Recovered from, not lost: the day and its served customers stay, only the list is new.
        const std::vector<int> ids = DrawListCustomerID(GetGameDay());
        Engine::Log::Warning(std::string("DataBaseManager: key '") + CONFIG::KEY_LIST_CUSTOMER_ID_TODAY +
                             "' holds \"" + list + "\", which does not start with a customer id; a new list \"" +
                             JoinIds(ids) + "\" is drawn for the day");
        // The new list is stored before its first id is returned, so the next read, and a later
        // pop, work on the same list rather than on another random draw.
        store->SetString(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY, JoinIds(ids));
        return ids.front();
    }
    return id;
}

void DataBaseManager::PopListCustomerIDToday() {
    if (!HasStore(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY)) return;
    // Removes the customer that GetCustomerIDToday returns, so read the id before popping.
    store->SetString(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY, PoppedListCustomerIDToday());
}

// Works out the shortened list without storing it, which lets SetServedCustomer put it into its
// own batch. It uses the store directly, so callers check HasStore first.
std::string DataBaseManager::PoppedListCustomerIDToday() const {
    const std::string list = store->GetString(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY, DEFAULT_LIST_CUSTOMER_ID_TODAY);
    const std::size_t separator = list.find('_');
    // "7_2_11" becomes "2_11", and a single "7" becomes an empty text.
    return separator == std::string::npos ? "" : list.substr(separator + 1);
}

void DataBaseManager::SetListCustomerIDToday(std::span<const int> ids) {
    if (!HasStore(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY)) return;
    store->SetString(CONFIG::KEY_LIST_CUSTOMER_ID_TODAY, JoinIds(ids));
}

// Writes the format the readers above split: {3, 11, 7} becomes "3_11_7", with no separator at
// either end. No ids give an empty text.
std::string DataBaseManager::JoinIds(std::span<const int> ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += '_';
        text += std::to_string(ids[i]);
    }
    return text;
}

void DataBaseManager::ResetListCustomerIDToday(int day) {
    // The count follows the day passed in, not the stored one, so a list can be drawn for a day
    // that has not been saved yet.
    const std::vector<int> ids = DrawListCustomerID(day);
    SetListCustomerIDToday(ids);
}

// The day's customers plus four spares, so that declined VIPs (at most two a day) can be replaced.
// The first customer is always a regular one, and on five-customer days the specials (10..12) never
// stand side by side.
std::vector<int> DataBaseManager::DrawListCustomerID(int day) {
    const int count = GamePlay::GetAmountCustomerByDay(day);
    // Regular customers and spares share this pool of nine, so no id appears twice in a list. A
    // five-customer day with one special takes 4 + 4 = 8 of them; a larger count has to keep this
    // total within nine.
    std::vector<int> regular{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(count) + 4);

    // With the upper bound left out, Range(1, 3) gives 1 or 2 specials on the longer days; shorter
    // days have exactly one.
    const int specials = count < 5 ? 1 : Engine::Random::Range(1, 3);
    if (specials == 1) {
        // Starts at 1, which keeps the special out of the first place.
        const int position = Engine::Random::Range(1, count);
        for (int i = 0; i < count; ++i)
            ids.push_back(i == position ? Engine::Random::Range(10, 13) : DrawFrom(regular));
    } else {
        // These are all the pairs from positions 1 to 4 that are at least two apart. They assume a
        // day of five customers, whose last position is 4.
        static constexpr int SPECIAL_POSITIONS[3][2] = {{1, 3}, {1, 4}, {2, 4}};
        const int* positions = SPECIAL_POSITIONS[Engine::Random::Range(0, 3)];
        // Drawing from a pool keeps the day's two specials different from each other.
        std::vector<int> special{10, 11, 12};
        for (int i = 0; i < count; ++i)
            ids.push_back(i == positions[0] || i == positions[1] ? DrawFrom(special) : DrawFrom(regular));
    }
    // The spares go at the end, so they are reached only when earlier entries are popped without
    // filling the day's count. They are regular customers, so a replacement is never another
    // special.
    for (int i = 0; i < 4; ++i) ids.push_back(DrawFrom(regular));
    return ids;
}

bool DataBaseManager::SetServedCustomer(const ServedCustomer& served) {
    if (!HasStore(CONFIG::KEY_PENDING_PAY)) return false;
    // When the day has ended, the rest of the old list is dropped and a full one is drawn for
    // served.gameDay, the same day that is written below. Otherwise only the customer just served
    // is removed.
    const std::string list =
        served.dayEnded ? JoinIds(DrawListCustomerID(served.gameDay)) : PoppedListCustomerIDToday();
    // Progress, list and owed pay go out together, so the customer count does not move on without
    // the pay that belongs to it. The pay is raised to at least 0, since a negative one would be
    // rejected when read back.
    std::vector<Engine::PreferenceStore::Write> writes{
        {CONFIG::KEY_TOTAL_CUSTOMER, served.totalCustomer},
        {CONFIG::KEY_CURRENT_CUSTOMER_TODAY, served.currentCustomerToday},
        {CONFIG::KEY_LIST_CUSTOMER_ID_TODAY, list},
        {CONFIG::KEY_PENDING_PAY, std::max(0, served.pendingPay)},
    };
    if (served.dayEnded) writes.push_back({CONFIG::KEY_GAME_DAY, served.gameDay});
    // A negative amount means the saved-image count is to be left as it is.
    if (served.amountSavedImage >= 0) writes.push_back({CONFIG::KEY_AMOUNT_SAVED_IMAGE, served.amountSavedImage});
    return store->SetMany(writes);
}

int DataBaseManager::GetPendingPay() const { return ReadCount(CONFIG::KEY_PENDING_PAY); }

// Adds the caller's amount, not the stored one, and clears the pending pay whatever the amount
// was. Once that key is 0, the next binding has nothing left to settle.
void DataBaseManager::PayPending(int amount) {
    if (!HasStore(CONFIG::KEY_PENDING_PAY)) return;
    const Engine::PreferenceStore::Write writes[] = {
        {CONFIG::KEY_MONEY, AddCoins(GetMoney(), amount)},
        {CONFIG::KEY_PENDING_PAY, 0},
    };
    store->SetMany(writes);
}

// A pay that was never handed over (the game was left on the result or grading screen) is the
// player's: it reaches the money the next time the store is bound, once, since it is cleared in the
// same write.
void DataBaseManager::SettlePendingPay() {
    if (!store->HasKey(CONFIG::KEY_PENDING_PAY)) return;
    // A negative or unreadable pay is no pay: ReadCount warns, clears it and the money is kept.
    const int pending = ReadCount(CONFIG::KEY_PENDING_PAY);
    // With nothing owed, no write is made.
    if (pending > 0) PayPending(pending);
}

// Money never wraps round to a debt, however much a broken store or a long game adds up.
void DataBaseManager::AddMoney(int amount) { SetMoney(AddCoins(GetMoney(), amount)); }

int DataBaseManager::AddCoins(int money, int amount) {
    // Widened before adding, because two ints can overflow an int sum. Money 50 with amount -80
    // gives -30 and is clamped to 0; the largest int plus 1 stays at the largest int.
    const long long sum = static_cast<long long>(money) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

namespace {
// Interior leaves the switch and shares the final return, which also covers a value outside the
// enum. FurnitureCosts chooses in the same way, so a track's key and its prices stay matched;
// change both together.
const char* FurnitureKey(CoreUI::FurnitureUpgradeType type) {
    switch (type) {
        case CoreUI::FurnitureUpgradeType::Wall: return CONFIG::KEY_FURNITURE_WALL_ID;
        case CoreUI::FurnitureUpgradeType::Floor: return CONFIG::KEY_FURNITURE_FLOOR_ID;
        case CoreUI::FurnitureUpgradeType::Interior: break;
    }
    return CONFIG::KEY_FURNITURE_INTERIOR_ID;
}
}  // namespace

const std::array<int, 6>& DataBaseManager::FurnitureCosts(CoreUI::FurnitureUpgradeType type) const {
    switch (type) {
        case CoreUI::FurnitureUpgradeType::Wall: return wallCosts;
        case CoreUI::FurnitureUpgradeType::Floor: return floorCosts;
        case CoreUI::FurnitureUpgradeType::Interior: break;
    }
    return interiorCosts;
}

int DataBaseManager::GetFurnitureLevel(CoreUI::FurnitureUpgradeType type) const {
    return ReadChecked(FurnitureKey(type), 0, 0, MAX_FURNITURE_LEVEL);
}

// Entry n of a track's table is the price of reaching level n, so going from level 2 to 3 costs
// entry 3. At the highest level the result is -1, and a negative level is priced like level 0.
// With six entries, the highest level cannot be above 5.
int DataBaseManager::NextFurnitureCost(CoreUI::FurnitureUpgradeType type, int level) const {
    if (level >= MaxFurnitureLevel()) return -1;
    return FurnitureCosts(type)[static_cast<std::size_t>(std::max(level, 0) + 1)];
}

DataBaseManager::FurnitureUpgrade DataBaseManager::UpgradeFurniture(CoreUI::FurnitureUpgradeType type, int fromLevel,
                                                                    FurniturePayment payment) {
    FurnitureUpgrade result;
    if (!HasStore(FurnitureKey(type))) return result;
    // Level and money are filled in before any refusal, so the caller gets the current values even
    // when done stays false.
    result.level = GetFurnitureLevel(type);
    result.money = GetMoney();
    const int cost = NextFurnitureCost(type, result.level);
    // fromLevel is the level the caller believed it was upgrading from. If the stored level has
    // already moved on, as after a repeated request, nothing is charged or raised. A negative cost
    // means the track is at its top.
    if (result.level != fromLevel || cost < 0) return result;
    const bool byCoins = payment == FurniturePayment::Coins;
    // An advertisement stands in for coins the player lacks; a level she can pay for is paid.
    if (byCoins ? result.money < cost : result.money >= cost) return result;
    result.paid = byCoins ? cost : 0;
    // The new level and the reduced money are written together, so neither is requested without
    // the other. By advertisement, paid is 0 and the money is written back unchanged.
    const Engine::PreferenceStore::Write writes[] = {
        {FurnitureKey(type), result.level + 1},
        {CONFIG::KEY_MONEY, result.money - result.paid},
    };
    store->SetMany(writes);
    result.done = true;
    // Brings the result in line with what was just written, without reading the store again.
    result.level += 1;
    result.money -= result.paid;
    return result;
}

// The per-track getters use the same keys and limits as GetFurnitureLevel, so both ways of asking
// agree.
int DataBaseManager::GetFurnitureWallId() const { return ReadChecked(CONFIG::KEY_FURNITURE_WALL_ID, 0, 0, MAX_FURNITURE_LEVEL); }
void DataBaseManager::SetFurnitureWallId(int id) { WriteInt(CONFIG::KEY_FURNITURE_WALL_ID, id); }
int DataBaseManager::GetFurnitureFloorId() const { return ReadChecked(CONFIG::KEY_FURNITURE_FLOOR_ID, 0, 0, MAX_FURNITURE_LEVEL); }
void DataBaseManager::SetFurnitureFloorId(int id) { WriteInt(CONFIG::KEY_FURNITURE_FLOOR_ID, id); }
int DataBaseManager::GetFurnitureInteriorId() const { return ReadChecked(CONFIG::KEY_FURNITURE_INTERIOR_ID, 0, 0, MAX_FURNITURE_LEVEL); }
void DataBaseManager::SetFurnitureInteriorId(int id) { WriteInt(CONFIG::KEY_FURNITURE_INTERIOR_ID, id); }

int DataBaseManager::GetAmountSavedImage() const { return ReadCount(CONFIG::KEY_AMOUNT_SAVED_IMAGE); }
void DataBaseManager::SetAmountSavedImage(int amount) { WriteInt(CONFIG::KEY_AMOUNT_SAVED_IMAGE, amount); }
int DataBaseManager::GetTutCompleted() const { return ReadFlag(CONFIG::KEY_TUT_COMPLETED, 0); }
void DataBaseManager::SetTutCompleted() { WriteInt(CONFIG::KEY_TUT_COMPLETED, 1); }
int DataBaseManager::GetTotalCustomer() const { return ReadCount(CONFIG::KEY_TOTAL_CUSTOMER); }
void DataBaseManager::SetTotalCustomer(int total) { WriteInt(CONFIG::KEY_TOTAL_CUSTOMER, total); }
int DataBaseManager::GetRateViewStatus() const { return ReadFlag(CONFIG::KEY_CHECK_RATE_VIEW, 0); }
void DataBaseManager::SetRateViewStatus(int status) { WriteInt(CONFIG::KEY_CHECK_RATE_VIEW, status); }
int DataBaseManager::GetFirstAppOpen() const { return ReadFlag(CONFIG::KEY_FIRST_APP_OPEN, 0); }
void DataBaseManager::SetFirstAppOpen() { WriteInt(CONFIG::KEY_FIRST_APP_OPEN, 1); }

int DataBaseManager::GetTutIndex() const {
    // A step past the last comes from a player who got beyond the tutorial (a later build, a
    // hand-edited file): she reads as finished rather than being sent back to the first customer.
    const std::string& key = CONFIG::KEY_TUT_INDEX;
    if (HasStore(key) && store->HasKey(key)) {
        // A text reads as 0 here, so it passes this test and is left to ReadChecked below.
        const int stored = store->GetInt(key, 0);
        if (stored > TUT_INDEX_FINISHED) {
            Engine::Log::Warning("DataBaseManager: key '" + key + "' holds " + std::to_string(stored) +
                                 ", past the last tutorial step; it reads and is stored as " +
                                 std::to_string(TUT_INDEX_FINISHED));
            store->SetInt(key, TUT_INDEX_FINISHED);
            return TUT_INDEX_FINISHED;
        }
    }
    // What remains is a missing key, a text, or a step below 1, all of which read as step 1, and
    // the valid steps. Steps too high must be handled before this, since ReadChecked would send
    // them back to 1 as well.
    return ReadChecked(key, 1, 1, TUT_INDEX_FINISHED);
}
void DataBaseManager::SetTutIndex(int index) {
    Engine::Log::Info("____________Set TUT: " + std::to_string(index));
    WriteInt(CONFIG::KEY_TUT_INDEX, index);
}
bool DataBaseManager::AdvanceTutIndexFrom(int index) {
    // Moves on only from the step the caller names, so a repeated call is harmless: at step 3 the
    // first call with 3 stores 4 and returns true, and a second call with 3 changes nothing and
    // returns false.
    if (GetTutIndex() != index) return false;
    SetTutIndex(index + 1);
    return true;
}

int DataBaseManager::GetOddOrEventRequest() const { return ReadFlag(CONFIG::KEY_ODD_OR_EVEN_REQUEST, 0); }
void DataBaseManager::SetOddOrEventRequest(int value) { WriteInt(CONFIG::KEY_ODD_OR_EVEN_REQUEST, value); }

}  // namespace DataCore
