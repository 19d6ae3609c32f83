// GameBinary: a fixture that runs the built game (GREENROW_BIN) in a fresh folder of its own
// with a script on standard input, and keeps what it printed.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace greenrow {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("GREENROW_BIN");
        if (bin == nullptr || !std::filesystem::exists(bin))
            GTEST_SKIP() << "GREENROW_BIN is not set to the built game";
        bin_ = bin;
        // A parameterised test's name holds a '/': one folder, not a folder in a folder
        // that removing the test's folder would leave behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               ("greenrow-bin-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // Runs the game in the test folder with `args` and `script` on standard input; returns
    // its exit status.
    int run(const std::string& args, const std::string& script = "") {
        writeFile(dir_ / "script.txt", script);
        // Rasterised art is kept in the test's folder, never in the user's cache.
        const std::string command = "cd '" + dir_.string() + "' && GREENROW_CACHE='" +
                                    (dir_ / "cache").string() + "' '" + bin_ + "' " + args +
                                    " < script.txt > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        out = readFile(dir_ / "out.txt");
        err = readFile(dir_ / "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string bin_;
    std::filesystem::path dir_;
    std::string out;
    std::string err;
};

} // namespace greenrow
