// The built game carries a save between machines: a short game played, `--export`, then
// `--import` into a fresh data folder gives a save equal to the first key by key.
#include "app/GameBinary.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <tuple>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

using SaveTransferBinaryTest = GameBinary;

// Every row of a save's kv as stored: key bytes → (kind, SQLite type, value bytes).
using Rows = std::map<std::string, std::tuple<std::int64_t, std::string, std::string>>;

Rows storedRows(const fs::path& save) {
    Rows rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT hex(key), kind, typeof(value), hex(value) FROM kv", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    const auto text = [&](int column) {
        const auto* t = sqlite3_column_text(stmt, column);
        return std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
    };
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[text(0)] = {sqlite3_column_int64(stmt, 1), text(2), text(3)};
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(SaveTransferBinaryTest, ExportThenImportOnAFreshFolderGivesTheSameSave) {
    const std::string game = "--headless --script - --save here/save.db "
                             "--now \"2021-03-07 09:00:00\" --seed 1";
    // Two seeds bought, one planted, a second pot bought, a few seconds of growth.
    ASSERT_EQ(run(game, "set tutorialG int 9999999\nframes 3\n"
                        "press \"Semilla (0)/Comprar\"\npress \"Semilla (0)/Comprar\"\n"
                        "press \"Semilla (0)/Plantar\"\npress Next_B\nframes 1\n"
                        "press B_CompraMaceta\nwait 5\n"
                        "expect key Dinero = 280\nexpect key NumeroMacetas = 2\n"),
              0)
        << err;
    const Rows played = storedRows(dir_ / "here/save.db");
    ASSERT_GT(played.size(), 5u);

    ASSERT_EQ(run("--export carried.json --save here/save.db"), 0) << err;
    EXPECT_NE(out.find("carried.json"), std::string::npos) << out;
    EXPECT_EQ(storedRows(dir_ / "here/save.db"), played) << "exporting changed the save";

    ASSERT_EQ(run("--import carried.json --save elsewhere/save.db"), 0) << err;
    const Rows carried = storedRows(dir_ / "elsewhere/save.db");
    EXPECT_EQ(carried.size(), played.size());
    for (const auto& [key, row] : played) {
        const auto it = carried.find(key);
        ASSERT_NE(it, carried.end()) << "key (hex) " << key << " is missing";
        EXPECT_EQ(it->second, row) << "key (hex) " << key;
    }
    // And the game plays on from it.
    EXPECT_EQ(run("--headless --script - --save elsewhere/save.db --now \"2021-03-07 09:00:06\"",
                  "expect key Dinero = 280\nexpect key NumeroMacetas = 2\n"),
              0)
        << err;
}

} // namespace
} // namespace greenrow
