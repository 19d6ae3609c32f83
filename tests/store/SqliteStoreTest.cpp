// SqliteStore tests: real save files in a temporary folder, checked through the store and
// through a second, independent SQLite connection.
#include "store/SqliteStore.hpp"

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace greenrow {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Contents = std::map<std::string, StoreValue, std::less<>>;

// Gives nullopt when the file cannot be opened, so a missing file stays distinct from an empty
// one. The damaged-file test relies on this to record just the side files that exist.
std::optional<std::string> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, and whoever
// opens the file next sees the bytes in place.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a folder with its bytes: "untouched" means this does not change. Of the
// -shm index only its presence counts: any reader, even a read-only one, marks its place in it.
std::map<std::string, std::string> folderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        files[name] =
            name.ends_with("-shm") ? "<index>" : readBytes(entry.path()).value_or("<unreadable>");
    }
    return files;
}

// Names and sizes only: a failing comparison must not print whole files.
std::string listing(const std::map<std::string, std::string>& files) {
    std::string text;
    for (const auto& [name, bytes] : files) {
        text += name + " (" + std::to_string(bytes.size()) + " bytes)\n";
    }
    return text;
}

std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const auto& m : messages) {
        all += m + "\n";
    }
    return all;
}

// An independent connection, as another program (or the next run) would see the file.
class RawDb {
public:
    // A constructor cannot use ASSERT, which returns from the enclosing function, so a failed open
    // is recorded here and the calls after it still run.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    // When this is the last connection to a log-mode file, closing folds the -wal into the main
    // file and removes it, unless keepLogOnClose() was called. Tests that scope a RawDb tightly
    // count on that.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Closing then leaves the log unfolded, as a killed process would.
    void keepLogOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
    std::int64_t count(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::int64_t value = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
        }
        // Finalizing ends the read as well, so the next call sees what other connections have
        // committed since. A statement left open would also keep sqlite3_close from closing the
        // connection. Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// Floats are compared by bit pattern because == gets two cases wrong for a round trip: a NaN never
// equals itself, and -0.0f equals 0.0f although the sign bit differs. Values of different kinds
// are unequal before any value is looked at.
bool sameBits(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (std::holds_alternative<float>(a)) {
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer, and the finished
        // name is read back from the same string.
        std::string pattern = (fs::temp_directory_path() / "greenrow-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        // The read-only folder case takes write permission off dir_, and entries cannot be removed
        // from such a folder by an ordinary user. The error_code overloads keep a failed cleanup
        // from throwing out of the teardown.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(SqliteStoreTest, ValuesSurviveARestartBitExact) {
    // Neither "prefs" nor "greenrow" exists yet, so opening has to create the folders on the way
    // to the file.
    const fs::path nested = dir_ / "prefs" / "greenrow" / "save.db";
    // Values that a careless conversion would change: both ends of the int range, negative zero,
    // denormals, an infinity, a NaN with payload bits, and empty or NUL-holding text. The s suffix
    // keeps what follows a NUL: without it "a\0b" would end after "a". Literals are split after
    // \xBA because a hex escape swallows every hex digit that follows, so "\xBA3" would be read as
    // one escape.
    const Contents values = {
        {"Dinero", std::numeric_limits<std::int32_t>::max()},
        {"Nivel", std::numeric_limits<std::int32_t>::min()},
        {"cero", 0},
        {"Exp", -0.0f},
        {"denorm", std::numeric_limits<float>::denorm_min()},
        {"-denorm", -std::numeric_limits<float>::denorm_min()},
        {"big", std::numeric_limits<float>::max()},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::bit_cast<float>(0x7fc00123u)},
        {"tenth", 0.1f},
        {"MacetaNumero0", "False\xC2\xBA"
                          "3\xC2\xBA"
                          "2021/3/7 9:5:0"s},
        {"nul\0key\xC2\xBA"s, "a\0b"s},
        {"empty", ""s},
        {"", "empty key"s},
    };
    {
        OpenedStore opened = openSaveStore(nested);
        ASSERT_TRUE(opened.onDisk) << joined(opened.messages);
        EXPECT_TRUE(opened.messages.empty()) << joined(opened.messages);
        for (const auto& [key, value] : values) {
            // Picks the setter from the type the variant holds, so each value is stored under its
            // own kind. The init capture k gives the lambda an ordinary name for the structured
            // binding.
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::int32_t>) {
                        opened.store->setInt(k, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        opened.store->setFloat(k, v);
                    } else {
                        opened.store->setString(k, v);
                    }
                },
                value);
        }
        // commit() returns an error text, and nullopt means success. The store is then closed at
        // the end of the block, so the second open has to get its values from disk.
        ASSERT_EQ(opened.store->commit(), std::nullopt);
    }
    OpenedStore reopened = openSaveStore(nested);
    ASSERT_TRUE(reopened.onDisk) << joined(reopened.messages);
    EXPECT_TRUE(reopened.messages.empty()) << joined(reopened.messages);
    const auto& loaded = reopened.store->contents();
    // With the sizes equal, finding each expected key below also proves that no extra key
    // appeared.
    ASSERT_EQ(loaded.size(), values.size());
    for (const auto& [key, value] : values) {
        const auto it = loaded.find(key);
        ASSERT_NE(it, loaded.end()) << key;
        EXPECT_TRUE(sameBits(it->second, value)) << key;
    }
    // Read through plain SQLite, so the format number is checked in the file itself and not as the
    // store reports it.
    RawDb raw(nested);
    EXPECT_EQ(raw.count("PRAGMA user_version"), kSaveSchemaVersion);
}

TEST_F(SqliteStoreTest, CommitWithoutChangeLeavesTheFilesAlone) {
    OpenedStore opened = openSaveStore(file_);
    ASSERT_TRUE(opened.onDisk);
    SaveStore& store = *opened.store;
    store.setInt("Dinero", 300);
    store.setFloat("Exp", 1.5f);
    store.setString("Idioma", "es");
    ASSERT_EQ(store.commit(), std::nullopt);

    // A commit lands in the log first, so the main file alone could look unchanged even after a
    // write. Both files are therefore compared, and the log has to exist for the comparison to
    // mean anything.
    const fs::path wal = file_.string() + "-wal";
    const auto dbBefore = readBytes(file_);
    const auto walBefore = readBytes(wal);
    ASSERT_TRUE(walBefore.has_value());
    const auto dbTime = fs::last_write_time(file_);
    const auto walTime = fs::last_write_time(wal);
    // File times tick coarsely; let a tick pass so that a write would show in them.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));

    // Exp goes to 2.0 and back to 1.5, the committed value. Pending changes must therefore be
    // judged against what was last committed and not by whether a setter was called.
    store.setInt("Dinero", 300);
    store.setFloat("Exp", 2.0f);
    store.setFloat("Exp", 1.5f);
    store.setString("Idioma", "es");
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(store.commit(), std::nullopt);
    EXPECT_EQ(store.commit(), std::nullopt);

    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both files in full on a mismatch.
    EXPECT_TRUE(readBytes(file_) == dbBefore);
    EXPECT_TRUE(readBytes(wal) == walBefore);
    EXPECT_EQ(fs::last_write_time(file_), dbTime);
    EXPECT_EQ(fs::last_write_time(wal), walTime);
}

TEST_F(SqliteStoreTest, DeleteAllReachesTheFile) {
    OpenedStore opened = openSaveStore(file_);
    ASSERT_TRUE(opened.onDisk);
    SaveStore& store = *opened.store;
    for (int i = 0; i < 50; ++i) {
        store.setInt("MacetaNumero" + std::to_string(i), i);
    }
    ASSERT_EQ(store.commit(), std::nullopt);

    // Cleared and refilled in one frame: one commit wipes, then writes.
    store.deleteAll();
    store.setInt("Dinero", 300);
    ASSERT_EQ(store.commit(), std::nullopt);
    RawDb raw(file_);
    // One row is left of 51 written: the 50 MacetaNumero keys are gone, while Dinero, set after
    // deleteAll(), survives. Writing before wiping would leave 0 rows here.
    EXPECT_EQ(raw.count("SELECT count(*) FROM kv"), 1);
    EXPECT_EQ(raw.count("SELECT value FROM kv WHERE key = 'Dinero'"), 300);

    // A wipe with no later write is a change too and must reach the file by itself.
    store.deleteAll();
    ASSERT_EQ(store.commit(), std::nullopt);
    EXPECT_EQ(raw.count("SELECT count(*) FROM kv"), 0);
}

TEST_F(SqliteStoreTest, CommitBlockedByAnotherWriterIsRetried) {
    OpenedStore opened = openSaveStore(file_);
    ASSERT_TRUE(opened.onDisk);
    SaveStore& store = *opened.store;
    // Two committed keys, so that the blocked commit can carry a deletion as well as a new value.
    store.setInt("a", 1);
    store.setInt("gone", 1);
    ASSERT_EQ(store.commit(), std::nullopt);

    RawDb other(file_);
    // Holds the write lock until the COMMIT below. In log mode others may still read meanwhile, so
    // it is the store's write that gets refused.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store.setInt("b", 2);
    store.deleteKey("gone");
    const auto failure = store.commit();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("in use"), std::string::npos) << *failure;
    // A failed commit must keep its changes queued: nothing sets b or deletes gone a second time
    // before the retry.
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(other.count("SELECT count(*) FROM kv WHERE key = 'b'"), 0);

    // A change made between the failure and the retry has to join those already waiting.
    store.setString("c", "tres");
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    ASSERT_EQ(store.commit(), std::nullopt);
    EXPECT_FALSE(store.hasPendingChanges());
    // a comes from the first commit, b and c from the retry, and gone is deleted: 3 rows. A retry
    // that forgot the deletion would leave 4.
    EXPECT_EQ(other.count("SELECT count(*) FROM kv"), 3);
    EXPECT_EQ(other.count("SELECT count(*) FROM kv WHERE key IN ('a', 'b', 'c')"), 3);
}

TEST_F(SqliteStoreTest, CommitFailingMidwayAppliesNothing) {
    OpenedStore opened = openSaveStore(file_);
    ASSERT_TRUE(opened.onDisk);
    SaveStore& store = *opened.store;
    store.setInt("a", 1);
    ASSERT_EQ(store.commit(), std::nullopt);

    // Refuses one row of the transaction after others were written, as a full disk would.
    RawDb other(file_);
    // RAISE(ABORT) fails the one insert with an error and leaves the transaction open, so undoing
    // the wipe and any row already written is up to the store's own rollback.
    ASSERT_EQ(other.exec("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'z' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    store.deleteAll();
    store.setInt("b", 2);
    store.setInt("z", 26);
    ASSERT_TRUE(store.commit().has_value());
    // The wipe belongs to the same transaction as the inserts, so a refused z must bring a back
    // with its old value 1 and leave no trace of b.
    EXPECT_EQ(other.count("SELECT count(*) FROM kv"), 1);
    EXPECT_EQ(other.count("SELECT value FROM kv WHERE key = 'a'"), 1);

    ASSERT_EQ(other.exec("DROP TRIGGER refuse"), SQLITE_OK);
    // Nothing is set again before this commit. The queued wipe and both inserts must all be
    // replayed, which gives b and z and no a.
    ASSERT_EQ(store.commit(), std::nullopt);
    EXPECT_EQ(other.count("SELECT count(*) FROM kv"), 2);
    EXPECT_EQ(other.count("SELECT count(*) FROM kv WHERE key IN ('b', 'z')"), 2);
}

// Spoils the main file and both side files, so the test can see all three moved together. The s
// suffix keeps the NUL inside the -shm text, making it 9 bytes instead of 3.
void spoilGarbage(const fs::path& file) {
    writeBytes(file, "this is no database\n"s + std::string(5000, '\x5a'));
    writeBytes(file.string() + "-wal", std::string(100, '\x77'));
    writeBytes(file.string() + "-shm", "shm\0bytes"s);
}

// A page that no table uses: every read works, only the integrity check sees it.
void spoilWithOrphanPage(const fs::path& file) {
    {
        // The store is closed at the end of this block, which folds its log into the main file.
        // Only then do the bytes read below hold the whole save.
        OpenedStore opened = openSaveStore(file);
        opened.store->setInt("Dinero", 300);
        ASSERT_EQ(opened.store->commit(), std::nullopt);
    }
    std::string bytes = readBytes(file).value();
    ASSERT_EQ(bytes.size() % 4096, 0u);
    // Bytes 28 to 31 of a SQLite header hold the database size in pages, high byte first. A file
    // of 12288 bytes has 3 pages, so pages becomes 4 and the loop writes 0, 0, 0, 4, using shifts
    // of 24, 16, 8 and 0.
    const auto pages = static_cast<std::uint32_t>(bytes.size() / 4096 + 1);
    for (int i = 0; i < 4; ++i) {
        bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
    }
    // The file grows by the page just added to the count, so its length and its header agree and
    // the unused page is the sole damage.
    bytes.append(4096, '\0');
    writeBytes(file, bytes);
}

void spoilPage(const fs::path& file) {
    {
        OpenedStore opened = openSaveStore(file);
        // 400 values of 40 bytes come to 16000 bytes before keys and overhead, more than the three
        // 4096-byte pages the assertion below asks for.
        for (int i = 0; i < 400; ++i) {
            opened.store->setString("MacetaNumero" + std::to_string(i), std::string(40, 'p'));
        }
        ASSERT_EQ(opened.store->commit(), std::nullopt);
    }
    // Page 2 onwards (4096-byte pages) belong to table kv: a valid header over broken trees.
    std::string bytes = readBytes(file).value();
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Covers bytes 4096 to 12287, pages 2 and 3, and leaves page 1 with the file header intact.
    // The first byte of each overwritten page becomes 0, since 4096 * 7 is a multiple of 256, and
    // 0 is no valid b-tree page type.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    writeBytes(file, bytes);
}

// The names are in key order, which spoilKeyOrder breaks by renaming the middle one. The store
// closes on return, so callers can edit the main file directly.
void writeThreeKeys(const fs::path& file) {
    OpenedStore opened = openSaveStore(file);
    opened.store->setInt("Dinero", 1);
    opened.store->setInt("Hojas", 2);
    opened.store->setInt("Nivel", 3);
    ASSERT_EQ(opened.store->commit(), std::nullopt);
}

// The first row of a check pragma, read without creating anything beside the file.
std::string checkOf(const fs::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    std::string first;
    // immutable=1 makes SQLite skip locking and ignore any log, so no side file appears that would
    // later be counted among the spoiled ones. The parameter is read only when SQLITE_OPEN_URI is
    // given.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(
            db, pragma,
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
                // A nonzero return stops the query after its first row, so sqlite3_exec reports an
                // abort, which is expected and ignored. If no row arrives, the result stays empty,
                // which is not "ok" either.
                return 1;
            },
            &first, nullptr);
    }
    // Runs after a failed open too, because SQLite usually hands out a handle even then and it has
    // to be released.
    sqlite3_close(db);
    return first;
}

// One key renamed in place in its b-tree page, so the keys are no longer in order: every
// page is well formed and the quick check passes, only the full check sees it.
void spoilKeyOrder(const fs::path& file) {
    writeThreeKeys(file);
    std::string bytes = readBytes(file).value();
    const auto at = bytes.find("Hojas");
    ASSERT_NE(at, std::string::npos);
    // The name must occur just once, or the edit could hit something other than the row's key.
    ASSERT_EQ(bytes.find("Hojas", at + 1), std::string::npos);
    // Both names are 5 bytes long, so the lengths stored in the page stay right. The keys now read
    // Dinero, Zorro, Nivel, and Zorro sorts after Nivel.
    bytes.replace(at, 5, "Zorro");
    writeBytes(file, bytes);
    // Pins down that this damage slips past the quick check. Without it the case could pass for a
    // reason the broken-pages case already covers.
    ASSERT_EQ(checkOf(file, "PRAGMA quick_check"), "ok");
    ASSERT_NE(checkOf(file, "PRAGMA integrity_check"), "ok");
}

void spoilOneByteShort(const fs::path& file) {
    writeThreeKeys(file);
    std::string bytes = readBytes(file).value();
    // The last page is now 4095 bytes long while the header still counts it as a whole one.
    bytes.pop_back();
    writeBytes(file, bytes);
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndAFreshOneStarted) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {{"not a database", spoilGarbage},
                 {"broken pages", spoilPage},
                 {"fails the integrity check", spoilWithOrphanPage},
                 {"keys out of order", spoilKeyOrder},
                 {"one byte short", spoilOneByteShort}};
    // dir_ is not emptied between cases, so the folders set aside earlier pile up. This map tells
    // the new one from the old and holds the main file's bytes for the final check. Each later
    // case also spoils the working save its predecessor left.
    std::map<std::string, std::string> keptAside;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(file_);
        std::map<std::string, std::string> spoiled;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (const auto bytes = readBytes(file_.string() + suffix)) {
                spoiled[suffix] = *bytes;
            }
        }

        OpenedStore opened = openSaveStore(file_);
        ASSERT_TRUE(opened.onDisk) << joined(opened.messages);
        EXPECT_TRUE(opened.store->contents().empty());
        const std::string messages = joined(opened.messages);

        // Exactly one new dated folder, holding the spoiled files byte-identical.
        std::string asideDb;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            // The main file's path relative to dir_, so adding a suffix below gives its side
            // files, as in "save.db.damaged-.../save.db-wal".
            const std::string name = entry.path().filename().string() + "/save.db";
            if (name.starts_with("save.db.damaged-") && entry.is_directory() &&
                !keptAside.contains(name)) {
                EXPECT_TRUE(asideDb.empty()) << asideDb << " and " << name;
                asideDb = name;
            }
        }
        ASSERT_FALSE(asideDb.empty()) << messages;
        // Equal counts, together with the byte comparison below, show that the folder holds the
        // spoiled files and nothing else.
        EXPECT_EQ(folderBytes((dir_ / asideDb).parent_path()).size(), spoiled.size());
        for (const auto& [suffix, bytes] : spoiled) {
            const fs::path aside = dir_ / (asideDb + suffix);
            EXPECT_TRUE(readBytes(aside) == bytes) << aside << " differs";
            EXPECT_NE(messages.find(aside.string()), std::string::npos) << messages;
        }
        keptAside[asideDb] = spoiled[""];

        // The fresh save works and persists.
        opened.store->setInt("Dinero", 300);
        ASSERT_EQ(opened.store->commit(), std::nullopt);
        // Closes the store first, so the second open reads what reached the disk instead of
        // sharing the file with a live connection.
        opened.store.reset();
        OpenedStore again = openSaveStore(file_);
        ASSERT_TRUE(again.onDisk) << joined(again.messages);
        EXPECT_EQ(again.store->getInt("Dinero"), 300);
    }
    // An earlier set-aside file is never overwritten, even within the same second.
    for (const auto& [name, bytes] : keptAside) {
        EXPECT_TRUE(readBytes(dir_ / name) == bytes) << name << " differs";
    }
}

// Runs `open` as an unprivileged user when we are root, since root ignores file modes;
// reports whether the store came out on disk, and its messages.
std::pair<bool, std::string> openWithoutPrivileges(const fs::path& file) {
    if (geteuid() != 0) {
        OpenedStore opened = openSaveStore(file);
        return {opened.onDisk, joined(opened.messages)};
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        // Trouble in the helper itself is reported as "on disk", the answer the test does not
        // expect, so it fails the test instead of passing for a refusal.
        return {true, "pipe failed"};
    }
    // Dropping root cannot be undone, and the parent still needs its rights for the remaining work
    // and the cleanup, so a child process gives them up instead.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        // The group goes first: once setuid has given root away, setgid would be refused.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            // _exit skips the exit handlers and buffered output copied from the parent, which
            // would otherwise run or print twice.
            _exit(2);
        }
        OpenedStore opened = openSaveStore(file);
        // The first character carries onDisk as '1' or '0' and the messages follow, so the report
        // is never empty and an empty one means that the child failed.
        std::string report(1, opened.onDisk ? '1' : '0');
        report += joined(opened.messages);
        // _exit runs no destructors, so the store is closed by hand.
        opened.store.reset();
        const ssize_t written = write(pipeEnds[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 3);
    }
    // While the parent holds a write end itself, read() below would never see the end of the pipe
    // and the loop would hang.
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    ssize_t got = 0;
    // Drained before waitpid: a child whose report exceeds the pipe's capacity blocks in write()
    // until someone reads, and waiting first would then deadlock.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty()) {
        return {true, "child failed with status " + std::to_string(status)};
    }
    return {report[0] == '1', report.substr(1)};
}

TEST_F(SqliteStoreTest, UnusableFileIsLeftUntouchedAndTheGamePlaysInMemory) {
    const auto writeSave = [this] {
        OpenedStore opened = openSaveStore(file_);
        opened.store->setInt("Dinero", 1234);
        ASSERT_EQ(opened.store->commit(), std::nullopt);
    };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* why; // a word the message must contain
        bool unprivileged = false;
    };
    // Lives outside the cases so that the lock is still held when the store opens the file, after
    // prepare() has returned.
    std::unique_ptr<RawDb> holder;
    const Case cases[] = {
        {"newer version",
         [&] {
             writeSave();
             RawDb raw(file_);
             // Must stay above kSaveSchemaVersion, or the case no longer describes a newer save.
             // raw closes at the end of the lambda and folds its log, so here the file header
             // itself shows the version.
             ASSERT_EQ(raw.exec("PRAGMA user_version = 2"), SQLITE_OK);
         },
         "newer"},
        {"newer version in the log only",
         [&] {
             writeSave();
             // A newer game killed before folding its log into the file: only SQLite (not the
             // file header) sees the new version, and closing must not fold it in for it.
             RawDb raw(file_);
             raw.keepLogOnClose();
             ASSERT_EQ(raw.exec("PRAGMA user_version = 3"), SQLITE_OK);
         },
         "newer"},
        {"locked by another program",
         [&] {
             writeSave();
             holder = std::make_unique<RawDb>(file_);
             // In log mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking
             // mode shuts readers out as well, so the store cannot even load the save.
             ASSERT_EQ(holder->exec("PRAGMA locking_mode = EXCLUSIVE"), SQLITE_OK);
             ASSERT_EQ(holder->exec("BEGIN EXCLUSIVE"), SQLITE_OK);
         },
         "in use"},
        {"read-only file",
         [&] {
             writeSave();
             fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read |
                                        fs::perms::others_read);
             // The folder is opened to everyone, since mkdtemp made it for its owner alone. The
             // file's own mode is then the sole obstacle for the unprivileged user.
             fs::permissions(dir_, fs::perms::all);
         },
         "no permission to write", true},
        {"read-only folder",
         [&] {
             writeSave();
             // The reverse of the case before: the file itself may be written, but no -wal or -shm
             // can be created beside it.
             fs::permissions(file_, fs::perms::all);
             fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
         },
         "no permission to write", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permissions are restored before the cleanup, since a folder without write permission
        // does not give up its entries.
        fs::permissions(dir_, fs::perms::all);
        for (const auto& entry : fs::directory_iterator(dir_)) {
            fs::remove(entry.path());
        }
        c.prepare();
        // Taken after prepare() and before the store opens, so any difference later comes from
        // opening. Comparing the whole folder also catches a new file left beside the save.
        const auto before = folderBytes(dir_);
        const auto timeBefore = fs::last_write_time(file_);

        std::string messages;
        if (c.unprivileged) {
            // The store lived in the child process, so its report is all there is to check. The
            // in-memory behaviour is tested in the other branch.
            const auto [onDisk, text] = openWithoutPrivileges(file_);
            EXPECT_FALSE(onDisk) << text;
            messages = text;
        } else {
            OpenedStore opened = openSaveStore(file_);
            EXPECT_FALSE(opened.onDisk);
            ASSERT_TRUE(opened.store);
            EXPECT_FALSE(opened.store->persistent());
            EXPECT_TRUE(opened.store->contents().empty());
            opened.store->setInt("Dinero", 1);
            EXPECT_EQ(opened.store->getInt("Dinero"), 1);
            // Having nowhere to write is not a failure: committing in memory succeeds, so play
            // goes on without an error each time.
            EXPECT_EQ(opened.store->commit(), std::nullopt);
            messages = joined(opened.messages);
        }
        EXPECT_NE(messages.find(file_.string()), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.why), std::string::npos) << messages;
        EXPECT_NE(messages.find("untouched"), std::string::npos) << messages;

        const auto after = folderBytes(dir_);
        EXPECT_TRUE(after == before) << "before:\n"
                                     << listing(before) << "after:\n"
                                     << listing(after);
        EXPECT_EQ(fs::last_write_time(file_), timeBefore);
        // Releases the lock before the next case empties the folder and writes a new save.
        holder.reset();
    }
}

// What a folder holds, by name: a regular file's bytes, or only its kind for anything else
// (a FIFO must never be read). Exact, -shm included: nothing may even be created.
std::map<std::string, std::string> exactFolder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // symlink_status does not follow links, so the link to /dev/null is recorded as a link and
        // the device behind it is never read.
        const auto type = fs::symlink_status(entry.path()).type();
        files[entry.path().filename().string()] =
            type == fs::file_type::regular
                ? readBytes(entry.path()).value_or("<unreadable>")
                : "<kind " + std::to_string(static_cast<int>(type)) + ">";
    }
    return files;
}

TEST_F(SqliteStoreTest, FileThatIsNoGreenrowSaveIsLeftByteIdentical) {
    const auto withSql = [this](const char* sql) {
        // Keeps just the pointer, which is enough because the callers pass string literals. raw
        // closes when the returned lambda ends, so the log-mode case is folded into one file
        // before the folder is recorded.
        return [this, sql] {
            RawDb raw(file_);
            ASSERT_EQ(raw.exec(sql), SQLITE_OK);
        };
    };
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* why; // words the message must contain
    } cases[] = {
        {"another program's tables",
         withSql("CREATE TABLE notes(id INTEGER PRIMARY KEY, text); INSERT INTO notes(text) "
                 "VALUES ('keep me')"),
         "tables of its own: notes"},
        {"another program's tables, log mode",
         withSql("PRAGMA journal_mode = WAL; CREATE TABLE notes(text); INSERT INTO notes "
                 "VALUES ('keep me')"),
         "tables of its own: notes"},
        {"our kv without a save format",
         withSql("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                 "WITHOUT ROWID"),
         "no save format"},
        {"a save with a table beside kv",
         [this] {
             // Starts from a valid save, so the additional table is the sole reason for refusing
             // it.
             writeThreeKeys(file_);
             RawDb raw(file_);
             ASSERT_EQ(raw.exec("CREATE TABLE extra(x)"), SQLITE_OK);
         },
         "tables of its own: extra"},
        {"format 1 without kv", withSql("PRAGMA user_version = 1"), "no table kv"},
        {"kv is a view",
         withSql("CREATE VIEW kv AS SELECT 'k' AS key, 0 AS kind, 1 AS value; "
                 "PRAGMA user_version = 1"),
         "view"},
        {"kv with two columns",
         withSql("CREATE TABLE kv(key TEXT PRIMARY KEY, value); PRAGMA user_version = 1"),
         "not laid out"},
        {"kv without a primary key",
         withSql("CREATE TABLE kv(key TEXT, kind INTEGER, value); PRAGMA user_version = 1"),
         "not laid out"},
        {"a named pipe", [this] { ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0); }, "named pipe"},
        {"a folder", [this] { fs::create_directory(file_); }, "folder"},
        {"a device", [this] { fs::create_symlink("/dev/null", file_); }, "device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all is needed because one case leaves a folder at the save's path. For the device
        // case it removes the link and not its target.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.prepare();
        const auto before = exactFolder(dir_);

        // Opening a named pipe for reading normally waits for a writer, so a store that opened the
        // path before looking at its kind would hang here instead of failing.
        OpenedStore opened = openSaveStore(file_);
        EXPECT_FALSE(opened.onDisk);
        ASSERT_TRUE(opened.store);
        EXPECT_FALSE(opened.store->persistent());
        const std::string messages = joined(opened.messages);
        EXPECT_NE(messages.find(file_.string()), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.why), std::string::npos) << messages;
        EXPECT_NE(messages.find("untouched"), std::string::npos) << messages;

        const auto after = exactFolder(dir_);
        EXPECT_TRUE(after == before) << "before:\n"
                                     << listing(before) << "after:\n"
                                     << listing(after);
    }
}

TEST_F(SqliteStoreTest, UnreadableRowsAreSkippedWithAMessage) {
    {
        OpenedStore opened = openSaveStore(file_);
        opened.store->setInt("Dinero", 300);
        ASSERT_EQ(opened.store->commit(), std::nullopt);
    }
    {
        RawDb raw(file_);
        // Each row breaks one rule: kind 7 does not exist, 'x' is text under the int kind 0,
        // 4294967296 is 2^32 and does not fit 32 bits, and -1 is refused under kind 1. The last
        // key is an escape byte, "[2J" and a million k's: 1 + 3 + 1000000 = 1000004 bytes.
        ASSERT_EQ(raw.exec("INSERT INTO kv VALUES ('odd kind', 7, 1), ('text as int', 0, 'x'), "
                           "('int too big', 0, 4294967296), ('float bits', 1, -1), "
                           "(char(27) || '[2J' || printf('%.*c', 1000000, 'k'), 7, 1)"),
                  SQLITE_OK);
    }
    OpenedStore opened = openSaveStore(file_);
    // Bad rows alone do not make the file count as damaged: it stays in use and its one readable
    // key loads.
    ASSERT_TRUE(opened.onDisk);
    EXPECT_EQ(opened.store->contents().size(), 1u);
    EXPECT_EQ(opened.store->getInt("Dinero"), 300);
    const std::string messages = joined(opened.messages);
    for (const char* key : {"odd kind", "text as int", "int too big", "float bits"}) {
        EXPECT_NE(messages.find(key), std::string::npos) << messages;
    }
    // A key of a million bytes with a terminal escape: escaped, cut, its size said.
    EXPECT_NE(messages.find("\\x1B[2Jkkk"), std::string::npos);
    EXPECT_NE(messages.find("(1000004 bytes)"), std::string::npos);
    EXPECT_EQ(messages.find('\x1b'), std::string::npos);
    // Bounds the text for all five skipped rows together, so a huge key cannot flood the log.
    EXPECT_LT(messages.size(), 2000u);
}

} // namespace
} // namespace greenrow
