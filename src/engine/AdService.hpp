// AdService: video advertising as the game sees it. Placements are loaded, become ready,
// and are shown; the service reports through its listeners, only from its own step, which
// the game runs once per frame before the scene, never from inside a call of the game.
#pragma once

#include <string_view>

namespace greenrow {

class AdListener {
public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

    virtual ~AdListener() = default;
    virtual void onAdReady(std::string_view placementId) = 0;
    virtual void onAdError(std::string_view message) = 0;
    virtual void onAdStart(std::string_view placementId) = 0;
    virtual void onAdFinish(std::string_view placementId, ShowResult result) = 0;
};

class AdService {
public:
    enum class BannerPosition { BottomCenter };

    virtual ~AdService() = default;
    virtual void addListener(AdListener& listener) = 0;
    virtual void removeListener(AdListener& listener) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual void load(std::string_view placementId) = 0;
    virtual bool isReady(std::string_view placementId) const = 0;
    virtual void show(std::string_view placementId) = 0;
    // Frame time in seconds; callbacks come from here.
    virtual void step(float seconds) = 0;
};

} // namespace greenrow
