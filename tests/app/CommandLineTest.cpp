// The advertising, screenshot and desktop options as parsed.
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace greenrow {
namespace {

// Checks which command lines parseCommandLine accepts and what it stores for them; each test
// passes a brace list through this helper and reads an empty commandLine in the result as a
// refusal.
ParsedCommandLine parse(std::vector<std::string_view> args) {
    return parseCommandLine(args);
}

TEST(CommandLineTest, AdsModesAndTheShotsFolder) {
    const auto plain = parse({"--headless"});
    ASSERT_TRUE(plain.commandLine);
    EXPECT_EQ(plain.commandLine->ads, SimulatedAdService::Mode::Ok);
    EXPECT_FALSE(plain.commandLine->shots);
    const struct {
        const char* mode;
        SimulatedAdService::Mode expected;
    } modes[] = {{"ok", SimulatedAdService::Mode::Ok},
                 {"nofill", SimulatedAdService::Mode::NoFill},
                 {"fail", SimulatedAdService::Mode::Fail}};
    for (const auto& m : modes) {
        const auto p = parse({"--headless", "--ads", m.mode, "--shots", "D"});
        ASSERT_TRUE(p.commandLine) << m.mode;
        EXPECT_EQ(p.commandLine->ads, m.expected);
        EXPECT_EQ(p.commandLine->shots, std::filesystem::path("D"));
    }
    // A mode word outside the three refuses the whole command line; it does not fall back to Ok,
    // the mode of a run without --ads.
    EXPECT_FALSE(parse({"--headless", "--ads", "none"}).commandLine);
}

TEST(CommandLineTest, ActingAsTheDesktopIsForAHeadlessRun) {
    const auto headless = parse({"--headless"});
    ASSERT_TRUE(headless.commandLine);
    EXPECT_FALSE(headless.commandLine->desktop);
    const auto desktop = parse({"--headless", "--desktop"});
    ASSERT_TRUE(desktop.commandLine);
    EXPECT_TRUE(desktop.commandLine->desktop);
    // The flag accepted beside --headless above is refused on its own.
    EXPECT_FALSE(parse({"--desktop"}).commandLine);
}

} // namespace
} // namespace greenrow
