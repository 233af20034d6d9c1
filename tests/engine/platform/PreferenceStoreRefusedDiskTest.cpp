// The store on a disk that refuses to be written: a read-only data folder, or a disk full at start.
// Tests run as root, whom file permissions do not stop, so the refusal is made one level below the
// store instead: a file system in front of SQLite's own that answers as the operating system does
// in those two cases. The store's code meets the failures exactly where it would on a phone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::PreferenceStore;
using Testing::LogCapture;
using Testing::ReadFile;
using Testing::TempFolder;

enum class Refusal { ReadOnlyFolder, DiskFull };

// Registered as SQLite's default file system while it lives. Everything goes through to the real
// one except what the disk refuses:
// - a read-only folder: no file can be created or deleted, existing files open for reading only,
//   and the -shm file SQLite needs for a log-mode file cannot be made;
// - a full disk: files open, but no byte can be written, which is where growing the -shm file
//   fails first.
class RefusingFileSystem {
public:
    explicit RefusingFileSystem(Refusal refusal) {
        Current() = this;
        this->refusal = refusal;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "pinaveli-refusing";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.pNext = nullptr;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~RefusingFileSystem() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
        Current() = nullptr;
    }
    RefusingFileSystem(const RefusingFileSystem&) = delete;
    RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

private:
    // Ours first, the real file right behind it in the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static RefusingFileSystem*& Current() {
        static RefusingFileSystem* current = nullptr;
        return current;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }
    static bool ReadOnly() { return Current()->refusal == Refusal::ReadOnlyFolder; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_vfs* real = Current()->real;
        if (ReadOnly() && name) {
            int exists = 0;
            real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) return SQLITE_CANTOPEN;
            if (flags & SQLITE_OPEN_READWRITE)
                flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        File* ours = reinterpret_cast<File*>(file);
        std::memset(ours, 0, sizeof(File));
        const int code = real->xOpen(real, name, ours->real(), flags, outFlags);
        if (ours->real()->pMethods) ours->base.pMethods = &Methods();
        return code;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (ReadOnly()) return SQLITE_IOERR_DELETE;
        return Current()->real->xDelete(Current()->real, name, syncDir);
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                return Real(f)->pMethods->xRead(Real(f), out, n, at);
            };
            m.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) {
                return ReadOnly() ? SQLITE_READONLY : SQLITE_FULL;
            };
            m.xTruncate = [](sqlite3_file*, sqlite3_int64) { return ReadOnly() ? SQLITE_READONLY : SQLITE_FULL; };
            m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            };
            m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
            m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            // SQLite makes the -shm file itself, inside the real file system, so this is where a
            // folder without one, or a disk without room for it, shows.
            m.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) {
                return ReadOnly() ? SQLITE_CANTOPEN : SQLITE_IOERR_SHMSIZE;
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
            // No memory-mapped reads: every page comes through xRead above.
            m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
            return m;
        }();
        return methods;
    }

    Refusal refusal = Refusal::ReadOnlyFolder;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
};

class PreferenceStoreRefusedDisk : public testing::TestWithParam<Refusal> {};

TEST_P(PreferenceStoreRefusedDisk, PlaysOnTheSavedValuesAndSaysOnceThatNothingIsKept) {
    TempFolder folder{"refused"};
    const std::filesystem::path file = folder / "prefs.db";
    {
        auto store = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("PLAYER_MONEY_PINAVELI", 300);
        store->SetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "3_4");
    }
    const std::string saved = ReadFile(file);

    {
        RefusingFileSystem refusing(GetParam());
        LogCapture log;
        auto store = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 300) << "the player is not new";
        EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"), "3_4");
        // The session plays on: what it writes reads back, and says nothing more.
        store->SetInt("PLAYER_MONEY_PINAVELI", 450);
        store->SetString("new key", "x");
        store->DeleteKey("LIST_CUSTOMER_ID_TODAY_PINAVELI");
        EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 450);
        EXPECT_EQ(store->GetString("new key"), "x");
        EXPECT_FALSE(store->HasKey("LIST_CUSTOMER_ID_TODAY_PINAVELI"));
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find("progress will not be kept"), std::string::npos) << log.warnings[0];
    }

    // Nothing was moved aside or changed: once the disk takes writes again, the save is as it was.
    EXPECT_TRUE(ReadFile(file) == saved);
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 300);
    EXPECT_FALSE(store->HasKey("new key"));
}

INSTANTIATE_TEST_SUITE_P(Disks, PreferenceStoreRefusedDisk, testing::Values(Refusal::ReadOnlyFolder, Refusal::DiskFull),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::ReadOnlyFolder ? "ReadOnlyFolder" : "DiskFull";
                         });

// With nothing saved there is nothing to read: a newcomer on such a disk plays in memory, and the
// opening fails with one error for start-up to act on.
TEST(PreferenceStoreRefusedDiskNewcomer, OpensNothingWithOneError) {
    TempFolder folder{"refused-new"};
    RefusingFileSystem refusing(Refusal::ReadOnlyFolder);
    LogCapture log;
    EXPECT_EQ(PreferenceStore::OpenSqlite(folder / "prefs.db"), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
