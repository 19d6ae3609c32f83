// SimulatedAdService: placements on timers, one video at a time, callbacks from step().
#include "ads/SimulatedAdService.hpp"

#include "engine/Services.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace greenrow {

SimulatedAdService::SimulatedAdService(Mode mode, const Input* input)
    : mode_(mode), input_(input) {}

// Matches the exact lower-case word, so "OK" or an empty text gives nullopt and the caller can
// tell an unknown mode from a real one.
std::optional<SimulatedAdService::Mode> parseAdMode(std::string_view text) {
    if (text == "ok")
        return SimulatedAdService::Mode::Ok;
    if (text == "nofill")
        return SimulatedAdService::Mode::NoFill;
    if (text == "fail")
        return SimulatedAdService::Mode::Fail;
    return std::nullopt;
}

void SimulatedAdService::addListener(AdListener& listener) {
    // A listener added twice is kept once, so it hears each report once.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void SimulatedAdService::removeListener(AdListener& listener) {
    std::erase(listeners_, &listener);
}

void SimulatedAdService::initialize(std::string_view gameId, bool testMode) {
    gameId_ = std::string(gameId);
    testMode_ = testMode;
}

// The pointer leads into placements_, so it holds until a load() adds a placement and the vector
// may move.
SimulatedAdService::Placement* SimulatedAdService::find(std::string_view id) {
    for (auto& p : placements_)
        if (p.id == id)
            return &p;
    return nullptr;
}

const SimulatedAdService::Placement* SimulatedAdService::find(std::string_view id) const {
    for (const auto& p : placements_)
        if (p.id == id)
            return &p;
    return nullptr;
}

void SimulatedAdService::load(std::string_view placementId) {
    // Loading a known id again keeps its running timer.
    if (find(placementId) == nullptr)
        placements_.push_back(Placement{std::string(placementId)});
    if (mode_ == Mode::NoFill)
        errors_.push_back("no fill for " + std::string(placementId));
}

bool SimulatedAdService::isReady(std::string_view placementId) const {
    const Placement* p = find(placementId);
    return !showing_ && p != nullptr && p->ready;
}

void SimulatedAdService::show(std::string_view placementId) {
    if (!isReady(placementId)) {
        // The refusal waits here until step() reports it as an error followed by a Failed finish.
        refused_.emplace_back(placementId);
        return;
    }
    showing_ = Showing{std::string(placementId)};
    // Every placement loses its readiness, not just the one shown, and step() leaves the timers
    // alone during a video, so the full 3 s run after it ends.
    for (auto& p : placements_) {
        p.ready = false;
        p.untilReady = kReadySeconds;
    }
}

int SimulatedAdService::secondsLeft() const {
    if (!showing_)
        return 0;
    // At 1.2 s into a 5 s video 3.8 s are left, which shows as 4.
    const float left = (mode_ == Mode::Fail ? kFailSeconds : kVideoSeconds) - showing_->elapsed;
    return left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
}

void SimulatedAdService::skip() {
    if (showing_)
        showing_->skipped = true;
}

template <class F> void SimulatedAdService::tell(F&& call) {
    // A listener may remove itself (or another) while being told.
    const auto listeners = listeners_;
    // Walks the copy but looks each pointer up in the live list, so one removed by an earlier
    // callback is not called.
    for (AdListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            call(*l);
}

void SimulatedAdService::finish(const std::string& id, AdListener::ShowResult result) {
    // Cleared before the listeners are told, so they find no video showing. This destroys the
    // stored id, which is why step() passes its own copy.
    showing_.reset();
    tell([&](AdListener& l) { l.onAdFinish(id, result); });
}

void SimulatedAdService::step(float seconds) {
    // A negative, infinite or NaN step counts as 0; a NaN would stick in the timers and no
    // comparison would end them.
    const float dt = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    // The queue is emptied before the telling, so a load() made by a listener queues its error for
    // the next step without changing the list being walked.
    for (const std::string& message : std::exchange(errors_, {}))
        tell([&](AdListener& l) { l.onAdError(message); });
    for (const std::string& id : std::exchange(refused_, {})) {
        tell([&](AdListener& l) { l.onAdError(id + " is not ready"); });
        tell([&](AdListener& l) { l.onAdFinish(id, AdListener::ShowResult::Failed); });
    }
    if (showing_) {
        const std::string id = showing_->id;
        if (!showing_->started) {
            showing_->started = true;
            tell([&](AdListener& l) { l.onAdStart(id); });
        }
        // True when a listener ran step() again from onAdStart and that ended the video.
        if (!showing_)
            return;
        if (input_ != nullptr && input_->keyHeld(Key::Escape))
            showing_->skipped = true;
        showing_->elapsed += dt;
        // Skipping is tested first, so it wins over a failure or an ending reached in the same
        // step.
        if (showing_->skipped) {
            finish(id, AdListener::ShowResult::Skipped);
        } else if (mode_ == Mode::Fail && showing_->elapsed >= kFailSeconds) {
            tell([&](AdListener& l) { l.onAdError("the video " + id + " could not play"); });
            finish(id, AdListener::ShowResult::Failed);
        } else if (showing_->elapsed >= kVideoSeconds) {
            finish(id, AdListener::ShowResult::Finished);
        }
        return;
    }
    if (mode_ == Mode::NoFill)
        return;
    // Ids are gathered first because a listener may call load() from onAdReady and so grow
    // placements_ during the loop.
    std::vector<std::string> nowReady;
    for (auto& p : placements_) {
        if (p.ready)
            continue;
        p.untilReady -= dt;
        if (p.untilReady <= 0.0f) {
            p.ready = true;
            nowReady.push_back(p.id);
        }
    }
    for (const std::string& id : nowReady)
        tell([&](AdListener& l) { l.onAdReady(id); });
}

} // namespace greenrow
