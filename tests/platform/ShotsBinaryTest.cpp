// Screenshots of the built game drawing offscreen: holding space saves "Foto" + n + ".Png"
// pictures in the --shots folder; a later start goes on from the first free number and never
// touches the pictures already there.
#include "app/GameBinary.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

class ShotsBinaryTest : public GameBinary {
protected:
    int shoot(const std::string& script) {
        return run("--headless --render --shots shots --script - --seed 1 --now \"2021-03-07 "
                   "09:00:00\"",
                   "set tutorialG int 9999999\nframes 2\n" + script);
    }
    // Every picture in the folder, by name, with its bytes.
    std::map<std::string, std::string> pictures() {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_ / "shots"))
            found[entry.path().filename().string()] = readFile(entry.path());
        return found;
    }
};

TEST_F(ShotsBinaryTest, NumbersGoOnAcrossStartsAndNothingIsOverwritten) {
    fs::create_directories(dir_ / "shots");
    writeFile(dir_ / "shots" / "Foto0.Png", "not a picture, but the player's");
    ASSERT_EQ(shoot("hold space 2.2\n"), 0) << err;
    const auto first = pictures();
    ASSERT_GE(first.size(), 3u); // Foto0 and at least two new ones
    EXPECT_EQ(first.at("Foto0.Png"), "not a picture, but the player's");
    EXPECT_EQ(first.count("Foto1.Png"), 1u);
    EXPECT_EQ(first.at("Foto1.Png").substr(1, 3), "PNG");

    ASSERT_EQ(shoot("hold space 1.2\n"), 0) << err;
    const auto second = pictures();
    EXPECT_EQ(second.size(), first.size() + 1);
    for (const auto& [name, bytes] : first)
        EXPECT_EQ(second.at(name), bytes) << name << " changed";
}

} // namespace
} // namespace greenrow
