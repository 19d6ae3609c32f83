// ValueEvent<T>: an event slot like ConfiguredEvent whose listeners receive a value (a
// slider's new value, a field's text). Configured listeners run first, then run-time ones.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace greenrow {

template <class T> class ValueEvent {
public:
    using Listener = std::function<void(const T&)>;

    // Scene building: listeners in the order the scene data gives them.
    void addConfigured(Listener listener) { configured_.push_back(std::move(listener)); }
    // Run time: after every configured listener, in the order added.
    void addListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    void removeRuntimeListeners() { runtime_.clear(); }

    void invoke(const T& value) const {
        // Copies, so a listener that adds or clears listeners cannot invalidate the loop;
        // the value is copied too, as a listener may change its source.
        const auto configured = configured_;
        const auto runtime = runtime_;
        const T copy = value;
        for (const auto& l : configured)
            if (l)
                l(copy);
        for (const auto& l : runtime)
            if (l)
                l(copy);
    }
    std::size_t listenerCount() const { return configured_.size() + runtime_.size(); }

private:
    std::vector<Listener> configured_;
    std::vector<Listener> runtime_;
};

} // namespace greenrow
