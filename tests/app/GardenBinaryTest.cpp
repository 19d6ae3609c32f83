// The garden across runs of the built game on one save file: a plant planted and committed by
// a frame survives a crash, and the next start applies the calendar time that passed while
// the game was not running; a pot record that does not read is reported in the log.
#include "app/GameBinary.hpp"
#include "engine/CalendarTime.hpp"
#include "engine/NumberText.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

constexpr int kCrashStatus = 137;

std::vector<std::string> splitRecord(const std::string& record) {
    const std::string separator = "\xC2\xBA"; // º
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = record.find(separator, start);
        fields.push_back(record.substr(start, at - start));
        if (at == std::string::npos)
            return fields;
        start = at + separator.size();
    }
}

class GardenBinaryTest : public GameBinary {
protected:
    // Runs the game on the test's save file, its calendar starting at `now`, with `script` on
    // standard input; returns its exit status.
    int play(const std::string& now, const std::string& script) {
        return run("--headless --script - --save S.db --seed 1 --now \"" + now + "\"", script);
    }

    // The stored record of pot 0, read by a run of its own.
    std::optional<std::string> potRecord() {
        if (play("2021-03-07 09:00:00", "get MacetaNumero0\n") != 0)
            return std::nullopt;
        const std::size_t open = out.find('"');
        const std::size_t close = out.rfind('"');
        if (open == std::string::npos || close <= open)
            return std::nullopt;
        return out.substr(open + 1, close - open - 1);
    }
};

// A seed of kind `kind` is bought and planted at 9:00:00; one frame commits the planting
// save and the game is killed. It starts again `closed` seconds later.
struct ClosedCase {
    int kind;
    const char* name;
    int closed;         // seconds between the two starts
    const char* status; // what the care panel shows at the second start
    const char* endTime;
    const char* fullLife;
    float waterLeft; // 100 less the water used while closed (never below 0)
};

TEST_F(GardenBinaryTest, PlantCommittedBeforeACrashGrowsOnWhileTheGameIsNotRunning) {
    const ClosedCase cases[] = {
        // cress: 40 s, water falls 0.1 a second
        {0, "cress", 10, "30 Seg", "2021/3/7 9:0:40", "1000", 99.0f},
        // radish: 2 min, ripe long before the hour is over, its water run out
        {1, "radish", 3600, "Ready", "2021/3/7 9:2:0", "1100", 0.0f},
        // marigold: 5 min 30 s, 0.08 a second
        {4, "marigold", 300, "30 Seg", "2021/3/7 9:5:30", "1300", 76.0f},
        // bonsai: 4 h, 0.002 a second
        {12, "bonsai", 3600, "10800 Seg", "2021/3/7 13:0:0", "6000", 92.8f},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "S.db");
        fs::remove(dir_ / "S.db-wal");
        fs::remove(dir_ / "S.db-shm");
        const std::string entry = "\"Semilla (" + std::to_string(c.kind) + ")";
        const std::string planted =
            std::string("Falseº") + std::to_string(c.kind) + "º" + c.endTime;

        // Every kind unlocked and affordable.
        ASSERT_EQ(play("2021-03-07 09:00:00", "set Nivel int 20\nset Dinero int 100000\n"
                                              "frames 2\npress " +
                                                  entry + "/Comprar\"\npress " + entry +
                                                  "/Plantar\"\nframes 1\ncrash\n"),
                  kCrashStatus)
            << err;

        // The planting save was committed by its frame (full life and water, saved at
        // planting); the plant has grown meanwhile.
        const std::string later =
            CalendarTime::parse("2021-03-07 09:00:00")->addSeconds(c.closed).defaultText();
        ASSERT_EQ(play(later, "expect key MacetaNumero0 = \"" + planted + "º" + c.fullLife +
                                  "º100º0º-1º2021-03-07 09:00:00\"\nframes 3\n"
                                  "expect text TiempoPlantaText = \"" +
                                  c.status + "\"\n"),
                  0)
            << err;

        // Closing that second run saved the pot from the restored plant: same kind and end
        // time, the water of the time closed, saved at the second start.
        const auto record = potRecord();
        ASSERT_TRUE(record) << err;
        const std::vector<std::string> fields = splitRecord(*record);
        ASSERT_EQ(fields.size(), 8u) << *record;
        EXPECT_EQ(fields[0] + "º" + fields[1] + "º" + fields[2], planted);
        const auto water = text::parseFloat(fields[4]);
        ASSERT_TRUE(water) << *record;
        // A few frames of the second run drain a little more.
        EXPECT_NEAR(*water, c.waterLeft, 0.1f) << *record;
        EXPECT_EQ(fields[7], later);
    }
}

TEST_F(GardenBinaryTest, HarvestCommittedBeforeACrashStaysHarvested) {
    ASSERT_EQ(play("2021-03-07 09:00:00", "frames 2\npress \"Semilla (0)/Comprar\"\n"
                                          "press \"Semilla (0)/Plantar\"\nwait 20\npress Regar\n"
                                          "wait 21\npress Cosechar\nframes 1\ncrash\n"),
              kCrashStatus)
        << err;
    EXPECT_EQ(play("2021-03-07 09:10:00", "expect key PlantExib0 = 1\nexpect key item0 = 1\n"
                                          "frames 3\nexpect text TiempoPlantaText = \"Not Plant\"\n"
                                          "expect interactable Cosechar false\n"),
              0)
        << err;
}

// What the player did to a pot since its last periodic save is in the record when the game is
// killed a frame later: paid fertiliser, and a watering.
TEST_F(GardenBinaryTest, FertiliserAndWaterGivenBeforeACrashAreInThePot) {
    ASSERT_EQ(play("2021-03-07 09:00:00", "set tutorialG int 9999999\nwait 1.5\n"
                                          "press AbonoButton\nframes 2\npress ComprarB\n"
                                          "frames 1\ncrash\n"),
              kCrashStatus)
        << err;
    auto record = potRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(splitRecord(*record).at(5), "10") << *record; // the menu's first 10 %

    ASSERT_EQ(play("2021-03-07 09:01:00", "frames 2\npress \"Semilla (0)/Comprar\"\n"
                                          "press \"Semilla (0)/Plantar\"\nwait 20\n"
                                          "press Regar\nframes 1\ncrash\n"),
              kCrashStatus)
        << err;
    record = potRecord();
    ASSERT_TRUE(record);
    const auto water = text::parseFloat(splitRecord(*record).at(4));
    ASSERT_TRUE(water);
    // Twenty seconds dry the cress down to about 60; the watering brings it back up.
    EXPECT_GT(*water, 95.0f) << *record;
}

TEST_F(GardenBinaryTest, UnreadablePotRecordIsLoggedAndKept) {
    ASSERT_EQ(play("2021-03-07 09:00:00", "set MacetaNumero0 text \"garbage\"\nrestart\n"
                                          "frames 3\nlog\nexpect text TiempoPlantaText = "
                                          "\"Not Plant\"\n"),
              0)
        << err;
    EXPECT_NE(out.find("pot 0"), std::string::npos) << out;
    EXPECT_NE(out.find("\"garbage\""), std::string::npos) << out;
    EXPECT_EQ(potRecord(), "garbage");
}

} // namespace
} // namespace greenrow
