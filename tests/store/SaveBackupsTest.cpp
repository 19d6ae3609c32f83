// Rotating backups of the save: one per start of a save of ours, the newest five kept, and
// any of them put back in place of the save, which is moved aside first.
#include "store/SaveBackups.hpp"

#include "store/SaveLock.hpp"
#include "store/SqliteStore.hpp"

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

TEST_F(SaveBackupsTest, EachStartKeepsTheLastRunsSaveAndTheNewestFiveStay) {
    for (std::int32_t run_ = 1; run_ <= 7; ++run_)
        run(run_ * 100);
    // Six starts found a save (the first made it); the oldest backup went.
    const auto backups = listBackups(save_);
    ASSERT_EQ(backups.size(), kKeptBackups);
    EXPECT_EQ(backups.front().filename(), "save-6.db");
    EXPECT_EQ(backups.back().filename(), "save-2.db");

    // Backup 1 is what the sixth run left: 600; backup 3 the fourth run's 400.
    ASSERT_FALSE(restoreBackup(save_, 3));
    EXPECT_EQ(savedMoney(), 400);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir_))
        movedAside =
            movedAside || entry.path().filename().string().starts_with("save.db.before-restore-");
    EXPECT_TRUE(movedAside);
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
