// What a plant asks of the player: withered first, then ripe (the harvest ends any thirst),
// then thirsty below 55 % of full water; the counts and icons are played in the scenario.
// From the shop, a plant about to wither is forecast by its own rule and warned of once.
#include "garden/AvisoMacetas.hpp"

#include "GardenFixture.hpp"
#include "garden/Planta.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

using gardentest::GardenFixture;

TEST(AvisoMacetasTest, APlantsNeedFollowsItsStateByUrgency) {
    struct Row {
        const char* what;
        bool muerta;
        float agua;
        float crecido; // seconds grown of 100
        AvisoMaceta aviso;
    };
    const Row rows[] = {
        {"growing, watered", false, 80.0f, 50.0f, AvisoMaceta::Ninguno},
        {"growing, at the thirst line", false, 55.0f, 50.0f, AvisoMaceta::Ninguno},
        {"growing, just under it", false, 54.9f, 50.0f, AvisoMaceta::Sed},
        {"ripe, watered", false, 80.0f, 100.0f, AvisoMaceta::Lista},
        {"ripe and dry", false, 0.0f, 100.0f, AvisoMaceta::Lista},
        {"withered", true, 80.0f, 50.0f, AvisoMaceta::Marchita},
        {"withered, ripe and dry", true, 0.0f, 100.0f, AvisoMaceta::Marchita},
    };
    for (const Row& row : rows) {
        Planta p;
        p.Min_Crecer = 1;
        p.Seg_Crecer = 40;
        p.Muerta = row.muerta;
        p.NivelAgua = row.agua;
        p.TiempoCrecimiento = row.crecido;
        EXPECT_EQ(AvisoMacetas::avisoDe(&p), row.aviso) << row.what;
    }
    EXPECT_EQ(AvisoMacetas::avisoDe(nullptr), AvisoMaceta::Ninguno);
}

class PeligroTest : public GardenFixture {
protected:
    void SetUp() override {
        build();
        SceneObject& o = scene->createObject("Avisos");
        avisos = &o.addComponent<AvisoMacetas>();
        avisos->Fila = *row;
        tienda = &scene->createObject("InterfazTienda");
        tienda->setActive(false);
        avisos->Tienda = *tienda;
        avisos->SonidoPeligro = std::make_shared<AudioClip>(AudioClip{"peligro", 0.5f});
        frames(2);
        plantSelected(0);
        frames(1);
        plant = panel->livePlant();
        ASSERT_NE(plant, nullptr);
    }
    int warnings() const {
        int n = 0;
        for (const auto& p : static_cast<RecordingAudioOutput&>(*ts.audio).played)
            n += p.clip == "peligro" ? 1 : 0;
        return n;
    }
    // The plant's own frames until it withers, from water and life as given.
    double secondsToWither(float agua, float vida) {
        plant->NivelAgua = agua;
        plant->VidaPlanta = vida;
        int n = 0;
        while (!plant->Muerta && n < 60 * 600) {
            frames(1);
            ++n;
        }
        return (n - 1) * gardentest::kFrame;
    }

    AvisoMacetas* avisos = nullptr;
    SceneObject* tienda = nullptr;
    Planta* plant = nullptr;
};

TEST_F(PeligroTest, TheForecastAgreesWithThePlantsOwnFrames) {
    // Water bands crossed on the way (this kind drinks 0.1 a second), life capped at 100.
    const struct {
        float agua;
        float vida;
    } cases[] = {{5.0f, 100.0f}, {40.0f, 80.0f}, {60.0f, 35.0f}, {36.0f, 100.0f}};
    for (const auto& c : cases) {
        plant->Muerta = false;
        plant->NivelAgua = c.agua;
        plant->VidaPlanta = c.vida;
        frames(1);  // the factor for this water
        Planta now; // what the forecast reads, as it was before the plant went on
        now.NivelAgua = plant->NivelAgua;
        now.VidaPlanta = plant->VidaPlanta;
        now.FactMultVida = plant->FactMultVida;
        now.VidaPlanta_Plantada = plant->VidaPlanta_Plantada;
        now.VelConsumoAgua = plant->VelConsumoAgua;
        const double t = secondsToWither(now.NivelAgua, now.VidaPlanta);
        EXPECT_TRUE(AvisoMacetas::marchitaPronto(now, static_cast<float>(t) + 1.0f))
            << c.agua << " " << c.vida << ": withers in " << t;
        EXPECT_FALSE(AvisoMacetas::marchitaPronto(now, static_cast<float>(t) - 1.0f))
            << c.agua << " " << c.vida << ": withers in " << t;
        EXPECT_FALSE(AvisoMacetas::marchitaPronto(*plant, 1000.0f)) << "withered: past danger";
        panel->Revive();
    }
}

// The forecast's shortcut for a life that cannot end within the horizon gives what the
// quarter steps all the way would, over states across every water band and its edges.
TEST(PeligroForecast, TheShortcutAgreesWithEveryStepOfTheWay) {
    Planta p;
    p.VidaPlanta_Plantada = 100.0f;
    p.NivelAgua_Plantada = 100.0f;
    int disagreements = 0;
    int dangers = 0;
    for (const float consumo : {0.0f, 5.0f, 20.0f, 60.0f})
        for (float agua = 0.0f; agua <= 100.0f; agua += 0.5f)
            for (const float vida : {0.5f, 1.5f, 10.0f, 30.0f, 60.0f, 100.0f})
                for (const float factor : {-1.0f, 0.5f, 1.5f, 3.5f, 10.0f}) {
                    p.VelConsumoAgua = consumo;
                    p.NivelAgua = agua;
                    p.VidaPlanta = vida;
                    p.FactMultVida = factor;
                    const bool quick = AvisoMacetas::marchitaPronto(p, 60.0f);
                    dangers += quick ? 1 : 0;
                    if (quick != AvisoMacetas::marchitaPasoAPaso(p, 60.0f))
                        ++disagreements;
                }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(dangers, 0); // the table reaches the danger too
}

TEST_F(PeligroTest, FromTheShopEachDangerIsWarnedOfOnce) {
    // In danger in the garden: shown there by the pot itself, no sound.
    plant->NivelAgua = 0.0f;
    plant->VidaPlanta = 60.0f;
    frames(10);
    EXPECT_EQ(warnings(), 0);

    // Into the shop: warned at once, and only once however long it lasts.
    tienda->setActive(true);
    frames(1);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(avisos->avisoHuerto(), AvisoMaceta::Sed);
    EXPECT_EQ(avisos->cuentaHuerto(), 1);
    frames(60);
    tienda->setActive(false);
    frames(1);
    tienda->setActive(true);
    frames(60);
    EXPECT_EQ(warnings(), 1) << "the same danger, back and forth";

    // Withered: past the danger, the badge tells it. Revived and in danger again: warned anew.
    frames(60 * 6);
    EXPECT_TRUE(plant->Muerta);
    EXPECT_EQ(avisos->avisoHuerto(), AvisoMaceta::Marchita);
    panel->Revive();
    frames(1);
    plant->NivelAgua = 0.0f;
    plant->VidaPlanta = 60.0f;
    frames(1);
    EXPECT_EQ(warnings(), 2);
}

} // namespace
} // namespace greenrow
