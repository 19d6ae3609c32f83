// Two copies of the built game started together on a save that does not exist yet: both are
// held alive at once (each answers a first script line before either goes on), so in every
// round exactly one owns the new save and the other plays on memory and says so. Commands
// that would replace or read the save refuse while a copy plays, and say why.
#include "app/GameBinary.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// A running game fed its script through a pipe; its standard error goes to a file.
class Copy {
public:
    Copy(const std::string& bin, const fs::path& save, const fs::path& errFile) {
        int in[2];
        int out[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> args = {
            bin,     "--headless",          "--script", "-", "--save", save.string(),
            "--now", "2021-03-07 09:00:00", "--seed",   "1"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        script_ = in[1];
        answers_ = out[0];
    }
    ~Copy() {
        if (script_ >= 0)
            ::close(script_);
        ::close(answers_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& lines) {
        EXPECT_EQ(::write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    // Blocks until the game printed a whole line.
    std::string answer() {
        std::string line;
        char c = 0;
        while (::read(answers_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    int finish() {
        ::close(script_);
        script_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int script_ = -1;
    int answers_ = -1;
};

using SaveLockBinaryTest = GameBinary;

TEST_F(SaveLockBinaryTest, TwoCopiesStartedTogetherOnAMissingSaveHaveOneOwner) {
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path folder = dir_ / ("round" + std::to_string(round));
        const fs::path save = folder / "save.db";
        Copy first(bin_, save, dir_ / "err1.txt");
        Copy second(bin_, save, dir_ / "err2.txt");
        // Both have opened their store and neither has gone on.
        first.send("get Dinero\n");
        second.send("get Dinero\n");
        EXPECT_NE(first.answer(), "");
        EXPECT_NE(second.answer(), "");
        first.send("set Dinero int 111\nframes 2\n");
        second.send("set Dinero int 222\nframes 2\n");
        EXPECT_EQ(first.finish(), 0);
        EXPECT_EQ(second.finish(), 0);
        const std::string said[] = {readFile(dir_ / "err1.txt"), readFile(dir_ / "err2.txt")};
        const bool refused[] = {said[0].find("in use by another copy") != std::string::npos,
                                said[1].find("in use by another copy") != std::string::npos};
        ASSERT_NE(refused[0], refused[1]) << "round " << round << ":\n" << said[0] << said[1];
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_directory())
                beside.push_back(entry.path().filename().string());
        EXPECT_TRUE(beside.empty()) << "round " << round << ": " << beside.front();
        const std::string owner = refused[0] ? "222" : "111";
        ASSERT_EQ(run("--headless --script - --save " + save.string(),
                      "expect key Dinero = " + owner + "\n"),
                  0)
            << "round " << round << ": " << err;
    }
}

TEST_F(SaveLockBinaryTest, CommandsRefusedWhileAnotherCopyPlaysSaySo) {
    const fs::path save = dir_ / "save.db";
    ASSERT_EQ(run("--headless --script - --save save.db", "set Dinero int 5\n"), 0) << err;
    ASSERT_EQ(run("--export carried.json --save save.db"), 0) << err;
    Copy playing(bin_, save, dir_ / "err1.txt");
    playing.send("get Dinero\n");
    ASSERT_EQ(playing.answer(), "Dinero = 5 (int)");
    for (const std::string command :
         {"--export other.json", "--import carried.json", "--restore-backup 1"}) {
        EXPECT_EQ(run(command + " --save save.db"), 1) << command;
        EXPECT_NE(err.find("is in use by another copy of the game; close that copy first"),
                  std::string::npos)
            << command << ": " << err;
        EXPECT_EQ(err.find("without saving"), std::string::npos) << command << ": " << err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "other.json"));
    playing.send("expect key Dinero = 5\n");
    EXPECT_EQ(playing.finish(), 0);
}

} // namespace
} // namespace greenrow
