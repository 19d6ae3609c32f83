// The built game binary on the command line: exit statuses, a crash that keeps only what was
// committed, and a damaged save file set aside untouched.
#include "app/GameBinary.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

using AppBinaryTest = GameBinary;

// The frame commits Dinero, while Lost is set after the last frame and so dies with the process.
// Status 137 is 128 + 9, the shell's way of reporting a process killed by signal 9.
TEST_F(AppBinaryTest, CrashKeepsWhatFramesCommittedAndNothingElse) {
    const std::string game = "--headless --script - --save S.db";
    EXPECT_EQ(
        run(game, "set Dinero int 300\nframes 1\nset Lost int 1\nget Dinero\ncrash\nget Lost\n"),
        137)
        << err;
    // Output stops at the crash, so the get after it prints nothing.
    EXPECT_EQ(out, "Dinero = 300 (int)\n");
    // A second run on the same file shows what really reached the disk.
    EXPECT_EQ(run(game, "expect key Dinero = 300\nexpect key Lost absent\n"), 0) << err;
}

TEST_F(AppBinaryTest, EndOfScriptClosesTheGameAndFlushesTheStore) {
    const std::string game = "--headless --script - --save S.db";
    // No frame runs after the set, so only closing the game can have stored the value.
    EXPECT_EQ(run(game, "set Dinero int 7\n"), 0) << err;
    EXPECT_EQ(run(game, "expect key Dinero = 7\n"), 0) << err;

    // Only closing writes the pot from its live plant (a second of water gone, saved at
    // 9:00:01): the store's own last flush would keep the record of the planting.
    const std::string garden =
        "--headless --script - --save G.db --now \"2021-03-07 09:00:00\" --seed 1";
    // The record as written at planting, at 9:00:00. The fixed --now and --seed make every field
    // repeatable, so the whole line can be compared.
    const std::string planted = "MacetaNumero0 = \"Falseº1º2021/3/7 9:2:0º1100º100º0º-1º"
                                "2021-03-07 09:00:00\" (text)\n";
    EXPECT_EQ(run(garden, "frames 2\npress \"Semilla (1)/Comprar\"\n"
                          "press \"Semilla (1)/Plantar\"\nwait 1\nget MacetaNumero0\n"),
              0)
        << err;
    // After a second of play the store still holds the planting's record; the run below reads the
    // newer one, written when this run closed.
    EXPECT_EQ(out, planted);
    EXPECT_EQ(run(garden, "get MacetaNumero0\n"), 0) << err;
    EXPECT_EQ(out, "MacetaNumero0 = \"Falseº1º2021/3/7 9:2:0º1100.0167º99.90021º0º-1º"
                   "2021-03-07 09:00:01\" (text)\n");
}

// Plays the same garden twice into two save files, once ending with the script and once by
// pressing Salir, and expects the same pot record from both.
TEST_F(AppBinaryTest, QuittingFromTheGameClosesItAsTheEndOfTheScriptDoesAndPlaysNoMore) {
    const std::string play = "set tutorialG int 9999999\nframes 2\npress \"Semilla (1)/Comprar\"\n"
                             "press \"Semilla (1)/Plantar\"\nwait 1\npress Ajustes\nframes 1\n";
    const auto garden = [](const char* save) {
        return std::string("--headless --desktop --script - --save ") + save +
               " --now \"2021-03-07 09:00:00\" --seed 1";
    };
    EXPECT_EQ(run(garden("Ended.db"), play), 0) << err;
    EXPECT_EQ(run(garden("Ended.db"), "get MacetaNumero0\n"), 0) << err;
    const std::string closed = out;
    // The pot's closing save, as the end of the script (a closed window) writes it.
    EXPECT_NE(closed.find("2021-03-07 09:00:01"), std::string::npos) << closed;

    EXPECT_EQ(run(garden("Quit.db"), play + "press Salir\nget MacetaNumero0\n"), 0) << err;
    EXPECT_EQ(out, "the game quit at line 8\n");
    EXPECT_EQ(run(garden("Quit.db"), "get MacetaNumero0\n"), 0) << err;
    // Clock, seed and moves are equal in both runs, so a difference could only come from the way
    // the game was closed.
    EXPECT_EQ(out, closed);
}

TEST_F(AppBinaryTest, DamagedSaveIsMovedAsideByteForByte) {
    const std::string garbage = "this is no database\n\x01\x02\x03 at all";
    writeFile(dir_ / "S.db", garbage);
    // A damaged save does not stop the game: it starts on an empty store, where Dinero is absent,
    // and can save again.
    EXPECT_EQ(
        run("--headless --script - --save S.db", "expect key Dinero absent\nset Dinero int 5\n"), 0)
        << err;
    int moved = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // The new S.db lies in the same folder, so only directories with the damaged prefix count.
        if (!name.starts_with("S.db.damaged-") || !entry.is_directory())
            continue;
        ++moved;
        EXPECT_EQ(readFile(entry.path() / "S.db"), garbage) << name;
        EXPECT_NE(err.find(name + "/S.db"), std::string::npos)
            << "stderr does not say where: " << err;
    }
    // Counted after a single start on the damaged file, so exactly one copy may have been set
    // aside.
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(run("--headless --script - --save S.db", "expect key Dinero = 5\n"), 0) << err;
}

TEST_F(AppBinaryTest, CommandLineStatuses) {
    // Status 0 is a normal run and 2 a refused command line. Refused are, among others, a date
    // that does not exist (February 30), a number with trailing letters (1x), an ads mode in
    // capitals, an option without its value, and --script without --headless.
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"--help", 0},
        {"--headless", 0},
        {"--headless --script - --now \"2021-03-07 09:00:00\" --seed 1 --scene Empty", 0},
        {"--render", 2},
        {"--headless --size 10x10", 2},
        {"--bogus", 2},
        {"--headless --save", 2},
        {"--headless --now 2021-03-07", 2},
        {"--headless --now \"2021-02-30 00:00:00\"", 2},
        {"--headless --seed -1", 2},
        {"--headless --seed 1x", 2},
        {"--headless --scene Nowhere", 2},
        {"--headless --script missing.txt", 2},
        {"--script -", 2},
        {"--headless --ads nofill --shots shots", 0},
        {"--headless --ads fail", 0},
        {"--headless --ads OK", 2},
        {"--headless --shots", 2},
        {"--headless --shots \"\"", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args << "\n" << err;
        // The missing script is left out: its command line is well formed and only the file is
        // absent, so the usage text is not required there.
        if (c.status == 2 && c.args.find("missing") == std::string::npos) {
            EXPECT_NE(err.find("usage:"), std::string::npos) << c.args;
        }
    }
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out.find("greenrow --headless"), std::string::npos);
}

} // namespace
} // namespace greenrow

namespace greenrow {
namespace {

TEST_F(AppBinaryTest, CheckDataNamesTheEntryAndFieldOfABrokenCopy) {
    // The intact catalog must pass first, so that the failure below can only come from the removed
    // field.
    EXPECT_EQ(run("--check-data"), 0) << out << err;
    const char* source = GREENROW_DATA_DIR "/catalog.json";
    std::string text = readFile(source);
    // The first plant loses its growth seconds: a missing field.
    const std::string field = "\"growthSeconds\": 40,";
    const auto at = text.find(field);
    // Has to stop the test here: erasing at npos would throw, and an unchanged copy would prove
    // nothing.
    ASSERT_NE(at, std::string::npos);
    text.erase(at, field.size());
    writeFile(dir_ / "broken.json", text);
    // Broken data gives status 1, apart from the 2 of a wrong command line. The search took the
    // first match, so the report must name plants[0].
    EXPECT_EQ(run("--check-data broken.json"), 1);
    EXPECT_NE(out.find("plants[0]"), std::string::npos) << out;
    EXPECT_NE(out.find("growthSeconds"), std::string::npos) << out;
}

} // namespace
} // namespace greenrow
