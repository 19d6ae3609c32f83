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
#include <unistd.h>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// Kinds are compared through the variant index and floats through their bits, since with == a NaN
// differs from itself and -0.0f equals 0.0f. Equal sizes are checked first, so finding each key of
// a in b also rules out extra keys in b.
bool sameBytes(const SaveContents& a, const SaveContents& b) {
    if (a.size() != b.size())
        return false;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end() || it->second.index() != value.index())
            return false;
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
    // The lowest 32-bit value, written as a subtraction because the literal 2147483648 does not
    // fit in an int.
    contents["Dinero"] = std::int32_t{-2147483647 - 1};
    contents["Exp"] = 13.3f;
    contents["NegZero"] = -0.0f;
    contents["NaN"] = std::numeric_limits<float>::quiet_NaN();
    contents["Tiny"] = std::numeric_limits<float>::denorm_min();
    contents["MacetaNumero0"] = std::string("Trueº0º 2000/1/1 0:0:0");
    // The explicit length 3 keeps the bytes from the NUL on; without it the string would end after
    // "a".
    contents["WithNul"] = std::string("a\0b", 3);
    // A lone E9 byte is not valid UTF-8, so this text and the key below cannot stand in JSON as
    // they are, yet their bytes must come back.
    contents["Latin1"] = std::string("\xE9t\xE9");
    contents[std::string("key\xFF")] = std::int32_t{7};
    const auto back = parseExport(exportSave(contents));
    ASSERT_TRUE(std::holds_alternative<SaveContents>(back)) << std::get<std::string>(back);
    EXPECT_TRUE(sameBytes(contents, std::get<SaveContents>(back)));
}

TEST(SaveExportTest, DamagedOrEditedExportsAreRefusedSayingWhereAndWhy) {
    SaveContents contents;
    contents["Dinero"] = std::int32_t{300};
    const std::string good = exportSave(contents);
    // 4294967296 is 2^32, which would turn into 0 if it were merely cut to 32 bits. 13.3 is a
    // plain decimal where the format carries a float's bit pattern.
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
        // Asserted first, as std::get on the other alternative would throw instead of reporting
        // the case.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

TEST(SaveExportTest, ImportReplacesTheSaveOnlyWhenTheWholeFileReads) {
    const fs::path dir =
        fs::temp_directory_path() / ("greenrow-export-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart; a folder left by an earlier process with the same
    // id is cleared here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    {
        // The block closes the store, so the export below opens a save that nothing else holds.
        OpenedStore opened = openSaveStore(save);
        opened.store->setInt("Dinero", 450);
        opened.store->setFloat("Exp", 7.5f);
        ASSERT_FALSE(opened.store->commit());
    }
    ASSERT_FALSE(exportSaveFile(save, dir / "game.json"));
    // Another device's save, carried over: the export of a different game.
    {
        OpenedStore opened = openSaveStore(save);
        opened.store->setInt("Dinero", 5);
        ASSERT_FALSE(opened.store->commit());
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the import reads it. The header is right and the text stops inside the array, so the refusal
    // comes after a good start.
    std::ofstream(dir / "broken.json")
        << "{\"format\": \"greenrow-save\", \"version\": 1, \"keys\": [";
    ASSERT_TRUE(importSaveFile(save, dir / "broken.json"));
    EXPECT_EQ(openSaveStore(save).store->getInt("Dinero"), 5); // left as it was

    // A true result means a failure, for export and import alike. Dinero goes 450, then 5, and the
    // import must bring back 450.
    ASSERT_FALSE(importSaveFile(save, dir / "game.json"));
    OpenedStore now = openSaveStore(save);
    EXPECT_EQ(now.store->getInt("Dinero"), 450);
    EXPECT_EQ(now.store->getFloat("Exp"), 7.5f);
    fs::remove_all(dir);
}

} // namespace
} // namespace greenrow
