// GardenFixture: a small planting area for the garden tests, wired as the game wires it: the
// catalogue object, the effects source, the wallet, a few pots, the row and care panel with
// their controls, one seed-shop entry and the fertiliser menu (closed). Buttons call their
// operations through press(), so a disabled or hidden button is refused as on screen.
#pragma once

#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Template.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/AllPlants.hpp"
#include "garden/AllSeed.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/MacetaPlant.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/MenuDeAbono.hpp"
#include "garden/Planta.hpp"
#include "garden/TiendaSemillas.hpp"
#include "records/AllDeco.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Keys.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace greenrow::gardentest {

inline constexpr double kFrame = 1.0 / 60.0;

// Only what the garden tests vary between kinds; plantKind() fixes the rest. Minutes and seconds
// both at 0 mean a plant without growth time.
struct KindConfig {
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    float expPlanta = 0.0f;
    std::int32_t cantItemCosecha = 0;
    bool fase4 = true;
};

// Kind 0: 200 s to ripen, 20 experience, 3 items. Kind 1: no growth time at all. Kind 2: no
// ripe visual (Fase4 absent).
inline std::vector<KindConfig> defaultKinds() {
    // Values in member order: minutes, seconds, experience, items, ripe visual. 3 min 20 s makes
    // the 200 s. A kind's position in this list is its id.
    return {{3, 20, 20.0f, 3, true}, {0, 0, 10.0f, 1, true}, {3, 20, 10.0f, 1, false}};
}

inline std::shared_ptr<const Template> plantKind(std::int32_t id, KindConfig k, Services services) {
    // The builder holds its own copy of id and k, since the template runs it again for each plant
    // made, after the caller's options are gone.
    return std::make_shared<Template>(
        "Planta" + std::to_string(id),
        [id, k](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject("Planta", parent);
            Planta& p = root.addComponent<Planta>();
            p.ID = id;
            p.Min_Crecer = k.minutes;
            p.Seg_Crecer = k.seconds;
            p.VidaPlanta_Plantada = 100.0f;
            p.VelConsumoAgua = 5.0f;
            p.FactMultVida = -1.0f;
            p.ExpPlanta = k.expPlanta;
            p.CantItemCosecha = k.cantItemCosecha;
            std::array<Ref<SceneObject>*, 4> slots = {&p.Fase1, &p.Fase2, &p.Fase3, &p.Fase4};
            // Without fase4 the loop stops after three slots, and p.Fase4 stays an empty reference
            // for the tests of a kind that has no ripe visual.
            for (std::size_t i = 0; i < (k.fase4 ? 4u : 3u); ++i) {
                SceneObject& fase = scene.createObject("Fase" + std::to_string(i + 1), &root);
                fase.addComponent<Animator>().defineMotion("regando", 0.5f);
                *slots[i] = fase;
            }
            SceneObject& muerta = scene.createObject("Muerta", &root);
            muerta.setActive(false);
            p.MuertaImg = muerta;
            return root;
        },
        services);
}

inline std::shared_ptr<const Template> effectTemplate(std::string name, Services services) {
    return std::make_shared<Template>(
        name,
        [name](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject(name, parent);
            root.addComponent<ParticleEffect>();
            root.addComponent<SpriteRenderer>();
            return root;
        },
        services);
}

// What a test may change before build(). Later changes to the struct have no effect, because
// build() copies the values into the components.
struct GardenOptions {
    int potCount = 3;
    std::int32_t precioMultiplicativo = 50;
    float suavisado = 5.0f;
    float tiempoActualizar = 0.0f;
    float factorMultiplicativo = 5.0f;
    std::int32_t seedId = 0;
    std::int32_t nivelRequerido = 0;
    std::vector<KindConfig> kinds = defaultKinds();
    // Matched to the kinds by position; a kind beyond the end of this list costs 1.
    std::vector<float> seedPrices = {25.0f, 10.0f, 40.0f};
};

// A test calls build() itself, after putting into the store what the scene should find at its
// start. Until then `scene` and the control pointers are null, so frames(), status() and the
// presses need build() first.
class GardenFixture : public ::testing::Test {
protected:
    GardenFixture() { ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10, 0, 0).value()); }

    SaveStore& store() { return *ts.store; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->step(kFrame);
    }
    // Calendar time passes (growth follows it), then one frame shows it.
    void waitSeconds(double seconds) {
        // The clock jumps first, so that the one frame already sees the new time. The scene itself
        // advances by only 1/60 s, however long the wait.
        ts.clock.advanceSeconds(seconds);
        frames(1);
    }

    void build(const GardenOptions& o = {}) {
        // Calling build() again gives a new scene on the same store. Pointers taken from the old
        // scene are then invalid, and the members are set anew below.
        scene = std::make_unique<Scene>(ts.services());
        Scene& s = *scene;
        const Services sv = ts.services();

        SceneObject& lista = s.createObject("Catalogo");
        lista.setTag(std::string(tags::kListaDePlantas));
        AllPlants& plants = lista.addComponent<AllPlants>();
        AllSeed& seeds = lista.addComponent<AllSeed>();
        // The position i becomes the plant's id, its place in the catalogue and the id held by its
        // seed, so the three always agree.
        for (std::size_t i = 0; i < o.kinds.size(); ++i) {
            const auto id = static_cast<std::int32_t>(i);
            plants.Plantas.push_back(plantKind(id, o.kinds[i], sv));
            Semilla& seed = seeds.Seeds.emplace_back();
            seed.IdPlant_seed = id;
            seed.Precio = i < o.seedPrices.size() ? o.seedPrices[i] : 1.0f;
            seed.ImagenSeed = std::make_shared<Sprite>(Sprite{"semilla" + std::to_string(i)});
        }
        AllDeco& decos = lista.addComponent<AllDeco>();
        decos.DecoList.emplace_back().Image = std::make_shared<Sprite>(Sprite{"deco0"});

        SceneObject& efecct = s.createObject("Efecct");
        efecct.setTag(std::string(tags::kEfecct));
        efecct.addComponent<AudioSource>();

        wallet = &s.createObject("Billetera").addComponent<DineroYHojas>();

        // The entries would point into the scene just replaced.
        pots.clear();
        for (int i = 0; i < o.potCount; ++i) {
            SceneObject& pot = s.createObject("Maceta (" + std::to_string(i) + ")");
            pot.addComponent<SpriteRenderer>();
            DateMacetas& d = pot.addComponent<DateMacetas>();
            d.Lookmaceta = s.createObject("Candado", &pot);
            d.DecoImage1 = s.createObject("Deco1", &pot).addComponent<SpriteRenderer>();
            d.DecoImage2 = s.createObject("Deco2", &pot).addComponent<SpriteRenderer>();
            d.Decos = decos;
            d.Time_Save = 1.0f;
            d.ParticleHavehts = effectTemplate("Cosecha", sv);
            d.SoundHavehts = std::make_shared<AudioClip>(AudioClip{"cosecha", 0.5f});
            MacetaPlant& holder = pot.addComponent<MacetaPlant>();
            holder.PosPlanta = s.createObject("PosPlanta", &pot);
            pots.push_back(&d);
        }

        SceneObject& macetas = s.createObject("Macetas");
        macetas.setTag(std::string(tags::kMacetas));
        // The row and the care panel sit on the same tagged object, so one lookup by that tag
        // leads to both.
        row = &macetas.addComponent<ControlMacetas>();
        panel = &macetas.addComponent<MacetasControl>();

        SceneObject& canvas = s.createObject("Canvas");
        // Without a parent the button goes on the canvas. The action is added as a configured
        // listener, the way a scene wires its buttons. The lambda captures locals by reference, so
        // it is for use inside build() only.
        const auto button = [&](const std::string& name, SceneObject* parent,
                                std::function<void()> action) -> Button& {
            Button& b =
                s.createObject(name, parent != nullptr ? parent : &canvas).addComponent<Button>();
            b.onClick().addConfigured(std::move(action));
            return b;
        };
        const auto label = [&](const std::string& name) -> TextLabel& {
            return s.createObject(name, &canvas).addComponent<TextLabel>();
        };

        // The row's controls; the buy button sits on the offer, so it hides with it.
        nextB = &button("Next_B", nullptr, [this] { row->NavUp(); });
        prevB = &button("Prev_B", nullptr, [this] { row->NavDown(); });
        SceneObject& ultima = s.createObject("ObjUltima", &canvas);
        // Starts hidden, and the buy button below is its child, so that button cannot be pressed
        // until the offer is shown.
        ultima.setActive(false);
        compraMaceta = &button("B_CompraMaceta", &ultima, [this] { row->ComprarMaceta(); });
        row->Next_B = nextB->object();
        row->Prev_B = prevB->object();
        row->ObjUltima = ultima;
        row->B_CompraMaceta = *compraMaceta;
        row->PrecioNext = label("PrecioNext");
        row->NumeroMacetaText = s.createObject("NumeroMaceta", &canvas).addComponent<Text3D>();
        // Same order as `pots`, so index i in the row is the pot with id i.
        for (DateMacetas* d : pots)
            row->Macetas.emplace_back(d);
        row->PrecioMultiplicativo = o.precioMultiplicativo;
        row->TiempoActualizar = o.tiempoActualizar;
        row->suavisado = o.suavisado;

        // The care panel's controls.
        panel->PorcentajeDeAbono = s.createObject("Porcentaje", &canvas).addComponent<Text3D>();
        panel->InfoAbono = s.createObject("InfoAbono", &canvas);
        panel->ParticleAbono = s.createObject("ParticleAbono", &canvas);
        panel->VidaPlanta_Bar = s.createObject("Vida", &canvas).addComponent<Scrollbar>();
        panel->AguaPlanta_Bar = s.createObject("Agua", &canvas).addComponent<Scrollbar>();
        panel->TiempoPlanta_Bar = s.createObject("Tiempo", &canvas).addComponent<Scrollbar>();
        panel->TiempoPlantaText = label("TiempoPlanta");
        // Outside the canvas and at three different coordinates, so a test can recognise a
        // watering effect placed here and would notice swapped axes.
        SceneObject& posRiego = s.createObject("PosRiego");
        posRiego.transform().setPosition({1.0f, 2.0f, 3.0f});
        panel->PosRiego = posRiego;
        panel->ParticulaAgua = effectTemplate("Agua", sv);
        revive = &button("ReviveButton", nullptr, [this] { panel->Revive(); });
        panel->ReviveButton = revive->object();
        // menuObject is created only further down. That works because the action reads the member
        // on the press, not while being wired.
        abono = &button("AbonoButton", nullptr, [this] { menuObject->setActive(true); });
        panel->AbonoButton = abono->object();
        cosechar = &button("Cosechar", nullptr, [this] { panel->cosechar_C(); });
        panel->Cosechar = *cosechar;
        desplantar = &button("Desplantar", nullptr, [this] { panel->Desplantar_C(); });
        panel->Desplantar = *desplantar;
        // Unlike the harvest and unplant buttons, this one is not handed to the panel; tests reach
        // it through the `regar` member alone.
        regar = &button("Regar", nullptr, [this] { panel->Regar(); });
        panel->ImagenPlanta =
            s.createObject("ImagenPlanta", &canvas).addComponent<SpriteRenderer>();

        // One seed-shop entry.
        SceneObject& entry = s.createObject("Semilla (" + std::to_string(o.seedId) + ")");
        shop = &entry.addComponent<TiendaSemillas>();
        shop->ID = o.seedId;
        shop->NivelRequerido = o.nivelRequerido;
        shop->Active = Colour{1.0f, 1.0f, 1.0f, 1.0f};
        shop->Inactive = Colour{0.3f, 0.3f, 0.3f, 1.0f};
        shop->Imag_Seed = s.createObject("Imagen", &entry).addComponent<Image>();
        shop->Cant_T = s.createObject("Cant", &entry).addComponent<TextLabel>();
        shop->Precio_text = s.createObject("Precio", &entry).addComponent<TextLabel>();
        shop->NivelRequeridoText = s.createObject("Nivel", &entry).addComponent<TextLabel>();
        comprarSeed = &button("Comprar", &entry, [this] { shop->Comprar_seed(); });
        plantarSeed = &button("Plantar", &entry, [this] { shop->Plantar_seed(); });
        shop->Comprar = *comprarSeed;
        shop->Plantar = *plantarSeed;

        // The fertiliser menu, closed until its control opens it.
        menuObject = &s.createObject("MenuAbono");
        menu = &menuObject->addComponent<MenuDeAbono>();
        slider = &s.createObject("Slider", menuObject).addComponent<Slider>();
        // Set before the listener is added, so a change of value caused by the new range cannot
        // call the menu while its fields are still empty.
        slider->setRange(0.0f, 100.0f);
        // The value passed along is ignored; UpdateValue is called without it.
        slider->onValueChanged().addConfigured([this](const float&) { menu->UpdateValue(); });
        menu->_porcent = *slider;
        menu->porcentajeText = s.createObject("Porcentaje", menuObject).addComponent<TextLabel>();
        menu->PrecioText = s.createObject("Precio", menuObject).addComponent<TextLabel>();
        comprarAbono = &button("ComprarB", menuObject, [this] { menu->ComprarAbono(); });
        menu->ComprarB = *comprarAbono;
        menu->FactorMultiplicativo = o.factorMultiplicativo;
        // Closed last, once the children and references are complete. Until it is opened, its buy
        // button is hidden and a press on it is refused.
        menuObject->setActive(false);
    }

    // Plants kind `kind` in the selected pot as the seed shop does (no stock involved).
    void plantSelected(std::int32_t kind) { panel->Plantar_C(kind); }
    // Live plants under pot `i` (an orphan of a double planting would count too).
    int plantsIn(int i) const {
        int n = 0;
        // Visits the whole scene and climbs from each plant through its parents, so the plant
        // counts however deep it hangs below the pot. The pot can occur only once on that way up,
        // so no plant is counted twice.
        scene->visit([&](SceneObject& o) {
            if (o.getComponent<Planta>() != nullptr)
                for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent())
                    if (p == &pots[static_cast<std::size_t>(i)]->object())
                        ++n;
            return true;
        });
        return n;
    }
    std::string status() const { return panel->TiempoPlantaText->text(); }
    float exp() { return store().getFloat(keys::kExp); }
    std::int32_t dinero() { return store().getInt(keys::kDinero); }

    // Must stay ahead of `scene`: members are destroyed in reverse order, and the scene uses these
    // services until its end.
    TestServices ts;
    std::unique_ptr<Scene> scene;
    // This and the pointers below are borrowed from the scene, which owns the objects; nothing
    // here may delete them.
    std::vector<DateMacetas*> pots;
    DineroYHojas* wallet = nullptr;
    ControlMacetas* row = nullptr;
    MacetasControl* panel = nullptr;
    TiendaSemillas* shop = nullptr;
    MenuDeAbono* menu = nullptr;
    SceneObject* menuObject = nullptr;
    Slider* slider = nullptr;
    Button* nextB = nullptr;
    Button* prevB = nullptr;
    Button* compraMaceta = nullptr;
    Button* revive = nullptr;
    Button* abono = nullptr;
    Button* cosechar = nullptr;
    Button* desplantar = nullptr;
    Button* regar = nullptr;
    Button* comprarSeed = nullptr;
    Button* plantarSeed = nullptr;
    Button* comprarAbono = nullptr;
};

} // namespace greenrow::gardentest
