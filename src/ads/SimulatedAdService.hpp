// SimulatedAdService: the game's own stand-in for an advertising network, with no network.
// A loaded placement is ready 3 s after loading and after each show, none while a video
// shows; a video lasts 5 s and may be skipped (the overlay's button or the back key). Mode
// nofill never fills a placement; mode fail reports an error and fails each video after 1 s.
// Everything it reports is reported from step().
#pragma once

#include "engine/AdService.hpp"

#include <optional>
#include <string>
#include <vector>

namespace greenrow {

class Input;

class SimulatedAdService : public AdService {
public:
    enum class Mode { Ok, NoFill, Fail };
    static constexpr float kReadySeconds = 3.0f;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kFailSeconds = 1.0f;

    // `input` (optional) gives the back key, which skips a video being shown.
    explicit SimulatedAdService(Mode mode, const Input* input = nullptr);

    void addListener(AdListener& listener) override;
    void removeListener(AdListener& listener) override;
    void setBannerPosition(BannerPosition position) override { banner_ = position; }
    void initialize(std::string_view gameId, bool testMode) override;
    void load(std::string_view placementId) override;
    bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId) override;
    void step(float seconds) override;

    // What the full-screen overlay shows.
    bool showing() const { return showing_.has_value(); }
    // Whole seconds left of the video being shown (rounded up), 0 when none.
    int secondsLeft() const;
    // The overlay's skip button: the video ends skipped at the next step.
    void skip();

    Mode mode() const { return mode_; }
    const Input* input() const { return input_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Placement {
        std::string id;
        float untilReady = kReadySeconds;
        bool ready = false;
    };
    struct Showing {
        std::string id;
        float elapsed = 0.0f;
        bool started = false;
        bool skipped = false;
    };
    Placement* find(std::string_view id);
    const Placement* find(std::string_view id) const;
    void finish(const std::string& id, AdListener::ShowResult result);
    template <class F> void tell(F&& call);

    Mode mode_;
    const Input* input_;
    BannerPosition banner_ = BannerPosition::BottomCenter;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<AdListener*> listeners_;
    std::vector<Placement> placements_;
    std::optional<Showing> showing_;
    // Asked for in a game call, told at the next step.
    std::vector<std::string> errors_;
    std::vector<std::string> refused_;
};

// "ok", "nofill", "fail".
std::optional<SimulatedAdService::Mode> parseAdMode(std::string_view text);

} // namespace greenrow
