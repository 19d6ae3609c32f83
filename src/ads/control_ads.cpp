// control_ads: timers, the reward button and the service's reports.
#include "ads/control_ads.hpp"

#include "ads/publicidad_error.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "state/DineroYHojas.hpp"

#ifndef GREENROW_GAME_ID
#error "GREENROW_GAME_ID is set by the build"
#endif

namespace greenrow {

namespace {
constexpr std::int32_t kPremioDinero = 100;
constexpr std::int32_t kPremioHojas = 1;
// Minutes, unlike the two values below, which are in seconds of frame time.
constexpr std::int64_t kEsperaMinutos = 15;
constexpr float kRevision = 60.0f;
constexpr float kEntreAnuncios = 480.0f;
} // namespace

void control_ads::onCreate() {
    gameId = GREENROW_GAME_ID;
    service_ = services().ads;
    if (service_ == nullptr)
        return;
    // Listening starts before the loads, so no report about them is missed.
    service_->addListener(*this);
    service_->setBannerPosition(AdService::BannerPosition::BottomCenter);
    service_->initialize(gameId, testMode);
    service_->load(videoR);
    service_->load(videoN);
}

void control_ads::onRemoved() {
    if (service_ != nullptr)
        service_->removeListener(*this);
    service_ = nullptr;
}

void control_ads::onFrame() {
    time -= frameTime();
    timepublicidad -= frameTime();
    if (service_ == nullptr)
        return;
    // The first look comes once 5 s have run out. If the video or the wait is not ready then, time
    // stays below zero and the test repeats every frame.
    if (time < 0.0f && videoR_listo && services().clock->now() > tiempo_r) {
        if (btn_video_recompenza)
            btn_video_recompenza->setActive(true);
        time = kRevision;
    }
    // An interstitial that is due but not ready leaves the timer below zero, so it plays on the
    // first frame it can, and the 480 s count from that showing.
    if (timepublicidad < 0.0f && service_->isReady(videoN)) {
        service_->show(videoN);
        timepublicidad = kEntreAnuncios;
    }
}

void control_ads::video_recompenza() {
    if (service_ != nullptr && service_->isReady(videoR))
        service_->show(videoR);
    else if (pe)
        pe->activar_error();
}

void control_ads::onAdReady(std::string_view placementId) {
    if (placementId != videoR)
        return;
    services().log->info("el video esta listo");
    // Stays true after a showing, so video_recompenza() asks the service again before it plays.
    videoR_listo = true;
}

void control_ads::onAdError(std::string_view) {}

void control_ads::onAdStart(std::string_view) {}

void control_ads::onAdFinish(std::string_view placementId, ShowResult result) {
    if (placementId != videoR)
        return;
    switch (result) {
    case ShowResult::Failed:
        if (pe)
            pe->activar_error();
        break;
    case ShowResult::Skipped:
        break;
    case ShowResult::Finished:
        DineroYHojas::add_dinero(*services().store, kPremioDinero);
        DineroYHojas::add_hojas(*services().store, kPremioHojas);
        // The wait starts at a paid finish alone: paid at 10:00, the button may return after
        // 10:15. A skipped or failed video leaves tiempo_r as it was.
        tiempo_r = services().clock->now().addMinutes(kEsperaMinutos);
        if (pe)
            pe->activar_recompenza();
        break;
    }
    // Hidden after every result of the rewarded video; onFrame() brings it back.
    if (btn_video_recompenza)
        btn_video_recompenza->setActive(false);
}

} // namespace greenrow
