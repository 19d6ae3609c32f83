// Backups of the save: one per start of a save of ours that changed, kept by count and by
// day, and any of them put back in place of the save, which is moved aside first.
#include "store/SaveBackups.hpp"

#include "store/SaveLock.hpp"
#include "store/SqliteStore.hpp"

#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

class SaveBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("greenrow-backups-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        save_ = dir_ / "save.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One run of the game: a backup first, then the money of that run saved.
    void run(std::int32_t money) {
        backUpSave(save_);
        OpenedStore opened = openSaveStore(save_);
        ASSERT_TRUE(opened.onDisk);
        opened.store->setInt("Dinero", money);
        ASSERT_FALSE(opened.store->commit());
    }
    std::int32_t savedMoney() {
        OpenedStore opened = openSaveStore(save_);
        return opened.store->getInt("Dinero");
    }

    fs::path dir_;
    fs::path save_;
};

TEST_F(SaveBackupsTest, EachStartKeepsTheLastRunsSaveUnlessTheNewestHoldsItAlready) {
    for (std::int32_t run_ = 1; run_ <= 7; ++run_)
        run(run_ * 100);
    // Six starts found a save (the first made it); all on one day, so the newest three stay.
    const auto backups = listBackups(save_);
    ASSERT_EQ(backups.size(), kKeptNewest);
    EXPECT_EQ(backups.front().filename(), "save.db-6.db");
    EXPECT_EQ(backups.back().filename(), "save.db-4.db");
    // A start on a save that holds what backup 1 does adds nothing.
    ASSERT_TRUE(backUpSave(save_).written);
    const BackupResult same = backUpSave(save_);
    EXPECT_FALSE(same.written);
    EXPECT_TRUE(same.sameAsNewest);
    run(800);
    EXPECT_EQ(listBackups(save_).front().filename(), "save.db-7.db");

    // Backup 1 is what the seventh run left: 700; backup 3 the fifth run's 500.
    ASSERT_FALSE(restoreBackup(save_, 3));
    EXPECT_EQ(savedMoney(), 500);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir_))
        movedAside =
            movedAside || entry.path().filename().string().starts_with("save.db.before-restore-");
    EXPECT_TRUE(movedAside);
}

TEST_F(SaveBackupsTest, KeptByCountByDayAndTheOneFromBeforeADamage) {
    // Backups n = 12 .. 1, newest first: two a day for six days, starting today at noon.
    std::tm noon{};
    noon.tm_year = 121;
    noon.tm_mon = 2;
    noon.tm_mday = 20;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t today = std::mktime(&noon);
    std::vector<BackupFile> all;
    for (int i = 0; i < 12; ++i)
        all.push_back(
            {"", static_cast<std::uint64_t>(12 - i), today - (i / 2) * 86400 - (i % 2) * 60});
    const struct {
        const char* what;
        std::time_t now;
        std::optional<std::uint64_t> pinned;
        std::vector<std::uint64_t> kept;
    } cases[] = {
        {"the newest three, then each day's newest", today, {}, {12, 11, 10, 8, 6, 4, 2}},
        {"days past the week go", today + 3 * 86400, {}, {12, 11, 10, 8, 6}},
        {"the one from before a damage stays", today + 30 * 86400, 1, {12, 11, 10, 1}},
    };
    for (const auto& c : cases) {
        const auto kept = backupsKept(all, c.pinned, c.now);
        std::vector<std::uint64_t> numbers;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (kept[i])
                numbers.push_back(all[i].number);
        EXPECT_EQ(numbers, c.kept) << c.what;
    }
}

TEST_F(SaveBackupsTest, EachSaveHasItsOwnSeriesAndOtherFilesAreIgnored) {
    const fs::path other = dir_ / "save.sqlite";
    run(300);
    run(500);
    {
        OpenedStore opened = openSaveStore(other);
        opened.store->setInt("Dinero", 42);
        ASSERT_FALSE(opened.store->commit());
    }
    ASSERT_TRUE(backUpSave(other).written);
    // Files beside them that only look like backups: none counts, none is removed.
    const char* strays[] = {"save.db-9223372036854775807.db",
                            "save.db-007.db",
                            "save.db--1.db",
                            "save.db-1x.db",
                            "save.db-.db",
                            "save.db-18446744073709551616.db"};
    for (const char* name : strays)
        std::ofstream(backupsFolder(save_) / name) << "not ours";
    // A backup named as older builds named them, by the stem: still one of save.db's only.
    fs::copy_file(backupsFolder(save_) / "save.db-1.db", backupsFolder(save_) / "save-5.db");
    run(700);
    ASSERT_EQ(listBackups(save_).size(), 3u);
    EXPECT_EQ(listBackups(save_).front().filename(), "save.db-6.db");
    EXPECT_EQ(listBackups(save_)[1].filename(), "save-5.db");
    ASSERT_EQ(listBackups(other).size(), 1u);
    for (const char* name : strays)
        EXPECT_TRUE(fs::exists(backupsFolder(save_) / name)) << name;
    ASSERT_FALSE(restoreBackup(other, 1));
    EXPECT_EQ(openSaveStore(other).store->getInt("Dinero"), 42);
    EXPECT_EQ(savedMoney(), 700);
}

TEST_F(SaveBackupsTest, NoSaveOrSomeoneElsesFileIsNotBackedUp) {
    EXPECT_FALSE(backUpSave(save_).written); // nothing there yet
    std::ofstream(save_) << "a text file, not a save";
    EXPECT_FALSE(backUpSave(save_).written);
    EXPECT_TRUE(listBackups(save_).empty());
}

TEST_F(SaveBackupsTest, ABackupThatIsNotThereChangesNothing) {
    run(300);
    run(500);
    const auto failure = restoreBackup(save_, 4);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no backup 4"), std::string::npos) << *failure;
    EXPECT_EQ(savedMoney(), 500);
}

TEST_F(SaveBackupsTest, ASaveInUseByAnotherCopyIsNotReplaced) {
    run(300);
    run(500);
    std::optional<std::string> refused;
    const SaveLock playing = SaveLock::take(save_, &refused);
    ASSERT_TRUE(playing.held());
    const auto failure = restoreBackup(save_, 1);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("in use"), std::string::npos) << *failure;
    EXPECT_FALSE(fs::exists(fs::path(save_).concat(".restoring")));
    EXPECT_EQ(savedMoney(), 500);
}

} // namespace
} // namespace greenrow
