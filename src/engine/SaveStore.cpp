// SaveStore: the values in memory and the tracking of what changed since the last commit.
#include "engine/SaveStore.hpp"

#include <atomic>
#include <bit>
#include <utility>

namespace greenrow {

namespace {

// Floats compare by their bits: -0 differs from 0 and a NaN equals itself, so what is
// committed is exactly what was written.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    // Compared first, so an int 1 and a float 1 count as different, and std::get<float>(b) below
    // cannot throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// The value under `key` if it holds exactly a T, else `fallback`. Nothing is converted: an int 3
// asked for as a float gives the fallback.
template <typename T>
T valueOr(const std::map<std::string, StoreValue, std::less<>>& values, std::string_view key,
          T fallback) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    return fallback;
}

// Never 0, which a StoreKey holds before its first read.
std::atomic<std::uint64_t> nextLayout{1};

} // namespace

// Makes the places remembered in StoreKeys stale. The numbers come from one counter shared by all
// stores, so a key last read through another store does not match by accident. Relaxed order is
// enough, as only uniqueness matters.
void SaveStore::layoutChanged() {
    layout_ = nextLayout.fetch_add(1, std::memory_order_relaxed);
}

// Searches the map only when the key's layout number differs from the store's. Otherwise the
// remembered pointer still holds, because std::map nodes stay put while other keys are added and
// an overwrite assigns within the node.
const StoreValue* SaveStore::place(const StoreKey& key) const {
    if (key.layout_ != layout_) {
        const auto it = values_.find(key.name_);
        // A miss is remembered too, as null, so an absent key costs no search until the layout
        // changes.
        key.value_ = it != values_.end() ? &it->second : nullptr;
        key.layout_ = layout_;
    }
    return key.value_;
}

std::int32_t SaveStore::getInt(const StoreKey& key) const {
    const StoreValue* v = place(key);
    const std::int32_t* i = v != nullptr ? std::get_if<std::int32_t>(v) : nullptr;
    return i != nullptr ? *i : 0;
}

float SaveStore::getFloat(const StoreKey& key) const {
    const StoreValue* v = place(key);
    const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : 0.0f;
}

// The reference points into the store, or at the shared empty string for a missing key or another
// type. Copy it if it must outlive a later write or delete of that key.
const std::string& SaveStore::getString(const StoreKey& key) const {
    static const std::string empty;
    const StoreValue* v = place(key);
    const std::string* text = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return text != nullptr ? *text : empty;
}

bool SaveStore::hasKey(const StoreKey& key) const {
    return place(key) != nullptr;
}

SaveStore::SaveStore() {
    layoutChanged();
}

SaveStore::SaveStore(std::unique_ptr<StoreBackend> backend,
                     std::map<std::string, StoreValue, std::less<>> contents)
    : backend_(std::move(backend)), values_(std::move(contents)) {
    layoutChanged();
    if (backend_) {
        // The contents passed in are taken as what the backend already holds, so nothing is
        // pending at the start.
        committed_ = values_;
    }
}

SaveStore::~SaveStore() {
    // The result is dropped here; a caller that must know of a failure calls commit() before.
    if (hasPendingChanges()) {
        (void)commit();
    }
}

std::int32_t SaveStore::getInt(std::string_view key) const {
    return valueOr<std::int32_t>(values_, key, 0);
}

float SaveStore::getFloat(std::string_view key) const {
    return valueOr<float>(values_, key, 0.0f);
}

std::string SaveStore::getString(std::string_view key) const {
    return valueOr<std::string>(values_, key, std::string());
}

bool SaveStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SaveStore::setInt(std::string_view key, std::int32_t value) {
    write(key, value);
}

void SaveStore::setFloat(std::string_view key, float value) {
    write(key, value);
}

void SaveStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void SaveStore::write(std::string_view key, StoreValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
        // Only a new key needs this; an overwrite, even with another type, stays in the same node.
        layoutChanged();
    }
    noteChange(key);
}

void SaveStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    layoutChanged();
    noteChange(key);
}

void SaveStore::deleteAll() {
    values_.clear();
    layoutChanged();
    if (!backend_) {
        return;
    }
    // The wipe covers whatever these changes would have done.
    pending_.keys.clear();
    // Wiping a backend that already holds nothing would be a write for no change.
    pending_.cleared = !committed_.empty();
}

// Keeps pending_ as the smallest difference from the backend; call it after values_ has changed.
// With 5 committed, writing 8 records 8, and writing 5 again removes the entry, leaving nothing to
// commit.
void SaveStore::noteChange(std::string_view key) {
    if (!backend_) {
        return;
    }
    // What the backend will hold for this key before the per-key changes are applied.
    const StoreValue* base = nullptr;
    // After a pending wipe the base is empty, so even a value equal to the committed one must be
    // recorded again.
    if (!pending_.cleared) {
        if (const auto it = committed_.find(key); it != committed_.end()) {
            base = &it->second;
        }
    }
    const auto now = values_.find(key);
    const StoreValue* current = now != values_.end() ? &now->second : nullptr;

    const bool unchanged = (base == nullptr && current == nullptr) ||
                           (base != nullptr && current != nullptr && sameValue(*base, *current));
    if (unchanged) {
        if (const auto it = pending_.keys.find(key); it != pending_.keys.end()) {
            pending_.keys.erase(it);
        }
        return;
    }
    // Left empty, it stands for a deletion.
    std::optional<StoreValue> change;
    if (current != nullptr) {
        change = *current;
    }
    if (const auto it = pending_.keys.find(key); it != pending_.keys.end()) {
        it->second = std::move(change);
    } else {
        pending_.keys.emplace(std::string(key), std::move(change));
    }
}

// Returns nothing on success or when there is nothing to do, else the backend's failure.
std::optional<std::string> SaveStore::commit() {
    if (!backend_ || pending_.empty()) {
        return std::nullopt;
    }
    if (auto failure = backend_->commit(pending_)) {
        // Nothing was applied: the changes stay pending and later writes merge on top.
        return failure;
    }
    // Repeats on committed_ what the backend was given, the wipe before the keys, or values
    // written after deleteAll() would be lost from it.
    if (pending_.cleared) {
        committed_.clear();
    }
    for (auto& [key, change] : pending_.keys) {
        if (change) {
            committed_.insert_or_assign(key, std::move(*change));
        } else {
            committed_.erase(key);
        }
    }
    pending_ = StoreChanges{};
    return std::nullopt;
}

bool SaveStore::hasPendingChanges() const {
    return !pending_.empty();
}

} // namespace greenrow
