// Saves made by earlier builds keep opening: tests/fixtures holds a save of each stored
// format the game has written (made by the game itself), and every key of it reads back
// with its kind and value. A new format adds its upgrade step and keeps these passing.
#include "store/SqliteStore.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

TEST(SaveFormatTest, AFormatOneSaveOpensAndEveryKeyReadsBack) {
    const fs::path fixture =
        fs::path(GREENROW_DATA_DIR).parent_path() / "tests/fixtures/save-v1.db";
    const fs::path dir =
        fs::temp_directory_path() / ("greenrow-format-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    // Opened from a copy: opening sets the journal mode, and the fixture must stay as made.
    fs::copy_file(fixture, save);
    {
        OpenedStore opened = openSaveStore(save);
        ASSERT_TRUE(opened.onDisk) << (opened.messages.empty() ? "" : opened.messages.front());
        const SaveStore& store = *opened.store;
        // A first session: a cress bought and planted, and a few keys of every kind set.
        EXPECT_EQ(store.contents().size(), 69u);
        EXPECT_EQ(store.getInt("Dinero"), 290);
        EXPECT_EQ(store.getInt("ExibidorPlanta0"), -11);
        EXPECT_EQ(store.getInt("tutorialG"), 9999999);
        EXPECT_EQ(store.getFloat("Exp"), 13.3f);
        EXPECT_EQ(store.getString("idioma"), "en");
        EXPECT_EQ(store.getString("ExibidorColor1"), "1#0.5#0#1");
        EXPECT_EQ(store.getString("MacetaNumero0"), "False\xC2\xBA"
                                                    "0\xC2\xBA"
                                                    "2021/3/7 9:0:40\xC2\xBA"
                                                    "40.016666\xC2\xBA"
                                                    "99.933334\xC2\xBA"
                                                    "0\xC2\xBA"
                                                    "-1\xC2\xBA"
                                                    "2021-03-07 09:00:00");
        // Every key holds one of the three kinds, and kinds do not leak across: an int
        // key read as text is empty.
        EXPECT_EQ(store.getString("Dinero"), "");
        EXPECT_EQ(store.getInt("idioma"), 0);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace greenrow
