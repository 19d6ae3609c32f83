// What a plant asks of the player: withered first, then ripe (the harvest ends any thirst),
// then thirsty below 55 % of full water; the counts and icons are played in the scenario.
#include "garden/AvisoMacetas.hpp"

#include "garden/Planta.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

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

} // namespace
} // namespace greenrow
