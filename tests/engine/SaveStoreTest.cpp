// SaveStore tests: memory semantics and the change tracking that decides what a commit writes.
#include "engine/SaveStore.hpp"

#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace greenrow {
namespace {

using namespace std::string_literals;

using Contents = std::map<std::string, StoreValue, std::less<>>;

// Bits, not ==, so -0 vs 0 and NaN payloads count.
bool sameBits(const StoreValue& a, const StoreValue& b) {
    // Kind is compared before value, so an int 5 and a float 5.0f count as different even though
    // the numbers match.
    if (a.index() != b.index()) {
        return false;
    }
    if (std::holds_alternative<float>(a)) {
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    // Both sides hold the same kind here and it is not float, so plain equality is already exact.
    return a == b;
}

// Walks both change sets in step. The size check comes first because the loop tests only `ia`
// against its end; with unequal sizes `ib` could run past its own.
bool sameChanges(const StoreChanges& a, const StoreChanges& b) {
    if (a.cleared != b.cleared || a.keys.size() != b.keys.size()) {
        return false;
    }
    for (auto ia = a.keys.begin(), ib = b.keys.begin(); ia != a.keys.end(); ++ia, ++ib) {
        // An entry without a value stands for a removed key, so a removal never equals a write.
        // Matching has_value() here is also what makes it valid to dereference both sides below.
        if (ia->first != ib->first || ia->second.has_value() != ib->second.has_value()) {
            return false;
        }
        if (ia->second && !sameBits(*ia->second, *ib->second)) {
            return false;
        }
    }
    return true;
}

// Records what it is asked to commit; fails while `failWith` is set.
struct BackendLog {
    // Holds successful commits only; a failed one shows up in `attempts` but leaves no entry here.
    std::vector<StoreChanges> commits;
    // Stays set until the test resets it, so each commit in between fails with the same text.
    std::optional<std::string> failWith;
    int attempts = 0;
};

class FakeBackend : public StoreBackend {
public:
    explicit FakeBackend(std::shared_ptr<BackendLog> log) : log_(std::move(log)) {}
    std::optional<std::string> commit(const StoreChanges& changes) override {
        // Counted before the failure check, so tests can tell "tried and failed" from "never
        // called".
        ++log_->attempts;
        if (log_->failWith) {
            return log_->failWith;
        }
        log_->commits.push_back(changes);
        return std::nullopt;
    }

private:
    // Shared with the test, because the store owns the backend and destroys it with itself; the
    // log must still be readable after that.
    std::shared_ptr<BackendLog> log_;
};

struct BackedStore {
    // Must stay declared before `store`: members are initialised in declaration order, and the
    // backend built for `store` copies this pointer. The other way round it would copy a pointer
    // not yet constructed.
    std::shared_ptr<BackendLog> log = std::make_shared<BackendLog>();
    std::unique_ptr<SaveStore> store;
    // The contents given here play the part of what is already committed, so a new store starts
    // with nothing pending.
    explicit BackedStore(Contents contents = {})
        : store(std::make_unique<SaveStore>(std::make_unique<FakeBackend>(log),
                                            std::move(contents))) {}
};

TEST(SaveStoreTest, ReadsGiveTheDefaultForAbsentKeysAndOtherKinds) {
    SaveStore store;
    store.setInt("i", 7);
    store.setFloat("f", 2.5f);
    store.setString("s", "hoja");
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
        bool has;
    };
    // Each key is read as all three kinds. A wrong kind gives the same default as an absent key,
    // so only hasKey tells the two apart.
    const Case cases[] = {
        {"absent", 0, 0.0f, "", false},
        {"i", 7, 0.0f, "", true},
        {"f", 0, 2.5f, "", true},
        {"s", 0, 0.0f, "hoja", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getInt(c.key), c.asInt);
        EXPECT_EQ(store.getFloat(c.key), c.asFloat);
        EXPECT_EQ(store.getString(c.key), c.asString);
        EXPECT_EQ(store.hasKey(c.key), c.has);
    }

    // A write of another kind replaces the value and its kind.
    store.setString("i", "siete");
    // The old 7 must not survive behind the string: reading the key as an int falls back to the
    // default.
    EXPECT_EQ(store.getInt("i"), 0);
    EXPECT_EQ(store.getString("i"), "siete");
}

TEST(SaveStoreTest, KeysAndValuesAreByteExact) {
    SaveStore store;
    // Near-identical keys must stay apart: an embedded NUL, the pot record separator º
    // (C2 BA) and its lone bytes, the empty key.
    const std::string keys[] = {"a"s, "a\0"s, "a\0b"s, "\xC2\xBA"s, "\xC2"s, "\xBA"s, ""s};
    // The index makes each value unique, so two keys sharing one slot would show as a wrong value.
    // The s suffix keeps the bytes after the NUL, which a plain literal converted to a string
    // would lose.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        store.setString(keys[i], "v\0"s + std::to_string(i) + "\xC2\xBA");
    }
    // Seven keys must give seven entries; if any two were treated as equal, the later write would
    // replace the earlier and the count would drop.
    ASSERT_EQ(store.contents().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(store.getString(keys[i]), "v\0"s + std::to_string(i) + "\xC2\xBA");
    }
    EXPECT_FALSE(store.hasKey("a\0c"s));
}

TEST(SaveStoreTest, DeleteKeyAndDeleteAll) {
    SaveStore store;
    store.setInt("Dinero", 300);
    store.setInt("hojas", 5);
    store.deleteKey("Dinero");
    // Deleting a key that was never set must leave the other entries alone.
    store.deleteKey("never there");
    EXPECT_FALSE(store.hasKey("Dinero"));
    EXPECT_EQ(store.getInt("Dinero"), 0);
    EXPECT_EQ(store.getInt("hojas"), 5);
    store.deleteAll();
    EXPECT_TRUE(store.contents().empty());
    store.setInt("hojas", 1);
    EXPECT_EQ(store.getInt("hojas"), 1);
}

// A key read through a remembered place reads what a read by name gives after every kind of
// change, and never carries a place over from one store to another (a store made later at
// the same address included).
TEST(SaveStoreTest, KeysReadThroughARememberedPlaceFollowEveryChange) {
    // These three keys are reused for every store in the test, so whatever place they remember
    // from one read is carried into the next step or store.
    const StoreKey level("Nivel");
    const StoreKey exp("Exp");
    const StoreKey language("idioma");
    // Reads by name serve as the reference. Floats are compared by bits, which keeps the check
    // exact.
    auto agrees = [&](const SaveStore& store, const char* when) {
        EXPECT_EQ(store.hasKey(level), store.hasKey("Nivel")) << when;
        EXPECT_EQ(store.getInt(level), store.getInt("Nivel")) << when;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(exp)),
                  std::bit_cast<std::uint32_t>(store.getFloat("Exp")))
            << when;
        EXPECT_EQ(store.getString(language), store.getString("idioma")) << when;
    };
    // The steps build on each other in one store, so their order matters: each starts from the
    // state the previous one left, with places already remembered from its reads.
    const std::vector<std::pair<const char*, std::function<void(SaveStore&)>>> steps = {
        {"absent", [](SaveStore&) {}},
        {"added",
         [](SaveStore& s) {
             s.setInt("Nivel", 3);
             s.setFloat("Exp", 2.5f);
         }},
        {"changed in place",
         [](SaveStore& s) {
             s.setInt("Nivel", 4);
             s.setString("idioma", "es");
         }},
        {"other keys added",
         [](SaveStore& s) {
             // Gives 50 distinct keys, from "kaa" (i = 0) through "kza" (i = 25) and "kab" (i =
             // 26) to "kxb" (i = 49), so the container grows around the remembered entries.
             for (int i = 0; i < 50; ++i) {
                 std::string key = "k__";
                 key[1] = static_cast<char>('a' + i % 26);
                 key[2] = static_cast<char>('a' + i / 26);
                 s.setInt(key, i);
             }
         }},
        {"another kind",
         [](SaveStore& s) {
             s.setString("Nivel", "x");
             s.setInt("Exp", 1);
         }},
        {"deleted",
         [](SaveStore& s) {
             // "Exp" is left in place, so this step mixes absent keys with one that is still
             // there.
             s.deleteKey("Nivel");
             s.deleteKey("idioma");
         }},
        {"added again", [](SaveStore& s) { s.setInt("Nivel", 7); }},
        {"all deleted", [](SaveStore& s) { s.deleteAll(); }},
        {"after deleting all",
         [](SaveStore& s) {
             // The values set here, 9 and "en", are the ones the two-store loop below expects from
             // `a`.
             s.setInt("Nivel", 9);
             s.setString("idioma", "en");
         }},
    };
    SaveStore a;
    for (const auto& [when, change] : steps) {
        change(a);
        agrees(a, when);
    }
    // Two stores read in turn through the same keys: each gives its own values.
    BackedStore backed(Contents{{"Nivel", 20}, {"idioma", "es"s}});
    const SaveStore& b = *backed.store;
    // Alternating the stores makes each read follow one from the other store, so a place kept
    // without checking its store would give 20 where 9 is due.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a.getInt(level), 9);
        EXPECT_EQ(b.getInt(level), 20);
        EXPECT_EQ(a.getString(language), "en");
        EXPECT_EQ(b.getString(language), "es");
    }
    for (int round = 0; round < 3; ++round) {
        // Each round destroys its store before the next is made, so the allocator may hand out the
        // same address again. The value changes with the round, which exposes a place left over
        // from the previous store.
        auto fresh = std::make_unique<SaveStore>();
        fresh->setInt("Nivel", round);
        agrees(*fresh, "a fresh store");
        EXPECT_EQ(fresh->getInt(level), round);
    }
}

TEST(SaveStoreTest, PendingChangesAreTheDifferenceFromWhatWasCommitted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Setting the lowest bit leaves the value a NaN but gives it another payload.
    const float otherNan = std::bit_cast<float>(std::bit_cast<std::uint32_t>(nan) | 1u);
    const Contents committed = {{"i", 5}, {"f", 0.0f}, {"n", nan}, {"s", "x"s}};
    struct Case {
        const char* name;
        std::function<void(SaveStore&)> frame;
        StoreChanges expected;
    };
    const Case cases[] = {
        {"same values again",
         [&](SaveStore& s) {
             s.setInt("i", 5);
             s.setFloat("f", 0.0f);
             // NaN never equals itself under ==, so a store comparing that way would report this
             // unchanged value as pending.
             s.setFloat("n", nan);
             s.setString("s", "x");
         },
         {}},
        {"changed and set back",
         [](SaveStore& s) {
             s.setInt("i", 6);
             s.setInt("i", 5);
         },
         {}},
        {"removed and set back",
         [](SaveStore& s) {
             s.deleteKey("s");
             s.setString("s", "x");
         },
         {}},
        {"new key set and removed",
         [](SaveStore& s) {
             // The backend never had this key, so the result is no entry at all rather than a
             // removal.
             s.setInt("new", 1);
             s.deleteKey("new");
         },
         {}},
        {"minus zero is not zero",
         [](SaveStore& s) { s.setFloat("f", -0.0f); },
         {false, {{"f", StoreValue(-0.0f)}}}},
        {"another NaN payload",
         [&](SaveStore& s) { s.setFloat("n", otherNan); },
         {false, {{"n", StoreValue(otherNan)}}}},
        {"same number, other kind",
         [](SaveStore& s) { s.setFloat("i", 5.0f); },
         {false, {{"i", StoreValue(5.0f)}}}},
        {"remove", [](SaveStore& s) { s.deleteKey("i"); }, {false, {{"i", std::nullopt}}}},
        {"delete all", [](SaveStore& s) { s.deleteAll(); }, {true, {}}},
        // After a wipe every surviving value must be written again, even an unchanged one.
        {"delete all then set",
         [](SaveStore& s) {
             s.setInt("i", 6);
             s.deleteAll();
             s.setInt("i", 5);
             s.setInt("new", 1);
             s.deleteKey("new");
         },
         {true, {{"i", StoreValue(5)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps one case's changes out of the next.
        BackedStore backed(committed);
        c.frame(*backed.store);
        EXPECT_TRUE(sameChanges(backed.store->pendingChanges(), c.expected));
        EXPECT_EQ(backed.store->hasPendingChanges(), !c.expected.empty());
    }
}

TEST(SaveStoreTest, DeleteAllOfAnEmptyBackendIsNoChange) {
    BackedStore backed;
    // The key exists only in memory, so wiping it returns the store to the empty state it began
    // with and the cleared flag is not needed.
    backed.store->setInt("a", 1);
    backed.store->deleteAll();
    EXPECT_FALSE(backed.store->hasPendingChanges());
}

TEST(SaveStoreTest, CommitSendsOneChangeSetAndOnlyWhenSomethingChanged) {
    BackedStore backed({{"a", 1}});
    SaveStore& store = *backed.store;
    EXPECT_EQ(store.commit(), std::nullopt);
    // With nothing pending, commit reports success without calling the backend.
    EXPECT_EQ(backed.log->attempts, 0);

    store.setInt("a", 2);
    store.setString("b", "two");
    EXPECT_EQ(store.commit(), std::nullopt);
    ASSERT_EQ(backed.log->commits.size(), 1u);
    EXPECT_TRUE(sameChanges(backed.log->commits[0],
                            {false, {{"a", StoreValue(2)}, {"b", StoreValue("two"s)}}}));
    EXPECT_FALSE(store.hasPendingChanges());

    // What was committed is the new reference: writing it again is no change.
    store.setInt("a", 2);
    EXPECT_EQ(store.commit(), std::nullopt);
    EXPECT_EQ(backed.log->attempts, 1);

    // A store built without a backend never has anything pending, even after a write, and its
    // commit still succeeds.
    SaveStore memoryOnly;
    memoryOnly.setInt("a", 1);
    EXPECT_FALSE(memoryOnly.hasPendingChanges());
    EXPECT_EQ(memoryOnly.commit(), std::nullopt);
}

TEST(SaveStoreTest, FailedCommitStaysPendingAndIsRetriedWithLaterChanges) {
    BackedStore backed({{"a", 1}, {"b", 1}});
    SaveStore& store = *backed.store;
    backed.log->failWith = "disk full";
    store.setInt("a", 2);
    store.deleteAll();
    store.setInt("c", 3);
    // The backend's error text comes back to the caller unchanged.
    EXPECT_EQ(store.commit(), "disk full");
    EXPECT_TRUE(store.hasPendingChanges());

    // The failed commit did not move the reference: the wipe is still due and "c" merges.
    store.setInt("c", 4);
    store.setInt("d", 5);
    backed.log->failWith.reset();
    EXPECT_EQ(store.commit(), std::nullopt);
    ASSERT_EQ(backed.log->commits.size(), 1u);
    // "c" carries its latest value, 4 rather than 3. "a" and "b" need no removal entries because
    // the wipe already covers them.
    EXPECT_TRUE(
        sameChanges(backed.log->commits[0], {true, {{"c", StoreValue(4)}, {"d", StoreValue(5)}}}));
    EXPECT_FALSE(store.hasPendingChanges());
}

TEST(SaveStoreTest, DestructorTriesOneCommitOfPendingChanges) {
    BackedStore clean;
    // Destroying the store triggers the final commit; the log outlives it through the shared
    // pointer held in `clean`.
    clean.store.reset();
    EXPECT_EQ(clean.log->attempts, 0);

    BackedStore failing;
    failing.log->failWith = "locked";
    failing.store->setInt("a", 1);
    failing.store.reset();
    // A failure during destruction is not retried, and the count stays at one.
    EXPECT_EQ(failing.log->attempts, 1);

    BackedStore dirty;
    dirty.store->setInt("a", 1);
    dirty.store.reset();
    ASSERT_EQ(dirty.log->commits.size(), 1u);
    EXPECT_TRUE(sameChanges(dirty.log->commits[0], {false, {{"a", StoreValue(1)}}}));
}

} // namespace
} // namespace greenrow
