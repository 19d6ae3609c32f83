// control_ads: the game's side of advertising. The interstitial plays on a timer (first at
// 240 s, then every 480 s); the reward button shows once the rewarded video is ready and
// the last paid reward is 15 minutes old, and a video watched to the end pays 100 money
// and 1 leaf. Without an advertising service it does nothing.
#pragma once

#include "engine/AdService.hpp"
#include "engine/CalendarTime.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string>

namespace greenrow {

class SceneObject;
class publicidad_error;

class control_ads : public Component, public AdListener {
public:
    Ref<publicidad_error> pe;
    Ref<SceneObject> btn_video_recompenza;
    // Not saved: a restart clears the wait.
    CalendarTime tiempo_r;
    float timepublicidad = 240.0f;

    // The reward button.
    void video_recompenza();

    void onAdReady(std::string_view placementId) override;
    void onAdError(std::string_view message) override;
    void onAdStart(std::string_view placementId) override;
    void onAdFinish(std::string_view placementId, ShowResult result) override;

protected:
    void onCreate() override;
    void onFrame() override;
    void onRemoved() override;

private:
    std::string gameId;
    bool testMode = false;
    std::string videoR = "videoRecompenza";
    std::string videoN = "video";
    float time = 5.0f;
    bool videoR_listo = false;
    // The service this listens to; a scene change must not leave it calling a dead listener.
    AdService* service_ = nullptr;
};

} // namespace greenrow
