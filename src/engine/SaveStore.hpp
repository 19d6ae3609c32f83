// SaveStore: the game's persistent key-value store of int32, float and text values.
// Reads and writes work on memory and are visible at once; the changes of a frame reach the
// backend (disk) in one commit at the end of the frame. A commit that fails stays pending.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace greenrow {

using StoreValue = std::variant<std::int32_t, float, std::string>;

// What one commit must make true on disk: optionally wipe everything first, then apply the
// per-key changes (a value to write, or nullopt to remove the key).
struct StoreChanges {
    bool cleared = false;
    std::map<std::string, std::optional<StoreValue>, std::less<>> keys;
    bool empty() const { return !cleared && keys.empty(); }
};

// Where a store keeps its contents between runs. Implementations live in src/store.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Applies the changes atomically; on failure nothing is applied and a reason is returned.
    virtual std::optional<std::string> commit(const StoreChanges& changes) = 0;
};

// A fixed key read every frame: it remembers where its value lives in the store it was last
// read from, so the read costs no search and builds no string. The place is looked up again
// once any key was added or removed (in any store), which is rare after the first frames.
class StoreKey {
public:
    explicit StoreKey(std::string_view name) : name_(name) {}
    const std::string& name() const { return name_; }

private:
    friend class SaveStore;
    std::string name_;
    mutable std::uint64_t layout_ = 0;          // the store layout the remembered place belongs to
    mutable const StoreValue* value_ = nullptr; // null: absent in that layout
};

class SaveStore {
public:
    // Memory only: values live as long as this object.
    SaveStore();
    // Backed by storage: `contents` is what the backend held when opened.
    SaveStore(std::unique_ptr<StoreBackend> backend,
              std::map<std::string, StoreValue, std::less<>> contents);
    // Tries one last commit of pending changes, so dropping the store cannot silently lose
    // progress; its failure cannot be reported here, so the app flushes with commit() first.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Absent keys, or keys holding another kind, read as 0, 0.0 and "".
    std::int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    // The same through a remembered place; a string is read without a copy.
    std::int32_t getInt(const StoreKey& key) const;
    float getFloat(const StoreKey& key) const;
    const std::string& getString(const StoreKey& key) const;
    bool hasKey(const StoreKey& key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // End of frame: writes what changed since the last successful commit, in one transaction.
    // Returns the failure reason, if any; the changes then stay pending for the next commit.
    std::optional<std::string> commit();
    bool hasPendingChanges() const;
    // What the next commit would write (tools and tests); always empty on a memory store.
    const StoreChanges& pendingChanges() const { return pending_; }
    bool persistent() const { return backend_ != nullptr; }

    // All values, in key order (tools and tests).
    const std::map<std::string, StoreValue, std::less<>>& contents() const { return values_; }

private:
    void write(std::string_view key, StoreValue value);
    void noteChange(std::string_view key);
    // Keys were added or removed: every remembered place is looked up again.
    void layoutChanged();
    const StoreValue* place(const StoreKey& key) const;

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, StoreValue, std::less<>> values_;
    // What the backend holds as of the last successful commit; pending_ is always the
    // smallest change that turns it into values_, so a value set back is no change.
    std::map<std::string, StoreValue, std::less<>> committed_;
    StoreChanges pending_;
    // Unique among all stores and all their layouts, so a StoreKey never mistakes one store
    // (or a store made later at the same address) for another.
    std::uint64_t layout_ = 0;
};

} // namespace greenrow
