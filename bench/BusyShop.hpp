// BusyShop: the shop at its busiest, as the benchmarks play it: every stand selling, the
// panel open, four customers about, and the 22 growing pots still running behind it.
#pragma once

#include "content/Catalog.hpp"
#include "content/NurseryScene.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "garden/DateMacetas.hpp"
#include "shop/Comprador.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "shop/SpawnCompradores.hpp"
#include "state/Keys.hpp"
#include "ui/ControlUbicacion.hpp"

namespace greenrow {

class BusyShop {
public:
    explicit BusyShop(const Catalog& catalog) : scene_(ts_.services(), "Nursery") {
        ts_.clock.set(*CalendarTime::parse("2021-03-07 09:00:00"));
        ts_.store->setInt(keys::kNumeroMacetas, kPotCount);
        for (std::int32_t id = 0; id < 4; ++id)
            ts_.store->setInt(keys::plantExib(id), 100);
        buildNurseryScene(scene_, catalog, {});
        scene_.step(1.0 / 60);
        int kind = 0;
        for (DateMacetas* pot : scene_.findAllOfKind<DateMacetas>())
            pot->Plantar(kind++ % static_cast<int>(catalog.plants.size()));
        scene_.findOfKind<ControlUbicacion>()->Ir_A_Tienda();
        scene_.step(1.0 / 60);
        InfoTiendaGui* panel = scene_.findOfKind<InfoTiendaGui>();
        panel->AbrirMenu();
        for (std::int32_t i = 0; i < 4; ++i) {
            panel->SelecExibidor(i);
            panel->ExibirPlanta(i);
        }
        spawner_ = scene_.findOfKind<SpawnCompradores>();
        for (int i = 0; i < 4; ++i)
            spawner_->SpawnComprador();
        for (int i = 0; i < 10; ++i)
            scene_.step(1.0 / 60);
    }

    // One frame; whether the store has changes to commit.
    bool frame() {
        // Customers leave after a while: new ones keep four about (looked for now and then,
        // as the search walks the whole scene).
        if (++frame_ % 600 == 0 && scene_.findAllOfKind<Comprador>().size() < 4)
            spawner_->SpawnComprador();
        ts_.clock.advanceSeconds(1.0 / 60);
        scene_.step(1.0 / 60);
        return ts_.store->hasPendingChanges();
    }

private:
    TestServices ts_;
    Scene scene_;
    SpawnCompradores* spawner_ = nullptr;
    int frame_ = 0;
};

} // namespace greenrow
