// ShopFixture: a small shop floor for the shop tests, wired as the game wires it: the
// catalogue object (display entries, items, decorations), the effects source, the fame
// label, a few stands each with its purchase point, the exit, the customers' appearance
// point, the alert, the spawner with one customer figure, and the panel with a plant list
// entry per kind. Random numbers are scripted where a test needs them.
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
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "records/AllDeco.hpp"
#include "records/ColtrolDeco.hpp"
#include "shop/AccionCliente.hpp"
#include "shop/AllItem.hpp"
#include "shop/Comprador.hpp"
#include "shop/ControlExibidores.hpp"
#include "shop/Exibidor.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "shop/Items.hpp"
#include "shop/PlantMenu.hpp"
#include "shop/PlantsEx.hpp"
#include "shop/SpawnCompradores.hpp"
#include "shop/TextFama.hpp"
#include "state/Keys.hpp"
#include "widgets/MirarACamara.hpp"

#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace greenrow::shoptest {

inline constexpr double kFrame = 1.0 / 30.0;

// Integers and floats from queues when queued, else from a seeded source; every integer
// range asked is kept.
class ScriptedRandom : public Random {
public:
    // The range is recorded before the queue is looked at, so scripted draws appear in intCalls as
    // well. A queued value is returned as it is, without a check against the range, so a test must
    // queue numbers that fit the draws in the order the code makes them.
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        intCalls.emplace_back(minInclusive, maxExclusive);
        if (!ints.empty()) {
            const std::int32_t v = ints.front();
            ints.pop_front();
            return v;
        }
        return fallback.range(minInclusive, maxExclusive);
    }
    // Floats have their own queue and are not recorded, so a float draw never uses up a scripted
    // integer.
    float range(float minInclusive, float maxInclusive) override {
        if (!floats.empty()) {
            const float v = floats.front();
            floats.pop_front();
            return v;
        }
        return fallback.range(minInclusive, maxInclusive);
    }
    std::deque<std::int32_t> ints;
    std::deque<float> floats;
    std::vector<std::pair<std::int32_t, std::int32_t>> intCalls;
    // The fixed seed makes unscripted draws repeat from one run to the next, as long as the code
    // makes the same draws in the same order.
    SeededRandom fallback{7};
};

// The builder lambda keeps its own copy of the name because it runs later, at each instantiation,
// when the argument is gone.
inline std::shared_ptr<const Template> effectTemplate(std::string name, Services services) {
    return std::make_shared<Template>(
        name,
        [name](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject(name, parent);
            root.transform().setLocalPosition({0.5f, 0.0f, -0.25f});
            root.addComponent<ParticleEffect>();
            root.addComponent<SpriteRenderer>();
            return root;
        },
        services);
}

// A display object: a picture that stays until it is taken away.
inline std::shared_ptr<const Template> displayTemplate(std::string name, Services services) {
    return std::make_shared<Template>(
        name,
        [name](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject(name, parent);
            root.addComponent<SpriteRenderer>();
            return root;
        },
        services);
}

// With probabilidad 1 the customer always wants to buy. A test that needs one without the wish
// raises it, as with 1000, and scripts the integers drawn.
struct FigureConfig {
    float tiempoEspera = 8.0f;
    std::int32_t probabilidad = 1;
    float vel = 2.0f;
    bool bubble = true;
    bool animator = true;
};

inline const Colour kDefaultColour{0.8f, 0.6f, 0.4f, 1.0f};
inline const Colour kHavehtsColour{0.0f, 1.0f, 0.5f, 1.0f};

// The list lengths decide how much is built: each price makes one plant, one item and one list
// entry, and each fama makes one decoration. The index is the id, so the default prices give kinds
// 0 to 2.
struct ShopOptions {
    int standCount = 2;
    std::vector<float> prices = {25.0f, 12.5f, 40.0f};
    std::vector<float> famas = {50.0f, 12.5f};
    // Used for the spawner's figure only; a test that places a customer itself passes its own
    // FigureConfig to figureTemplate().
    FigureConfig figure;
    std::int32_t firstExibidorActual = 0;
    std::int32_t nivelRequerido = 1;
    bool exit = true;
};

// A test first writes the saved values it needs, then calls build() and steps the scene with
// frames() or runUntil(). The store, the random source and the log belong to the fixture and
// outlast a rebuild, while the scene and everything in it are replaced.
class ShopFixture : public ::testing::Test {
protected:
    // The random source has to be swapped in before build(), which hands these services to the
    // scene and the templates.
    ShopFixture() {
        services = ts.services();
        services.random = &random;
    }

    SaveStore& store() { return *ts.store; }
    // The scene exists only after build(), so stepping before it would go through a null pointer.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            scene->step(dt);
    }
    // Frames until `done` holds (checked after each), at most `seconds` of game time; the
    // game time run.
    template <class F> double runUntil(F done, double seconds, double dt = kFrame) {
        // The scene is stepped before the condition is tested, so success returns at least one dt
        // even if the condition already held. Running out of time gives -1, which is why callers
        // check for a result above 0. The result is a sum of whole frames, so expected times need
        // a tolerance of a frame or two.
        double t = 0.0;
        while (t < seconds) {
            scene->step(dt);
            t += dt;
            if (done())
                return t;
        }
        return -1.0;
    }
    std::int32_t stock(std::int32_t id) { return store().getInt(keys::plantExib(id)); }
    std::int32_t dinero() { return store().getInt(keys::kDinero); }
    // Counts over the log of the whole fixture, so warnings from an earlier build() in the same
    // test are included.
    int warnings() const {
        int n = 0;
        for (const auto& line : ts.log.lines())
            n += line.level == LogLevel::Warning ? 1 : 0;
        return n;
    }
    // A purchase point's place.
    static glm::vec3 pointPosition(int i) { return {4.0f * static_cast<float>(i), 0.0f, 0.0f}; }

    // Makes a customer as the spawner or a test instantiates it: the root carries the Comprador,
    // with the speech bubble and the figure as its children. Either can be left out to test a
    // scene that lacks it.
    std::shared_ptr<const Template> figureTemplate(const FigureConfig& f) {
        // The clips are copied into locals so that the builder captures them by value and does not
        // hold on to the fixture.
        const ClipRef buy = buyClip;
        const std::vector<ClipRef> offers = offerClips;
        return std::make_shared<Template>(
            "Figura",
            [f, buy, offers](Scene& sc, SceneObject* parent) -> SceneObject& {
                SceneObject& root = sc.createObject("Comprador", parent);
                Comprador& c = root.addComponent<Comprador>();
                c.TiempoEspera = f.tiempoEspera;
                c.Probabilidad = f.probabilidad;
                c.Vel = f.vel;
                c.SoundBuyItem = buy;
                c.ImpresionSound = offers;
                if (f.bubble) {
                    SceneObject& bubble = sc.createObject("DialogoDeCompra", &root);
                    bubble.addComponent<MirarACamara>();
                    SceneObject& face = sc.createObject("Burbuja", &bubble);
                    face.addComponent<SpriteRenderer>();
                    // The handler holds a Ref and not a plain pointer, and checks it at each tap,
                    // so a tap that comes after the customer is gone does nothing.
                    Ref<Comprador> buyer(c);
                    face.addComponent<TouchSelectable>().onSelected().addConfigured([buyer] {
                        if (Comprador* b = buyer.get())
                            b->Comprar();
                    });
                    // The bubble starts hidden; showing it is the customer's own job, once it has
                    // waited at a stand.
                    bubble.setActive(false);
                }
                SceneObject& figura = sc.createObject("Figura", &root);
                if (f.animator) {
                    Animator& a = figura.addComponent<Animator>();
                    a.defineMotion("Caminando", 0.5f);
                    a.defineMotion("comprar", 1.0f);
                }
                if (f.bubble) // the figure's own facing comes after the bubble's
                    figura.addComponent<MirarACamara>();
                return root;
            },
            services);
    }

    // The order matters, since later objects are wired to earlier ones: decorations and the fame
    // label come before the stands, the appearance point and the alert before the spawner, and the
    // stands before the panel. It can be called again within one test for a fresh floor, but saved
    // values stay unless the test clears them.
    void build(const ShopOptions& o = {}) {
        options = o;
        // Assigning the new scene destroys the old one, so pointers a test took from an earlier
        // build() are dead from here on.
        scene = std::make_unique<Scene>(services);
        Scene& s = *scene;

        SceneObject& camara = s.createObject("Camara");
        camara.setTag(std::string(tags::kMainCamera));
        camara.transform().setPosition({0.0f, 5.0f, -20.0f});

        SceneObject& lista = s.createObject("Catalogo");
        lista.setTag(std::string(tags::kListaDePlantas));
        catalogue = &lista.addComponent<PlantsEx>();
        AllItem& items = lista.addComponent<AllItem>();
        for (std::size_t i = 0; i < o.prices.size(); ++i) {
            const std::string n = std::to_string(i);
            // This reference is good only within the current pass, because the next emplace_back
            // may move the list's elements.
            PlantsEx::Plant& p = catalogue->PlantsE.emplace_back();
            p.Nombre = "Planta" + n;
            p.NombreEn = i == 0 ? "Plant0" : "";
            p.ID = static_cast<std::int32_t>(i);
            p.PrecioVenta = o.prices[i];
            p.PlantaObj = displayTemplate("Exhibida" + n, services);
            p.ImagenPlant = std::make_shared<Sprite>(Sprite{"exhibida" + n});
            AllItem::Item& it = items.Items.emplace_back();
            it.Nombre = "Item" + n;
            // Items cost a fifth of the plant with the same index: 25 gives 5, 12.5 gives 2.5 and
            // 40 gives 8.
            it.PrecioVenta = o.prices[i] / 5.0f;
            it.ImagenItem = std::make_shared<Sprite>(Sprite{"item" + n});
        }
        decos = &lista.addComponent<AllDeco>();
        for (std::size_t i = 0; i < o.famas.size(); ++i) {
            Decoinfo& d = decos->DecoList.emplace_back();
            d.Fama = o.famas[i];
            d.Image = std::make_shared<Sprite>(Sprite{"deco" + std::to_string(i)});
        }

        SceneObject& efecct = s.createObject("Efecct");
        efecct.setTag(std::string(tags::kEfecct));
        effects = &efecct.addComponent<AudioSource>();

        SceneObject& famaObj = s.createObject("TextFama");
        famaLabel = &famaObj.addComponent<TextLabel>();
        fama = &famaObj.addComponent<TextFama>();

        // These lists point into the previous scene after a rebuild, so they are emptied before
        // being filled again.
        stands.clear();
        points.clear();
        for (int i = 0; i < o.standCount; ++i) {
            const std::string n = std::to_string(i);
            SceneObject& so = s.createObject("Exibidor (" + n + ")");
            // The stand is set 2 units behind its purchase point along z: stand 1 is at (4, 0, 2)
            // and its point at (4, 0, 0).
            so.transform().setPosition(pointPosition(i) + glm::vec3(0.0f, 0.0f, 2.0f));
            Exibidor& e = so.addComponent<Exibidor>();
            // The anchor for the displayed plant. Nothing else may be parented to it, since
            // shownOn() counts its children.
            SceneObject& pos = s.createObject("position", &so);
            pos.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
            pos.transform().setLocalScale({0.5f, 0.5f, 0.5f});
            e.position = pos;
            e.Maceta = s.createObject("Maceta", &so).addComponent<SpriteRenderer>();
            e.Decoracion = s.createObject("Decoracion", &so).addComponent<SpriteRenderer>();
            e.Precio = s.createObject("Precio", &so).addComponent<Text3D>();
            e.Deco = *decos;
            e.DefaultColor = kDefaultColour;
            // Each stand has its own save key by index, so a test puts a plant on stand 1 by
            // writing exibidorPlanta(1) before build().
            e.NombreExibidor = keys::exibidorPlanta(i);
            e.Dinero = effectTemplate("Dinero", services);
            e.ParticleHavehts = effectTemplate("Havehts", services);
            e.SoundHavehts = havehtsClip;
            e.ColorHavehts = kHavehtsColour;
            e.ParticleColor = effectTemplate("Pintura", services);
            e.SoundColor = colourClip;
            // -1 means that no customer has reserved the stand, and it returns to -1 when one
            // leaves it.
            e.IdComprador = -1;
            e.ID_Deco = -1;
            stands.push_back(&e);
            fama->Exibidores.emplace_back(e);

            SceneObject& po = s.createObject("PosicionCompra (" + n + ")");
            po.setTag(std::string(tags::kPosicionCompra));
            po.transform().setPosition(pointPosition(i));
            // A customer's route holds these points and not the stands, so this link is what leads
            // from the place where it waits to the stand it buys from.
            po.addComponent<ControlExibidores>().PosExibidor = e;
            points.push_back(&po);
        }

        // Without an exit a customer is removed in its first frame, so tests that need one to stay
        // must keep this on.
        if (o.exit) {
            SceneObject& salida = s.createObject("Salida");
            salida.setTag(std::string(tags::kSalida));
            salida.transform().setPosition({-6.0f, 0.0f, -6.0f});
        }
        posInv = &s.createObject("PosInv");
        posInv->transform().setPosition({0.0f, 0.0f, -6.0f});

        SceneObject& alertObj = s.createObject("AccionCliente");
        alerta = &alertObj.addComponent<AccionCliente>();
        // The count runs on through a second build(), as nothing here sets it back to zero.
        alerta->EventUnaVez.addConfigured([this] { ++arrivalsAlerted; });

        SceneObject& spawnObj = s.createObject("SpawnCompradores");
        spawner = &spawnObj.addComponent<SpawnCompradores>();
        spawner->Compradores.push_back(figureTemplate(o.figure));
        spawner->PosInv = *posInv;
        spawner->Cliente = *alerta;

        SceneObject& canvas = s.createObject("Canvas");
        SceneObject& panelObj = s.createObject("InfoTiendaGui", &canvas);
        panelObj.addComponent<Animator>().defineMotion("Abierto", 0.4f);
        panel = &panelObj.addComponent<InfoTiendaGui>();
        // Added in the order of the stands, so the panel's index i and stands[i] are the same
        // stand.
        for (Exibidor* e : stands)
            panel->Exibidores.emplace_back(e);
        // Taken as given, with no check against standCount.
        panel->ExibidorActual = o.firstExibidorActual;
        info = &s.createObject("InfoItem", &panelObj).addComponent<TextLabel>("Info");
        panel->InfoItem = *info;
        removeItem = &s.createObject("RemoveItem", &panelObj).addComponent<Button>();
        // The handler reads the panel member when it is pressed, so panel must point into the same
        // scene as the button.
        removeItem->onClick().addConfigured([this] { panel->RemoverPlanta(); });
        panel->RemoveItem = *removeItem;
        coltrol = &s.createObject("ColtrolDeco").addComponent<ColtrolDeco>();
        panel->CDeco = *coltrol;

        entries.clear();
        setButtons.clear();
        // The entries are made in the order of the kinds, which lets tests use the kind's id as
        // the index into entries and setButtons.
        for (std::size_t i = 0; i < o.prices.size(); ++i) {
            const auto id = static_cast<std::int32_t>(i);
            SceneObject& eo = s.createObject("PlantMenu (" + std::to_string(i) + ")", &panelObj);
            PlantMenu& m = eo.addComponent<PlantMenu>();
            m.ID_Item = id;
            m.NivelRequerido = o.nivelRequerido;
            m.Active = Colour::white();
            m.Inactive = Colour{0.2f, 0.2f, 0.2f, 1.0f};
            m.Cant_T = s.createObject("Cant_T", &eo).addComponent<TextLabel>();
            m.PrecioVenta = s.createObject("PrecioVenta", &eo).addComponent<TextLabel>();
            m.item_Image = s.createObject("item_Image", &eo).addComponent<Image>();
            Button& set = s.createObject("SetButton", &eo).addComponent<Button>();
            // The id is captured by value because each button must keep its own kind after the
            // loop has moved on.
            set.onClick().addConfigured([this, id] { panel->ExibirPlanta(id); });
            m.SetButton = set;
            entries.push_back(&m);
            setButtons.push_back(&set);
        }
    }

    // The customers in the scene, in scene order.
    std::vector<Comprador*> customers() const { return scene->findAllOfKind<Comprador>(); }
    // The live display objects under a stand's anchor.
    int shownOn(int stand) const {
        // Counts the direct children of the stand's anchor. build() puts none there, so an empty
        // stand gives 0; the index is not checked.
        return static_cast<int>(
            stands[static_cast<std::size_t>(stand)]->position->children().size());
    }

    // Members are destroyed in reverse order, so keeping the services, the random source and the
    // store above the scene lets them outlive it.
    TestServices ts;
    ScriptedRandom random;
    Services services;
    ShopOptions options;
    ClipRef havehtsClip = std::make_shared<AudioClip>(AudioClip{"havehts", 0.5f});
    ClipRef colourClip = std::make_shared<AudioClip>(AudioClip{"pintura", 0.5f});
    ClipRef buyClip = std::make_shared<AudioClip>(AudioClip{"compra", 0.5f});
    // Both names begin with "oferta", and the customer tests count offer sounds by that prefix, so
    // a new offer clip must keep it.
    std::vector<ClipRef> offerClips = {std::make_shared<AudioClip>(AudioClip{"oferta0", 0.5f}),
                                       std::make_shared<AudioClip>(AudioClip{"oferta1", 0.5f})};
    std::unique_ptr<Scene> scene;
    // The plain pointers from here on are borrowed from the scene: null or empty before build(),
    // and set again by each call.
    PlantsEx* catalogue = nullptr;
    AllDeco* decos = nullptr;
    AudioSource* effects = nullptr;
    TextLabel* famaLabel = nullptr;
    TextFama* fama = nullptr;
    std::vector<Exibidor*> stands;
    std::vector<SceneObject*> points;
    SceneObject* posInv = nullptr;
    AccionCliente* alerta = nullptr;
    int arrivalsAlerted = 0;
    SpawnCompradores* spawner = nullptr;
    InfoTiendaGui* panel = nullptr;
    TextLabel* info = nullptr;
    Button* removeItem = nullptr;
    ColtrolDeco* coltrol = nullptr;
    std::vector<PlantMenu*> entries;
    std::vector<Button*> setButtons;
};

} // namespace greenrow::shoptest
