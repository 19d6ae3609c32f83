// Export and import of the whole save: every key comes back with its kind and exact bytes
// (floats by bit pattern), a damaged or edited export is refused with where and why, and a
// refused import leaves the current save as it was.
#include "store/SaveExport.hpp"

#include "store/SqliteStore.hpp"

#include <bit>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// Equal sizes plus a match in b for each key of a make a one-way walk enough. The variant index is
// compared as well, so an int 7 that came back as a float or a text counts as a difference.
bool sameBytes(const SaveContents& a, const SaveContents& b) {
    if (a.size() != b.size())
        return false;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end() || it->second.index() != value.index())
            return false;
        // Floats can't go through the plain comparison below: NaN never equals itself, which would
        // fail a correct round trip, and -0.0 equals 0.0, which would hide a lost sign. Comparing
        // the 32 bits settles both.
        if (const auto* f = std::get_if<float>(&value)) {
            if (std::bit_cast<std::uint32_t>(*f) !=
                std::bit_cast<std::uint32_t>(std::get<float>(it->second)))
                return false;
        } else if (value != it->second) {
            return false;
        }
    }
    return true;
}

TEST(SaveExportTest, EveryKeyComesBackWithItsKindAndExactValue) {
    SaveContents contents;
    // The lowest 32-bit int, written as a subtraction because 2147483648 on its own doesn't fit an
    // int.
    contents["Dinero"] = std::int32_t{-2147483647 - 1};
    contents["Exp"] = 13.3f;
    contents["NegZero"] = -0.0f;
    contents["NaN"] = std::numeric_limits<float>::quiet_NaN();
    // The smallest positive float is subnormal, so a conversion that flushes such values or prints
    // too few digits would bring it back as something else.
    contents["Tiny"] = std::numeric_limits<float>::denorm_min();
    contents["MacetaNumero0"] = std::string("Trueº0º 2000/1/1 0:0:0");
    // The length 3 is needed: without it the string would end at the NUL and hold only "a".
    contents["WithNul"] = std::string("a\0b", 3);
    // These bytes are not valid UTF-8, since \xE9 must be followed by continuation bytes and 't'
    // is none. JSON text can't carry them as they are, so the export needs another form for such
    // values.
    contents["Latin1"] = std::string("\xE9t\xE9");
    // The same demand on a key instead of a value: \xFF never occurs in valid UTF-8.
    contents[std::string("key\xFF")] = std::int32_t{7};
    const auto back = parseExport(exportSave(contents));
    // parseExport gives either the contents or a failure text. The std::get in the message runs
    // only when the assertion fails, which is when the text is the held alternative.
    ASSERT_TRUE(std::holds_alternative<SaveContents>(back)) << std::get<std::string>(back);
    EXPECT_TRUE(sameBytes(contents, std::get<SaveContents>(back)));
}

TEST(SaveExportTest, DamagedOrEditedExportsAreRefusedSayingWhereAndWhy) {
    SaveContents contents;
    contents["Dinero"] = std::int32_t{300};
    const std::string good = exportSave(contents);
    // Each "says" is a fragment to be found in the failure text. The int 4294967296 is 2^32, which
    // would turn into 0 if it were cut to 32 bits instead of being range-checked.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {good.substr(0, good.size() / 2), "line "},
        {"{\"format\": \"other\", \"version\": 1, \"keys\": []}", "not a Greenrow save export"},
        {"{\"format\": \"greenrow-save\", \"version\": 2, \"keys\": []}", "version 2"},
        {"{\"format\": \"greenrow-save\", \"version\": 1}", "\"keys\""},
        {"{\"format\": \"greenrow-save\", \"version\": 1, \"keys\": [{\"key\": \"Dinero\", "
         "\"int\": 4294967296}]}",
         "keys[0] (\"Dinero\"): \"int\" is not a 32-bit whole number"},
        {"{\"format\": \"greenrow-save\", \"version\": 1, \"keys\": [{\"key\": \"Exp\", "
         "\"float\": 13.3}]}",
         "\"float\" is not a 32-bit pattern"},
        {"{\"format\": \"greenrow-save\", \"version\": 1, \"keys\": [{\"key\": \"A\", \"int\": 1, "
         "\"text\": \"x\"}]}",
         "exactly one of"},
        {"{\"format\": \"greenrow-save\", \"version\": 1, \"keys\": [{\"key\": \"A\", \"int\": 1}, "
         "{\"key\": \"A\", \"int\": 2}]}",
         "keys[1] (\"A\"): the key comes twice"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseExport(c.text);
        // This has to be fatal: the std::get below throws if the parser accepted the text.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

TEST(SaveExportTest, ImportReplacesTheSaveOnlyWhenTheWholeFileReads) {
    const fs::path dir =
        fs::temp_directory_path() / ("greenrow-export-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left, as the directory is
    // removed at the end only when no fatal assertion returned before.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    {
        // The block ends the store's life before the export is given the same save. A commit, like
        // an export or import, returns something that tests true on failure, hence ASSERT_FALSE
        // for success.
        OpenedStore opened = openSaveStore(save);
        opened.store->setInt("Dinero", 450);
        opened.store->setFloat("Exp", 7.5f);
        ASSERT_FALSE(opened.store->commit());
    }
    ASSERT_FALSE(exportSaveFile(save, dir / "game.json"));
    // Another device's save, carried over: the export of a different game.
    {
        OpenedStore opened = openSaveStore(save);
        // Moves the money away from the exported 450, so the checks below can tell a kept save (5)
        // from an imported one (450).
        opened.store->setInt("Dinero", 5);
        ASSERT_FALSE(opened.store->commit());
    }
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the import reads it.
    std::ofstream(dir / "broken.json")
        << "{\"format\": \"greenrow-save\", \"version\": 1, \"keys\": [";
    ASSERT_TRUE(importSaveFile(save, dir / "broken.json"));
    EXPECT_EQ(openSaveStore(save).store->getInt("Dinero"), 5); // left as it was

    ASSERT_FALSE(importSaveFile(save, dir / "game.json"));
    OpenedStore now = openSaveStore(save);
    EXPECT_EQ(now.store->getInt("Dinero"), 450);
    EXPECT_EQ(now.store->getFloat("Exp"), 7.5f);
    fs::remove_all(dir);
}

} // namespace
} // namespace greenrow

namespace greenrow {
namespace {

// Hostile files given to an import: each is refused with a reason that fits on a line, the
// game goes on, and the current save keeps every key.
class HostileImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string, and the path is
        // taken from that string only after the call.
        std::string pattern = (fs::temp_directory_path() / "greenrow-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ / "save.db";
        OpenedStore opened = openSaveStore(save_);
        // The value 5 is the marker the tests look for after each refusal; the valid entry offered
        // by the hostile files holds 900.
        opened.store->setInt("Dinero", 5);
        ASSERT_FALSE(opened.store->commit());
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a failed cleanup can't fail
        // a test.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    fs::path save_;
};

// Both parts are pasted in unescaped. A non-empty extra lands before "keys" and must bring its own
// leading space and trailing comma, as in ' "extra": 1,'.
std::string exportWith(const std::string& entries, const std::string& extra = "") {
    return "{\"format\": \"greenrow-save\", \"version\": 1," + extra + " \"keys\": [" + entries +
           "]}";
}

TEST_F(HostileImportTest, EveryHostileFileIsRefusedWholeAndTheSaveKeepsItsKeys) {
    const std::string good = "{\"key\": \"Dinero\", \"int\": 900}";
    std::string manyThenOneBad;
    // Each entry ends in a comma, so another must follow. The good ones take indexes 0 to 499,
    // which puts the bad one at keys[500].
    for (int i = 0; i < 500; ++i)
        manyThenOneBad += "{\"key\": \"K" + std::to_string(i) + "\", \"int\": 1}, ";
    // The huge numbers aim at wraparound: 18446744073709551615 cut to 32 bits would be -1, and
    // 18446744073709551617 is 2^64 + 1, which would wrap to the accepted version 1.
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"a number for the format", "{\"format\": 5, \"version\": 1, \"keys\": []}",
         "not a Greenrow save export"},
        {"a text for the version",
         "{\"format\": \"greenrow-save\", \"version\": \"1\", \"keys\": []}", "version \"1\""},
        {"a text where a flag belongs",
         exportWith("{\"key\": \"41\", \"keyBytes\": \"yes\", \"int\": 1}"),
         "\"keyBytes\" is not true or false"},
        {"a number for the key", exportWith("{\"key\": 7, \"int\": 1}"), "no \"key\" text"},
        {"a text for an int", exportWith("{\"key\": \"A\", \"int\": \"5\"}"),
         "32-bit whole number"},
        {"a fraction for an int", exportWith("{\"key\": \"A\", \"int\": 1.5}"),
         "32-bit whole number"},
        {"2^64 - 1 for an int", exportWith("{\"key\": \"A\", \"int\": 18446744073709551615}"),
         "32-bit whole number"},
        {"2^64 - 1 for the version",
         "{\"format\": \"greenrow-save\", \"version\": 18446744073709551617, \"keys\": []}",
         "this game reads version 1"},
        {"a number for a text", exportWith("{\"key\": \"A\", \"text\": 5}"),
         "\"text\" is not a text"},
        {"a list for bytes", exportWith("{\"key\": \"A\", \"bytes\": [1]}"), "not hex bytes"},
        {"an entry that is no object", exportWith(good + ", 5"), "keys[1]: not an object"},
        {"a second keys member", exportWith(good, " \"keys\": [],"), "\"keys\" comes twice"},
        {"a member twice in an entry", exportWith("{\"key\": \"A\", \"int\": 1, \"int\": 2}"),
         "\"int\" comes twice"},
        {"an unknown member", exportWith(good, " \"extra\": 1,"), "unknown member \"extra\""},
        {"one bad entry after many good ones", exportWith(manyThenOneBad + "{\"key\": \"Z\"}"),
         "keys[500] (\"Z\")"},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'),
         "nested deeper than 16"},
        {"nested deep in an entry",
         exportWith("{\"key\": \"A\", \"text\": " + std::string(50, '[') + std::string(50, ']') +
                    "}"),
         "nested deeper"},
        {"cut in the middle", exportWith(good).substr(0, 40), "line 1: not valid JSON"},
        {"invalid UTF-8", exportWith("{\"key\": \"\xff\", \"int\": 1}"), "not valid JSON"},
        {"control characters and a long key",
         exportWith("{\"key\": \"\\u001b[2J" + std::string(100000, 'k') + "\", \"float\": 1}"),
         "(\"\\x1B[2Jkkk"},
    };
    for (const auto& c : cases) {
        // Truncating matters because all cases share one file name: a short text written over a
        // 200000-byte one would otherwise keep its tail.
        std::ofstream(dir_ / "hostile.json", std::ios::binary | std::ios::trunc) << c.text;
        const auto failure = importSaveFile(save_, dir_ / "hostile.json");
        ASSERT_TRUE(failure) << c.what;
        EXPECT_NE(failure->find(c.says), std::string::npos) << c.what << ": " << *failure;
        // The reason may quote a key from the file, and one key here has over 100000 characters,
        // so the quote has to be shortened.
        EXPECT_LT(failure->size(), 400u) << c.what;
        // A raw escape byte could drive the terminal that shows the message; it has to appear
        // spelled out as \x1B.
        EXPECT_EQ(failure->find('\x1b'), std::string::npos) << c.what;
        EXPECT_EQ(openSaveStore(save_).store->getInt("Dinero"), 5) << c.what;
    }
}

TEST_F(HostileImportTest, OnlyARegularFileOfBoundedSizeIsRead) {
    // Opening a pipe for reading normally waits until a writer comes, and none does here, so an
    // import that opened it that way before checking its kind would hang the test.
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    {
        std::ofstream(dir_ / "huge.json");
        // One byte over the limit, the smallest size that must be refused.
        fs::resize_file(dir_ / "huge.json", kMaxExportBytes + 1); // sparse: nothing written
    }
    const struct {
        fs::path file;
        const char* says;
    } cases[] = {
        {dir_ / "pipe", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir_ / "folder", "is a folder"},
        {dir_ / "huge.json", "larger than an export can be (64 MB at most)"},
        {dir_ / "missing.json", "cannot read"},
    };
    for (const auto& c : cases) {
        const auto failure = importSaveFile(save_, c.file);
        ASSERT_TRUE(failure) << c.file;
        EXPECT_NE(failure->find(c.says), std::string::npos) << *failure;
        EXPECT_EQ(openSaveStore(save_).store->getInt("Dinero"), 5) << c.file;
    }
}

TEST_F(HostileImportTest, AnExportNeverWritesOverTheSaveAndNothingOfADamagedOne) {
    // "sub" must exist for "sub/../save.db" to resolve to the save, a path that differs from save_
    // only as text.
    fs::create_directory(dir_ / "sub");
    fs::create_directory(dir_ / "folder");
    fs::create_symlink(save_, dir_ / "link.db");
    // A hard link is a second name for the same file with no link to follow, so only comparing
    // file identity, not resolved paths, can recognise it.
    fs::create_hard_link(save_, dir_ / "hard.db");
    // The -wal and -journal names belong to SQLite's side files for the save. An export written
    // there could be taken for pending database changes.
    const struct {
        fs::path target;
        const char* says;
    } cases[] = {
        {save_, "is the save itself"},
        {fs::path(save_).concat("-wal"), "is the save itself"},
        {fs::path(save_).concat("-journal"), "is the save itself"},
        {dir_ / "sub" / ".." / "save.db", "is the save itself"},
        {dir_ / "link.db", "is the save itself"},
        {dir_ / "hard.db", "is the save itself"},
        {dir_ / "folder", "is a folder"},
    };
    for (const auto& c : cases) {
        const auto failure = exportSaveFile(save_, c.target);
        ASSERT_TRUE(failure) << c.target;
        EXPECT_NE(failure->find(c.says), std::string::npos) << *failure;
        EXPECT_EQ(openSaveStore(save_).store->getInt("Dinero"), 5) << c.target;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));

    // This comes after the loop because the loop reads the money back from the save. The text
    // replaces the whole database, leaving no SQLite header.
    std::ofstream(save_, std::ios::binary | std::ios::trunc) << "no database at all, damaged";
    const auto damaged = exportSaveFile(save_, dir_ / "out.json");
    ASSERT_TRUE(damaged);
    EXPECT_NE(damaged->find("is damaged and was moved aside to"), std::string::npos) << *damaged;
    // A failed export must leave no file behind, not even an empty one that could pass for a
    // finished export.
    EXPECT_FALSE(fs::exists(dir_ / "out.json"));
}

} // namespace
} // namespace greenrow
