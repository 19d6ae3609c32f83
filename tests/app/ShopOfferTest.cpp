// A customer who wants to buy is heard wherever the player is: with the shipped catalogue,
// the offer sound plays on the effects source both while the player gardens and while they
// watch the shop, and nothing cuts it off before it ends.
#include "app/Game.hpp"
#include "content/ShippedCatalog.hpp"
#include "engine/Audio.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "shop/Comprador.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "state/Keys.hpp"
#include "ui/ControlUbicacion.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

constexpr double kFrame = 1.0 / 60;

class ShopOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 3;
        o.content.catalog = loadShippedCatalog();
        ASSERT_TRUE(o.content.catalog);
        Game::Platform platform;
        platform.audio = &audio;
        game = std::make_unique<Game>(std::move(o), platform);
        game->log().setEcho(false);
        game->store().setInt(keys::kTutorialG, 9999999);
        game->store().setInt(keys::plantExib(0), 1);
        game->frame(kFrame);
        places = game->scene().findOfKind<ControlUbicacion>();
        places->Ir_A_Tienda();
        game->frame(kFrame);
        InfoTiendaGui* panel = game->scene().findOfKind<InfoTiendaGui>();
        panel->AbrirMenu();
        panel->ExibirPlanta(0);
        panel->CerrarMenu();
        efecct = game->scene().findWithTag("Efecct")->getComponent<AudioSource>()->id();
    }

    bool bubbleUp() {
        for (Comprador* c : game->scene().findAllOfKind<Comprador>())
            if (c->ExibidorOfrecido() != nullptr)
                return true;
        return false;
    }

    // Runs up to the next offer and checks that its sound started on the effects source in
    // that frame and played on, with nothing else started or stopped there, for its length.
    void expectNextOfferHeard() {
        for (int i = 0; i < 120 * 60 && !bubbleUp(); ++i)
            game->frame(kFrame);
        ASSERT_TRUE(bubbleUp()) << "no customer offered";
        ASSERT_FALSE(audio.played.empty());
        const RecordingAudioOutput::Played offer = audio.played.back();
        EXPECT_EQ(offer.source, efecct);
        EXPECT_EQ(offer.clip.rfind("offer", 0), 0u) << offer.clip;
        EXPECT_GT(offer.volume, 0.0f);
        const std::size_t played = audio.played.size();
        const std::size_t stopped = audio.stopped.size();
        for (double t = 0; t < 0.5; t += kFrame)
            game->frame(kFrame);
        for (std::size_t i = played; i < audio.played.size(); ++i)
            EXPECT_NE(audio.played[i].source, efecct) << audio.played[i].clip << " cut it off";
        for (std::size_t i = stopped; i < audio.stopped.size(); ++i)
            EXPECT_NE(audio.stopped[i], efecct) << "stopped";
    }

    RecordingAudioOutput audio;
    std::unique_ptr<Game> game;
    ControlUbicacion* places = nullptr;
    std::uint64_t efecct = 0;
};

TEST_F(ShopOfferTest, TheOfferIsHeardWhileGardeningAndInTheShop) {
    places->Ir_A_Siembra();
    expectNextOfferHeard();
    // Untapped, that customer gives up; the next one offers while the player watches.
    places->Ir_A_Tienda();
    for (int i = 0; i < 30 * 60 && bubbleUp(); ++i)
        game->frame(kFrame);
    ASSERT_FALSE(bubbleUp());
    expectNextOfferHeard();
}

} // namespace
} // namespace greenrow
