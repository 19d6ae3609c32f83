// The exclusive capture on real files: a taken name is refused and left byte-identical, a
// failing write leaves nothing behind, and missing folders are made.
#include "engine/Services.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// Writes a few bytes, or half of them and then fails, as a full disk would.
struct FileCapture : ScreenCapture {
    bool failHalfway = false;
    bool capture(const std::string& path) override {
        std::ofstream out(path, std::ios::binary);
        out << (failHalfway ? "PN" : "PNG-new");
        return !failHalfway;
    }
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ScreenCaptureTest : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() /
        ("greenrow-capture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    FileCapture capture;
    ScreenCaptureTest() { fs::remove_all(dir); }
    ~ScreenCaptureTest() override { fs::remove_all(dir); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
};

TEST_F(ScreenCaptureTest, SavesIntoAMadeFolderAndRefusesATakenName) {
    const fs::path target = dir / "Fotos" / "Foto0.Png";
    EXPECT_EQ(capture.captureExclusive(target.string()), ScreenCapture::Result::Saved);
    EXPECT_EQ(read(target), "PNG-new");
    std::ofstream(target, std::ios::binary) << "PNG-old";
    EXPECT_EQ(capture.captureExclusive(target.string()), ScreenCapture::Result::NameTaken);
    EXPECT_EQ(read(target), "PNG-old");
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir / "Fotos"), {})),
              1u);
}

TEST_F(ScreenCaptureTest, AFailedWriteLeavesNoFile) {
    fs::create_directories(dir);
    capture.failHalfway = true;
    EXPECT_EQ(capture.captureExclusive((dir / "Foto0.Png").string()),
              ScreenCapture::Result::Failed);
    EXPECT_EQ(entries(), 0u);
    EXPECT_EQ(capture.captureExclusive(""), ScreenCapture::Result::Failed);
}

} // namespace
} // namespace greenrow
