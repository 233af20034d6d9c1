/*
 * Turns the data folder of a finished run into plain values that a test can compare. Read folds
 * each prefs.db row into one "int|str" string and counts the files of two picture folders; Int and
 * Str split that string again. A database that cannot be opened or queried leaves no rows, so the
 * getters then give their fallbacks.
 */
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace E2E {

// The player's data as a run left it: every row of the preference store, and the photographs.
struct StoredGame {
    std::map<std::string, std::string> rows;  // key -> "int|str"
    int photographs = 0;
    int thumbnails = 0;

    static StoredGame Read(const std::filesystem::path& dataDir) {
        StoredGame game;
        sqlite3* db = nullptr;
        const std::string file = (dataDir / "prefs.db").string();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* row = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, int, str FROM prefs ORDER BY key", -1, &row, nullptr) == SQLITE_OK)
                while (sqlite3_step(row) == SQLITE_ROW) {
                    // SQLite returns a null pointer for a NULL column, and its text lasts only
                    // until the next step, hence the null checks and the copies.
                    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                    const auto* str = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                    game.rows[key ? key : ""] = std::to_string(sqlite3_column_int(row, 1)) + "|" + (str ? str : "");
                }
            sqlite3_finalize(row);
        }
        sqlite3_close(db);
        game.photographs = Count(dataDir / "Screenshots");
        game.thumbnails = Count(dataDir / "Thumbnails");
        return game;
    }

    int Int(const std::string& key, int fallback = 0) const {
        const auto it = rows.find(key);
        return it == rows.end() ? fallback : std::stoi(it->second.substr(0, it->second.find('|')));
    }
    std::string Str(const std::string& key) const {
        const auto it = rows.find(key);
        // Splits at the first bar, which always ends the integer, so bars inside the text survive:
        // "0|a|b" gives "a|b".
        return it == rows.end() ? "" : it->second.substr(it->second.find('|') + 1);
    }

private:
    static int Count(const std::filesystem::path& folder) {
        std::error_code ec;
        int n = 0;
        // With the error_code overloads a missing folder counts as 0 instead of throwing.
        for (auto it = std::filesystem::directory_iterator(folder, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) ++n;
        return n;
    }
};

}  // namespace E2E
