// SaveMover tests: a damaged save moved aside and stopped after every step, as a kill would,
// then opened by a fresh store: every file is found whole in one folder. A log whose save
// is gone is kept aside, never replayed into the new save.
#include "store/SaveMover.hpp"

#include "store/SqliteStore.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const auto& m : messages)
        all += m + "\n";
    return all;
}

class SaveMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "greenrow-mover-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A save whose last commits live in its -wal only (as after a kill), written by another
    // connection so nothing folds the log back in.
    void saveWithLog() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; PRAGMA user_version = 1;"
                               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                               "NULL, value) WITHOUT ROWID;"
                               "INSERT INTO kv VALUES('Dinero', 0, 4321);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        ASSERT_GT(fs::file_size(file_.string() + "-wal"), 32u);
    }

    // Every file of the save's set that is there now, by suffix.
    std::map<std::string, std::string> saveFiles() const {
        std::map<std::string, std::string> files;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            if (fs::exists(file_.string() + suffix))
                files[suffix] = readBytes(file_.string() + suffix);
        return files;
    }

    // The folders beside the save whose name starts with `prefix`.
    std::vector<fs::path> folders(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.is_directory() && entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(SaveMoverTest, AKillAtAnyStepOfMovingAsideLosesNoFile) {
    // 0: killed while the marker itself was written; kSteps: the move was complete.
    for (int k = 0; k <= SaveMover::kSteps; ++k) {
        SCOPED_TRACE("stopped after step " + std::to_string(k));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        saveWithLog();
        // Damaged: the header is gone; and a journal beside it too, to see every kind move.
        std::string main = readBytes(file_);
        main.replace(0, 16, "not a database!!");
        writeBytes(file_, main);
        writeBytes(file_.string() + "-journal", "a journal's bytes");
        const auto original = saveFiles();
        ASSERT_EQ(original.size(), 4u);

        if (k == 0) {
            writeBytes(dir_ / "save.db.moving.part", "save.db.dam");
        } else {
            const SaveMover::Result stopped =
                SaveMover(file_, [k](int step) { return step < k; }).moveAside("damaged");
            EXPECT_FALSE(stopped.failure) << *stopped.failure;
            EXPECT_TRUE(stopped.stopped);
        }

        // The next start: a fresh store on the same path.
        OpenedStore opened = openSaveStore(file_);
        ASSERT_TRUE(opened.onDisk) << joined(opened.messages);
        EXPECT_TRUE(opened.store->contents().empty()) << "the damaged save's log was replayed";
        const auto kept = folders("save.db.damaged-");
        ASSERT_EQ(kept.size(), 1u) << joined(opened.messages);
        for (const auto& [suffix, bytes] : original) {
            const fs::path aside = kept[0] / ("save.db" + suffix);
            EXPECT_EQ(readBytes(aside), bytes) << aside;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(kept[0]), {}), 4);
        // The start that finishes the move says where the files are (after the last step
        // there is nothing left to finish, and the killed run had said it).
        if (k < SaveMover::kSteps) {
            EXPECT_NE(joined(opened.messages).find(kept[0].string()), std::string::npos)
                << joined(opened.messages);
        }
        EXPECT_FALSE(fs::exists(dir_ / "save.db.moving"));
        EXPECT_FALSE(fs::exists(dir_ / "save.db.moving.part"));

        // The new save works and keeps what it is given.
        opened.store->setInt("Dinero", 5);
        ASSERT_EQ(opened.store->commit(), std::nullopt);
        opened.store.reset();
        OpenedStore again = openSaveStore(file_);
        ASSERT_TRUE(again.onDisk) << joined(again.messages);
        EXPECT_EQ(again.store->getInt("Dinero"), 5);
        EXPECT_EQ(folders("save.db.damaged-").size(), 1u);
    }
}

TEST_F(SaveMoverTest, ALogWithoutItsSaveIsKeptAsideNotReplayed) {
    const struct {
        const char* name;
        bool emptyMain; // a new, empty file where the save was; else none at all
    } cases[] = {{"missing save", false}, {"empty save", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        saveWithLog();
        const std::string log = readBytes(file_.string() + "-wal");
        fs::remove(file_);
        if (c.emptyMain)
            writeBytes(file_, "");

        OpenedStore opened = openSaveStore(file_);
        ASSERT_TRUE(opened.onDisk) << joined(opened.messages);
        EXPECT_FALSE(opened.store->hasKey("Dinero")) << "the orphan log was replayed";
        const auto kept = folders("save.db.orphaned-");
        ASSERT_EQ(kept.size(), 1u) << joined(opened.messages);
        EXPECT_EQ(readBytes(kept[0] / "save.db-wal"), log);
        EXPECT_NE(joined(opened.messages).find(kept[0].string()), std::string::npos)
            << joined(opened.messages);
    }
}

TEST_F(SaveMoverTest, ReplacingASaveMovesItIntoOneFolderAndNothingWhenThereIsNone) {
    EXPECT_EQ(moveCurrentAside(file_, "before-import"), std::nullopt);
    EXPECT_TRUE(folders("save.db.").empty()) << "a folder for nothing";

    saveWithLog();
    const auto original = saveFiles();
    EXPECT_EQ(moveCurrentAside(file_, "before-import"), std::nullopt);
    EXPECT_TRUE(saveFiles().empty());
    const auto kept = folders("save.db.before-import-");
    ASSERT_EQ(kept.size(), 1u);
    for (const auto& [suffix, bytes] : original)
        EXPECT_EQ(readBytes(kept[0] / ("save.db" + suffix)), bytes) << suffix;
}

TEST_F(SaveMoverTest, AKillAtAnyStepOfAnImportOrRestoreEndsWithTheNewSaveAndTheOldAside) {
    const auto saveWith = [](const fs::path& file, int money) {
        OpenedStore opened = openSaveStore(file);
        opened.store->setInt("Dinero", money);
        ASSERT_EQ(opened.store->commit(), std::nullopt);
    };
    for (const std::string why : {"before-import", "before-restore"}) {
        for (int k = ReplaceSteps::kMarkerWritten; k <= ReplaceSteps::kMarkerRemoved; ++k) {
            SCOPED_TRACE(why + ", stopped after step " + std::to_string(k));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            saveWith(file_, 100);
            const fs::path incoming = dir_ / "save.db.incoming";
            saveWith(incoming, 500);

            // While it runs, another start leaves the step alone: it is no interrupted one.
            const ReplaceResult stopped = replaceSave(file_, incoming, why, [&](int step) {
                const auto meanwhile = finishInterruptedReplace(file_);
                if (step < ReplaceSteps::kMarkerRemoved) {
                    EXPECT_TRUE(meanwhile && meanwhile->failed) << "at step " << step;
                }
                return step < k;
            });
            EXPECT_FALSE(stopped.failure) << *stopped.failure;
            EXPECT_TRUE(stopped.stopped);

            // The next start finds the new game, and the previous one whole in one folder.
            OpenedStore opened = openSaveStore(file_);
            ASSERT_TRUE(opened.onDisk) << joined(opened.messages);
            EXPECT_EQ(opened.store->getInt("Dinero"), 500) << joined(opened.messages);
            const auto kept = folders("save.db." + why + "-");
            ASSERT_EQ(kept.size(), 1u) << joined(opened.messages);
            EXPECT_EQ(openSaveStore(kept[0] / "save.db").store->getInt("Dinero"), 100);
            if (k < ReplaceSteps::kMarkerRemoved) {
                EXPECT_NE(joined(opened.messages).find("it is finished"), std::string::npos)
                    << joined(opened.messages);
                EXPECT_NE(joined(opened.messages).find(kept[0].string()), std::string::npos)
                    << joined(opened.messages);
            }
            EXPECT_FALSE(fs::exists(incoming));
            EXPECT_FALSE(fs::exists(dir_ / "save.db.replacing"));
            EXPECT_TRUE(folders("save.db.orphaned-").empty());
        }
    }
}

} // namespace
} // namespace greenrow
