// ConfiguredEvent: an event slot whose listeners are set when the scene is built; listeners
// added at run time always run after the configured ones.
#pragma once

#include <functional>
#include <vector>

namespace greenrow {

class ConfiguredEvent {
public:
    using Listener = std::function<void()>;

    // Scene building: listeners in the order the scene data gives them.
    void addConfigured(Listener listener) { configured_.push_back(std::move(listener)); }
    // Run time: after every configured listener, in the order added.
    void addListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    void removeRuntimeListeners() { runtime_.clear(); }

    void invoke() const {
        // Copies, so a listener that adds or clears listeners cannot invalidate the loop.
        const auto configured = configured_;
        const auto runtime = runtime_;
        for (const auto& l : configured)
            if (l)
                l();
        for (const auto& l : runtime)
            if (l)
                l();
    }
    std::size_t listenerCount() const { return configured_.size() + runtime_.size(); }

private:
    std::vector<Listener> configured_;
    std::vector<Listener> runtime_;
};

} // namespace greenrow
