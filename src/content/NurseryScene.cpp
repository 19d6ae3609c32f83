// NurseryScene: builds the planting area in two phases — create every object, then wire the
// references and bind the buttons — so object names read like the fields that use them.
//
//   Main Camera, Fondo              the view and the greenhouse behind the pots
//   ListaDePlantas                  plant templates, seed list, decoration list
//   Efecto, Musica, Botones SFX     the shared audio sources
//   Macetas                         the row (ControlMacetas + MacetasControl) and its pots
//   Seleccion                       world pieces shown at the selected pot
//   Estado                          wallet, experience, grants, save reset
//   Canvas                          the interface: top bar, the planting area's own
//                                   interface (care panel, row buttons, pot offer, seed
//                                   shop, fertiliser menu), level-up banner, developer panel
//   Tienda, ...                     the shop floor and its interface (ShopScene)
#include "content/NurseryScene.hpp"

#include "content/BuilderKit.hpp"
#include "content/Catalog.hpp"
#include "content/DecorScene.hpp"
#include "content/GardenTemplates.hpp"
#include "content/ShellScene.hpp"
#include "content/ShopScene.hpp"
#include "content/SoundSynth.hpp"
#include "content/SpriteBank.hpp"
#include "content/UiBuilder.hpp"
#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/NumberText.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "garden/AhorroDeAbono.hpp"
#include "garden/AllPlants.hpp"
#include "garden/AllSeed.hpp"
#include "garden/AvisoMacetas.hpp"
#include "garden/AvisoSinSemilla.hpp"
#include "garden/BarrasSinPlanta.hpp"
#include "garden/BotonRegar.hpp"
#include "garden/CartelOferta.hpp"
#include "garden/CimaDePlanta.hpp"
#include "garden/ColorOferta.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/EfectoEnCima.hpp"
#include "garden/HoraDeCosecha.hpp"
#include "garden/MacetaPlant.hpp"
#include "garden/MacetasControl.hpp"
#include "garden/MenuDeAbono.hpp"
#include "garden/TiendaSemillas.hpp"
#include "garden/VentanaAusencia.hpp"
#include "records/AllDeco.hpp"
#include "state/ControlRecompensas.hpp"
#include "state/CtrlTiempo.hpp"
#include "state/Delete_Date.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Experiencia.hpp"
#include "state/Keys.hpp"
#include "state/MetaDeNivel.hpp"
#include "state/NovedadesDeNivel.hpp"
#include "state/TextoExperiencia.hpp"
#include "ui/BarraDeLista.hpp"
#include "ui/DestelloCompra.hpp"
#include "ui/SelectIdioma.hpp"
#include "widgets/DoubleLenguageText.hpp"
#include "widgets/VentanaModal.hpp"

#include <array>
#include <string>
#include <vector>

namespace greenrow {
namespace {

// World layout: pot i stands at x = 8 i along the row; the row glides so the selected pot
// is at x = 0. The camera looks a little to the right of it, so the pot sits in the free
// space left of the seed shop.
constexpr glm::vec3 kRowStart{0.0f, 0.2f, 0.0f};
constexpr glm::vec3 kCameraPosition{2.2f, 0.89f, -11.0f};
constexpr float kPotSize = 2.0f;
constexpr float kRimHeight = 0.78f;
// The greenhouse picture: its table top lines up with the foot of the pots.
constexpr glm::vec3 kBackgroundPosition{2.2f, 0.23f, 9.0f};

using look::kCream;
using look::kInk;
using look::kInkSoft;
using look::kLocked;
using look::kWhite;
constexpr Colour kWater{0.49f, 0.78f, 0.95f, 1};
constexpr Colour kLife{1.0f, 0.5f, 0.43f, 1};
constexpr Colour kGrowth{0.36f, 0.73f, 0.39f, 1};
// The growth green as a text on the cream windows: deeper, so it reads.
constexpr Colour kGrowthInk{0.18f, 0.49f, 0.2f, 1};
constexpr Colour kLevel{1.0f, 0.83f, 0.31f, 1};

// What phase one creates and phase two wires.
struct Built {
    SceneObject* camera = nullptr;
    SceneObject* musica = nullptr;
    SceneObject* clicks = nullptr;
    SceneObject* lista = nullptr;
    SceneObject* row = nullptr;
    std::vector<SceneObject*> pots;
    // The selected pot's world pieces.
    SceneObject* infoAbono = nullptr;
    SceneObject* particleAbono = nullptr;
    Text3D* porcentajeDeAbono = nullptr;
    Text3D* numeroMacetaText = nullptr;
    SpriteRenderer* imagenPlanta = nullptr;
    SceneObject* posRiego = nullptr;
    SceneObject* estado = nullptr;
    SceneObject* canvas = nullptr;
    // The planting area's own interface, shown only there (the top bar is shared).
    SceneObject* siembraUi = nullptr;
    // Interface
    TextLabel* dineroT = nullptr;
    TextLabel* hojasT = nullptr;
    TextLabel* textLvGui = nullptr;
    TextLabel* textLevel = nullptr;
    Scrollbar* expBar = nullptr;
    Animator* animLevelUp = nullptr;
    Dropdown* idioma = nullptr;
    TextLabel* tiempoPlantaText = nullptr;
    Scrollbar* tiempoBar = nullptr;
    Scrollbar* aguaBar = nullptr;
    Scrollbar* vidaBar = nullptr;
    Button* regar = nullptr;
    Button* cosechar = nullptr;
    Button* desplantar = nullptr;
    Button* revive = nullptr;
    Button* abono = nullptr;
    Button* nextB = nullptr;
    Button* prevB = nullptr;
    SceneObject* objUltima = nullptr;
    TextLabel* precioNext = nullptr;
    Button* compraMaceta = nullptr;
    std::vector<SceneObject*> seedEntries;
    SceneObject* menuAbono = nullptr;
    Slider* porcent = nullptr;
    TextLabel* porcentajeText = nullptr;
    TextLabel* precioText = nullptr;
    Button* comprarB = nullptr;
    Button* cerrarMenu = nullptr;
    SceneObject* devPanel = nullptr;
};

std::string potName(std::size_t i) {
    return "Maceta (" + text::formatInt(static_cast<std::int64_t>(i)) + ")";
}

ClipRef clip(const char* name) {
    return clipFor(name);
}

// ---- phase one: objects ----------------------------------------------------------------

void buildWorld(Scene& scene, SpriteBank& sprites, Built& b) {
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag(std::string(tags::kMainCamera));
    camera.transform().setPosition(kCameraPosition);
    Camera& cam = camera.addComponent<Camera>();
    cam.fieldOfView = 40.0f;
    b.camera = &camera;

    SceneObject& fondo = scene.createObject("Fondo");
    fondo.transform().setPosition(kBackgroundPosition);
    worldSprite(fondo, sprites, "background", 35.6f, 20.0f).sortingOrder = -100;

    SceneObject& lista = scene.createObject("ListaDePlantas");
    lista.setTag(std::string(tags::kListaDePlantas));
    b.lista = &lista;

    const AudioObjects audio = audioSources(scene);
    b.musica = audio.musica;
    b.clicks = audio.clicks;

    SceneObject& row = scene.createObject("Macetas");
    row.setTag(std::string(tags::kMacetas));
    row.transform().setPosition(kRowStart);
    b.row = &row;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPotCount); ++i) {
        SceneObject& pot = scene.createObject(potName(i), &row);
        pot.transform().setLocalPosition({8.0f * static_cast<float>(i), 0.0f, 0.0f});
        worldSprite(pot, sprites, "pot", kPotSize, kPotSize);
        SceneObject& holder = scene.createObject("PosPlanta", &pot);
        holder.transform().setLocalPosition({0.0f, kRimHeight, 0.01f});
        SceneObject& cover = scene.createObject("Lookmaceta", &pot);
        cover.transform().setLocalPosition({0.0f, 0.35f, -0.2f});
        worldSprite(cover, sprites, "pot_cover", 2.9f, 2.9f).sortingOrder = 10;
        // Until a pot's first refresh its cover shows as built: the first two are open.
        cover.setActive(i > 1);
        // Its number as the player counts, painted high on its front, above its decorations;
        // behind the cover of a pot not offered yet.
        SceneObject& numero = scene.createObject("Numero", &pot);
        numero.transform().setLocalPosition({0.0f, 0.3f, -0.1f});
        Text3D& painted =
            numero.addComponent<Text3D>(text::formatInt(static_cast<std::int64_t>(i) + 1));
        painted.fontSize = 0.46f;
        painted.colour = kInkSoft;
        // The sign of the pot on offer, over its lower front, below its number.
        SceneObject& cartel = scene.createObject("CartelOferta", &pot);
        cartel.transform().setLocalPosition({0.0f, -0.32f, -0.15f});
        worldSprite(cartel, sprites, "price_tag", 1.1f, 0.7f).sortingOrder = 6;
        SceneObject& precio = scene.createObject("Precio", &cartel);
        precio.transform().setLocalPosition({0.0f, -0.04f, -0.02f});
        Text3D& price = precio.addComponent<Text3D>("");
        price.fontSize = 0.3f;
        price.colour = kInk;
        cartel.setActive(false);
        for (int place = 1; place <= 2; ++place) {
            SceneObject& deco = scene.createObject("DecoImage" + text::formatInt(place), &pot);
            deco.transform().setLocalPosition({place == 1 ? -0.55f : 0.55f, -0.25f, -0.05f});
            deco.addComponent<SpriteRenderer>().sortingOrder = 5;
        }
        b.pots.push_back(&pot);
    }

    SceneObject& seleccion = scene.createObject("Seleccion");
    seleccion.transform().setPosition(kRowStart);
    SceneObject& info = scene.createObject("InfoAbono", &seleccion);
    info.transform().setLocalPosition({1.3f, -0.45f, -0.4f});
    worldSprite(info, sprites, "fertiliser", 0.8f, 0.8f).sortingOrder = 8;
    info.setActive(false);
    b.infoAbono = &info;
    SceneObject& sparkle = makeEffectTemplate(EffectKind::Sparkle, sprites, scene.services())
                               ->instantiate(scene, &seleccion);
    sparkle.setName("ParticleAbono");
    sparkle.transform().setLocalPosition({1.3f, -0.2f, -0.45f});
    sparkle.setActive(false);
    b.particleAbono = &sparkle;
    // The percentage rides on the indicator, so it hides with it.
    SceneObject& percent = scene.createObject("PorcentajeDeAbono", &info);
    percent.transform().setLocalPosition({0.0f, -0.55f, -0.05f});
    b.porcentajeDeAbono = &percent.addComponent<Text3D>("");
    b.porcentajeDeAbono->fontSize = 0.36f;
    b.porcentajeDeAbono->colour = kInk;
    SceneObject& number = scene.createObject("NumeroMacetaText", &seleccion);
    // The selected position as the row writes it, from 0; not drawn, as each pot shows its
    // own number counted from 1.
    number.transform().setLocalPosition({0.0f, -0.3f, -0.3f});
    b.numeroMacetaText = &number.addComponent<Text3D>("0");
    b.numeroMacetaText->fontSize = 0.5f;
    b.numeroMacetaText->colour = kInkSoft;
    number.setActive(false);
    SceneObject& seedPicture = scene.createObject("ImagenPlanta", &seleccion);
    // The seed packet of what grows, leaning against the pot's foot.
    seedPicture.transform().setLocalPosition({-1.25f, -0.45f, -0.5f});
    b.imagenPlanta = &seedPicture.addComponent<SpriteRenderer>();
    b.imagenPlanta->sortingOrder = 8;
    SceneObject& riego = scene.createObject("PosRiego", &seleccion);
    riego.transform().setLocalPosition({0.3f, 2.7f, -0.35f});
    // Effects burst along their own up: turned over, the watering falls onto the plant.
    riego.transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
    b.posRiego = &riego;
}

void buildTopBar(Scene& scene, SpriteBank& sprites, Built& b) {
    SceneObject& bar = uiObject(scene, "BarraSuperior", b.canvas,
                                {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-28, 60}});
    // A pill per value: a drawn rounded backing, its icon on the left end, the value beside.
    auto pill = [&](const std::string& name, const Place& place, const char* icon) -> SceneObject& {
        SceneObject& o = uiPanel(scene, name, &bar, place, sprites.get("ui:pill"), kCream);
        uiImage(scene, "Icono", &o, Place::at({0, 0.5f}, {26, 0}, {42, 42}),
                sprites.get(icon, 96, 96));
        return o;
    };
    auto value = [&](const std::string& name, SceneObject& parent, float size) -> TextLabel& {
        TextLabel& label = uiLabel(scene, name, &parent,
                                   {{0, 0}, {1, 1}, {0, 0.5f}, {54, 0}, {-66, 0}}, "0", size, kInk);
        label.align = TextLabel::Align::Left;
        return label;
    };
    SceneObject& dinero = pill("Dinero", Place::at({0, 0.5f}, {100, 0}, {190, 50}), "icon_money");
    b.dineroT = &value("Dinero_T", dinero, 28);
    SceneObject& hojas = pill("Hojas", Place::at({0, 0.5f}, {270, 0}, {130, 50}), "icon_leaf");
    b.hojasT = &value("Hojas_T", hojas, 28);

    // The level's pill takes what a wider screen adds, from 290 across on the reference
    // screen, so the bar's pills stay side by side at every shape.
    SceneObject& nivel =
        pill("Nivel", {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {350, 0}, {-962, 50}}, "icon_level");
    b.textLvGui = &uiLabel(scene, "TextLvGUI", &nivel,
                           {{0, 0.5f}, {1, 1}, {0, 0.5f}, {54, -2}, {-70, 4}}, "", 20, kInk);
    b.textLvGui->align = TextLabel::Align::Left;
    b.expBar = &uiBar(scene, "ExpBar", &nivel, {{0, 0}, {1, 0.5f}, {0, 0.5f}, {54, 3}, {-72, -12}},
                      kLevel);
    b.expBar->setSize(0.0f);

    SceneObject& reloj = pill("Reloj", Place::at({1, 0.5f}, {-293, 0}, {162, 50}), "icon_time");
    TextLabel& hora = value("Hora", reloj, 24);
    hora.setText("00:00:00");
    hora.colour = kInkSoft;
    hora.object().addComponent<CtrlTiempo>();

    SceneObject& idioma =
        uiObject(scene, "Idioma", &bar, Place::at({1, 0.5f}, {-96, 0}, {176, 50}));
    b.idioma = &idioma.addComponent<Dropdown>();
    b.idioma->options = {"Español", "English"};
    // A fresh installation speaks English; the level titles follow a change at the next start.
    b.idioma->setValueWithoutNotify(1);
    idioma.addComponent<SelectIdioma>().selector = *b.idioma;
}

void buildCarePanel(Scene& scene, SpriteBank& sprites, Built& b) {
    // Bottom left, beside the pot: status, three bars, four actions.
    const Place panelPlace = Place::corner({0, 0}, {14, 14}, {640, 176});
    SceneObject& panel =
        uiPanel(scene, "PanelCuidado", b.siembraUi, panelPlace, sprites.get("ui:panel"), kCream);

    b.tiempoPlantaText = &uiLabel(scene, "TiempoPlantaText", &panel,
                                  Place::at({0, 1}, {190, -34}, {340, 40}), "", 28, kInk);
    auto barRow = [&](const std::string& name, const char* icon, float y, Colour fill) {
        uiImage(scene, name + " Icono", &panel, Place::at({0, 1}, {34, y}, {30, 30}),
                sprites.get(icon, 64, 64));
        return &uiBar(scene, name, &panel, Place::at({0, 1}, {200, y}, {290, 20}), fill);
    };
    b.tiempoBar = barRow("TiempoPlanta_Bar", "icon_time", -80, kGrowth);
    b.aguaBar = barRow("AguaPlanta_Bar", "icon_water", -114, kWater);
    b.vidaBar = barRow("VidaPlanta_Bar", "icon_life", -148, kLife);

    const glm::vec2 size{136, 64};
    auto action = [&](const char* name, const char* es, const char* en, float x, float y) {
        return &uiButton(scene, name, &panel, Place::at({0, 1}, {x, y}, size), es, en, 24);
    };
    b.regar = action("Regar", "Regar", "Water", 420, -52);
    b.cosechar = action("Cosechar", "Cosechar", "Harvest", 564, -52);
    b.desplantar = action("Desplantar", "Quitar", "Remove", 564, -126);
    b.revive = action("ReviveButton", "Revivir", "Revive", 420, -126);
    b.abono = action("AbonoButton", "Abonar", "Fertilise", 420, -126);
    b.revive->object().setActive(false);

    // Row navigation on either side of the pot.
    b.prevB =
        &uiButton(scene, "Prev_B", b.siembraUi, Place::at({0, 0.5f}, {64, 70}, {88, 88}), "", "");
    b.prevB->object().addComponent<Image>(sprites.get("arrow_left", 96, 96));
    b.nextB =
        &uiButton(scene, "Next_B", b.siembraUi, Place::at({1, 0.5f}, {-470, 70}, {88, 88}), "", "");
    b.nextB->object().addComponent<Image>(sprites.get("arrow_right", 96, 96));
    b.prevB->arrowKey = Button::ArrowKey::Left;
    b.nextB->arrowKey = Button::ArrowKey::Right;

    // The pot offer covers the care and planting controls at the buy position.
    SceneObject& offer =
        uiPanel(scene, "ObjUltima", b.siembraUi, panelPlace, sprites.get("ui:panel"), kCream);
    offer.getComponent<UiRect>()->layer = 5;
    uiImage(scene, "Oferta", &offer, Place::at({0, 0.5f}, {88, 0}, {136, 136}),
            sprites.get("pot_offer", 256, 256));
    TextLabel& title = uiLabel(scene, "Titulo", &offer, Place::at({0, 1}, {330, -44}, {300, 44}),
                               "A new pot", 30, kInk);
    title.object().addComponent<DoubleLenguageText>("Una maceta nueva", "A new pot");
    uiImage(scene, "Moneda", &offer, Place::at({0, 1}, {212, -116}, {40, 40}),
            sprites.get("icon_money", 96, 96));
    b.precioNext = &uiLabel(scene, "PrecioNext", &offer, Place::at({0, 1}, {300, -116}, {130, 44}),
                            "0", 32, kInk);
    b.precioNext->align = TextLabel::Align::Left;
    b.compraMaceta = &uiButton(scene, "B_CompraMaceta", &offer,
                               Place::at({0, 1}, {520, -116}, {190, 72}), "Comprar", "Buy", 28);
    offer.setActive(false);
}

void buildSeedShop(Scene& scene, const Catalog& catalog, SpriteBank& sprites, Built& b) {
    SceneObject& tienda =
        uiPanel(scene, "TiendaSemillas", b.siembraUi,
                {{1, 0}, {1, 1}, {1, 0}, {-14, 14}, {400, -98}}, sprites.get("ui:panel"), kCream);
    uiImage(scene, "Icono", &tienda, Place::at({0.5f, 1}, {-70, -32}, {44, 44}),
            sprites.get("icon_shop", 96, 96));
    TextLabel& title = uiLabel(scene, "Titulo", &tienda, Place::at({0.5f, 1}, {20, -32}, {160, 44}),
                               "Seeds", 30, kInk);
    title.object().addComponent<DoubleLenguageText>("Semillas", "Seeds");
    SceneObject& list =
        uiObject(scene, "ListaSemillas", &tienda, {{0, 0}, {1, 1}, {0.5f, 0}, {0, 4}, {-8, -68}});
    list.addComponent<ScrollList>().spacing = 8.0f;

    for (const PlantKind& kind : catalog.plants) {
        const std::string name = "Semilla (" + text::formatInt(kind.id) + ")";
        // A card per kind: picture, name, price and stock, and its two buttons on the right.
        SceneObject& row =
            uiPanel(scene, name, &list, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 104}},
                    sprites.get("ui:card"), kWhite);
        uiImage(scene, "Imag_Seed", &row, Place::at({0, 0.5f}, {50, 0}, {76, 76}), nullptr);
        lockMark(scene, sprites, row, Place::at({0, 0.5f}, {22, 28}, {30, 30}));
        TextLabel& level = uiLabel(scene, "NivelRequeridoText", &row,
                                   Place::at({0, 0.5f}, {50, 0}, {80, 34}), "", 28, kInk);
        level.object().getComponent<UiRect>()->layer = 1;
        TextLabel& nombre =
            uiLabel(scene, "Nombre", &row, {{0, 1}, {1, 1}, {0, 1}, {98, -10}, {-218, 34}},
                    kind.name.en, 23, kInk);
        nombre.align = TextLabel::Align::Left;
        nombre.object().addComponent<DoubleLenguageText>(kind.name.es, kind.name.en);
        uiImage(scene, "Moneda", &row, Place::at({0, 0}, {112, 34}, {26, 26}),
                sprites.get("icon_money", 96, 96));
        TextLabel& precio = uiLabel(scene, "Precio_text", &row,
                                    Place::at({0, 0}, {158, 34}, {58, 30}), "", 22, kInk);
        precio.align = TextLabel::Align::Left;
        TextLabel& cantidad = uiLabel(scene, "Cant_T", &row, Place::at({0, 0}, {218, 34}, {56, 30}),
                                      "", 22, kInkSoft);
        cantidad.align = TextLabel::Align::Left;
        // Wide enough for either language's word at a phone's smallest text.
        uiButton(scene, "Comprar", &row, Place::at({1, 1}, {-67, -28}, {120, 46}), "Comprar", "Buy",
                 20);
        uiButton(scene, "Plantar", &row, Place::at({1, 0}, {-67, 28}, {120, 46}), "Plantar",
                 "Plant", 20);
        b.seedEntries.push_back(&row);
    }
}

void buildFertiliserMenu(Scene& scene, const Catalog& catalog, SpriteBank& sprites, Built& b) {
    // Modal, and closed by the back key like every other window.
    SceneObject* box = nullptr;
    SceneObject& menu = modalWindow(scene, "MenuDeAbono", b.siembraUi, 20, sprites,
                                    Place::at({0.5f, 0.5f}, {0, 0}, {560, 380}), "Ventana",
                                    RowLock::Free, box);
    SceneObject& window = *box;
    uiImage(scene, "Icono", &window, Place::at({0.5f, 1}, {-150, -52}, {64, 64}),
            sprites.get("icon_fertiliser", 96, 96));
    TextLabel& title = uiLabel(scene, "Titulo", &window, Place::at({0.5f, 1}, {30, -52}, {300, 48}),
                               "Fertiliser", 32, kInk);
    title.object().addComponent<DoubleLenguageText>("Abono", "Fertiliser");
    b.porcent = &uiObject(scene, "_porcent", &window, Place::at({0.5f, 0.5f}, {0, 30}, {420, 44}))
                     .addComponent<Slider>();
    const FertiliserSlider& range = catalog.tuning.fertiliserSlider;
    b.porcent->setRange(range.min, range.max);
    b.porcent->setWholeNumbers(range.wholeNumbers);
    b.porcentajeText =
        &uiLabel(scene, "porcentajeText", &window, Place::at({0.5f, 0.5f}, {-110, -36}, {160, 44}),
                 "", 30, kGrowthInk);
    uiImage(scene, "Moneda", &window, Place::at({0.5f, 0.5f}, {56, -36}, {36, 36}),
            sprites.get("icon_money", 96, 96));
    b.precioText = &uiLabel(scene, "PrecioText", &window,
                            Place::at({0.5f, 0.5f}, {130, -36}, {120, 44}), "", 30, kInk);
    b.precioText->align = TextLabel::Align::Left;
    b.comprarB = &uiButton(scene, "ComprarB", &window, Place::at({0.5f, 0}, {100, 58}, {200, 70}),
                           "Comprar", "Buy", 26);
    b.cerrarMenu = &uiButton(scene, "Cerrar", &window, Place::at({0.5f, 0}, {-120, 58}, {180, 70}),
                             "Cerrar", "Close", 26);
    menu.setActive(false);
    b.menuAbono = &menu;
}

void buildLevelBanner(Scene& scene, SpriteBank& sprites, Built& b) {
    // Part of the garden's interface: over the pots and the seed shop, beneath the windows
    // opened over them (the fertiliser menu is one of the garden's own).
    SceneObject& banner =
        uiPanel(scene, "LevelUp", b.siembraUi, Place::at({0.5f, 1}, {-190, -150}, {460, 104}),
                sprites.get("ui:panel"), {1.0f, 0.88f, 0.45f, 0.97f});
    banner.getComponent<UiRect>()->layer = 10;
    b.animLevelUp = &banner.addComponent<Animator>();
    // The banner stays while "new" is true (7.4 s after a level-up) and pops in as it starts.
    b.animLevelUp->defineMotion("new", 0.6f);
    TextLabel& title =
        uiLabel(scene, "Titulo", &banner, {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                "Level up!", 26, kInk);
    title.object().addComponent<DoubleLenguageText>("¡Subiste de nivel!", "Level up!");
    b.textLevel = &uiLabel(scene, "TextLevel", &banner,
                           {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "", 30, kInk);
}

void buildDevPanel(Scene& scene, SpriteBank& sprites, Built& b) {
    SceneObject& panel =
        uiPanel(scene, "PanelDev", b.canvas, Place::corner({0, 1}, {14, -84}, {190, 470}),
                sprites.get("ui:panel"), {0.2f, 0.22f, 0.2f, 0.8f});
    panel.getComponent<UiRect>()->layer = 30;
    const char* names[] = {"AddMoney", "AddGold",  "AddGoldenLeaf", "UnlookallFlowerpot", "AddXp",
                           "Add32Xp",  "resetExp", "reset",         "Deleteall"};
    float y = -28;
    for (const char* name : names) {
        uiButton(scene, name, &panel, Place::at({0.5f, 1}, {0, y}, {176, 44}), name, name, 16);
        y -= 49;
    }
    b.devPanel = &panel;
}

// The welcome back: what happened to the pots while the game was closed. Above the garden's
// own windows, below the shell's popups (the first-start tutorial never meets it).
void buildWelcomeBack(Scene& scene, const Catalog& catalog, SpriteBank& sprites, Built& b) {
    constexpr int kLines = 6;
    SceneObject* box = nullptr;
    SceneObject& window =
        modalWindow(scene, "Ausencia", b.canvas, 25, sprites,
                    Place::at({0.5f, 0.5f}, {0, 0}, {760, 470}), "Ventana", RowLock::Free, box);
    // The box is made as tall as its lines when it shows.
    bilingualLabel(scene, "Titulo", box, Place::at({0.5f, 1}, {0, -46}, {660, 48}),
                   "Mientras no estabas", "While you were away", 32, kInk);
    VentanaAusencia& ausencia =
        scene.createObject("ControlAusencia", b.estado).addComponent<VentanaAusencia>();
    for (int i = 0; i < kLines; ++i) {
        TextLabel& line =
            uiLabel(scene, "Linea (" + text::formatInt(i) + ")", box,
                    {{0, 1}, {1, 1}, {0.5f, 1}, {0, -96.0f - 44.0f * i}, {-70, 40}}, "", 22, kInk);
        line.align = TextLabel::Align::Left;
        ausencia.Lineas.emplace_back(line.object().addComponent<DoubleLenguageText>());
        line.object().setActive(false);
    }
    TextLabel& mas = uiLabel(scene, "Mas", box,
                             {{0, 1}, {1, 1}, {0.5f, 1}, {0, -96.0f - 44.0f * kLines}, {-70, 36}},
                             "", 20, kInkSoft);
    mas.align = TextLabel::Align::Left;
    ausencia.Mas = mas.object().addComponent<DoubleLenguageText>();
    mas.object().setActive(false);
    Button& vale =
        uiButton(scene, "Vale", box, Place::at({0.5f, 0}, {0, 52}, {200, 64}), "Vale", "OK", 26);
    bind(vale, ausencia, [](VentanaAusencia& a) { a.Cerrar(); });
    // A tap anywhere around the window closes it too.
    Button& velo = window.findChild("Velo")->addComponent<Button>();
    bind(velo, ausencia, [](VentanaAusencia& a) { a.Cerrar(); });
    ausencia.Ventana = window;
    ausencia.Caja = box->getComponent<UiRect>();
    ausencia.AltoBase = 206.0f;
    ausencia.AltoLinea = 44.0f;
    ausencia.NumeroDeMacetas = kPotCount;
    for (const PlantKind& kind : catalog.plants)
        ausencia.Nombres.push_back({kind.name.es, kind.name.en});
    window.setActive(false);
}

// Finish times: the ripe time on the growth bar's free end, and the fertiliser's saving
// under its price.
void buildFinishTimes(Scene& scene, const Catalog& catalog, Built& b) {
    TextLabel& hora = uiLabel(scene, "HoraLista", &b.tiempoBar->object(),
                              {{0, 0}, {1, 1}, {1, 0.5f}, {-8, 0}, {-16, 4}}, "", 17, kInk);
    hora.align = TextLabel::Align::Right;
    HoraDeCosecha& cosecha = hora.object().addComponent<HoraDeCosecha>();
    cosecha.Texto = hora;
    cosecha.Panel = *b.row->getComponent<MacetasControl>();

    SceneObject& ventana = *b.menuAbono->findChild("Ventana");
    TextLabel& ahorro = uiLabel(scene, "AhorroText", &ventana,
                                Place::at({0.5f, 0.5f}, {0, -76}, {480, 28}), "", 20, kInkSoft);
    AhorroDeAbono& saving = b.menuAbono->addComponent<AhorroDeAbono>();
    saving.Texto = ahorro;
    saving.Porcentaje = *b.porcent;
    saving.Fila = *b.row->getComponent<ControlMacetas>();
    for (const PlantKind& kind : catalog.plants)
        saving.Nombres.push_back({kind.name.es, kind.name.en});
}

// The share of a plant picture its drawing fills, per phase young to ripe, then withered
// (measured on the art): where the plant's visible top is.
constexpr std::array<float, 5> kPlantTops = {0.2f, 0.32f, 0.6f, 0.75f, 0.4f};

// The pot's effect (planting, harvest, removal) as a holder at the pot's fixed effect height
// with the burst under it, moved to the plant's top as it was when the effect started.
std::shared_ptr<const Template> effectAtPlantTop(std::shared_ptr<const Template> burst,
                                                 const Services& services) {
    auto build = [burst](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& holder = scene.createObject("EfectoMaceta", parent);
        SceneObject& copy = burst->instantiate(scene, &holder);
        const DateMacetas* pot = parent != nullptr ? parent->getComponent<DateMacetas>() : nullptr;
        if (pot != nullptr) {
            // The pot places the holder at its effect height after this; the burst is
            // offset from there down (or up) to the plant.
            const float top =
                CimaDePlanta::Altura(pot->livePlant(), kRimHeight, kPlantPictureSize, kPlantTops);
            copy.transform().setLocalPosition({0.0f, top - DateMacetas::kAlturaEfecto, 0.0f});
        }
        holder.addComponent<EfectoEnCima>().Efecto = copy;
        return holder;
    };
    return std::make_shared<const Template>("EfectoMaceta", build, services);
}

// A purchase's burst: sparkles that pop at `place` for a moment, with the coin sound, after
// each press of `buy` that went through.
void purchaseBurst(Scene& scene, SpriteBank& sprites, SceneObject* parent, const Place& place,
                   int layer, Button& buy) {
    SceneObject& burst = uiObject(scene, "Destello", parent, place);
    burst.getComponent<UiRect>()->layer = layer;
    const struct {
        glm::vec2 at;
        float size;
    } sparks[] = {{{-0.32f, 0.3f}, 34}, {{0.34f, 0.36f}, 26}, {{0.05f, -0.3f}, 30}};
    for (const auto& spark : sparks)
        uiImage(scene, "Chispa", &burst,
                Place::at({0.5f + spark.at.x, 0.5f + spark.at.y}, {0, 0}, {spark.size, spark.size}),
                sprites.get("sparkle", 64, 64), {1.0f, 0.86f, 0.3f, 1});
    Animator& anim = burst.addComponent<Animator>();
    anim.defineMotion(std::string(DestelloCompra::kParam), 0.3f, Animator::Hold::Stay);
    DestelloCompra& destello = burst.addComponent<DestelloCompra>();
    destello.Anim = anim;
    destello.Sonido = clip("coin");
    bind(buy, destello, [](DestelloCompra& d) { d.Mostrar(); });
}

// Feedback: the experience bar's numbers, what a level-up gave, the next pot in its own
// colour, and a burst with the coin sound for every purchase in the garden.
void buildFeedback(Scene& scene, const Catalog& catalog, SpriteBank& sprites, Built& b) {
    Experiencia& exp = *b.estado->getComponent<Experiencia>();
    SceneObject& nivel = *b.textLvGui->object().parent();
    TextLabel& numeros =
        uiLabel(scene, "ExpTexto", &nivel, {{0, 0.5f}, {1, 1}, {1, 0.5f}, {-16, -2}, {-70, 4}}, "",
                16, kInkSoft);
    numeros.align = TextLabel::Align::Right;
    TextoExperiencia& texto = numeros.object().addComponent<TextoExperiencia>();
    texto.Exp = exp;
    texto.Texto = numeros;

    // A goal in sight: a tab under the bar names the next level that unlocks seeds. It ends
    // before the mark of the button below it, so help mode hides none of it.
    SceneObject& pestana =
        uiPanel(scene, "Meta", &nivel, {{0, 0}, {0, 0}, {0, 1}, {12, 1}, {240, 28}},
                sprites.get("ui:pill"), kCream);
    TextLabel& meta = uiLabel(scene, "MetaTexto", &pestana,
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-18, 0}}, "", 16, kInk);
    meta.align = TextLabel::Align::Left;
    MetaDeNivel& goal = nivel.addComponent<MetaDeNivel>();
    goal.Exp = exp;
    goal.Texto = meta;
    goal.Pestana = pestana;

    // The banner grows a third row for what the level gave. It hangs over the pot's sky,
    // clear of the row of buttons above (taller still on a phone, at its touch floor): for
    // its seconds on screen it must not hide Shop or Decorate.
    SceneObject& banner = b.animLevelUp->object();
    banner.getComponent<UiRect>()->size.y = 136.0f;
    banner.getComponent<UiRect>()->offset.y = -238.0f;
    UiRect& titulo = *banner.findChild("Titulo")->getComponent<UiRect>();
    titulo.anchorMin.y = 0.64f;
    UiRect& nivelTexto = *b.textLevel->object().getComponent<UiRect>();
    nivelTexto.anchorMin.y = 0.32f;
    nivelTexto.anchorMax.y = 0.66f;
    TextLabel& novedades =
        uiLabel(scene, "Novedades", &banner, {{0, 0}, {1, 0.34f}, {0.5f, 0.5f}, {0, 4}, {-24, 0}},
                "", 20, kInk);
    NovedadesDeNivel& nuevas = novedades.object().addComponent<NovedadesDeNivel>();
    nuevas.Exp = exp;
    nuevas.Texto = novedades;
    for (const PlantKind& kind : catalog.plants)
        nuevas.Semillas.push_back({kind.requiredLevel, kind.name.es, kind.name.en});
    goal.Semillas = nuevas.Semillas;

    // The offer shows the next pot as the row will: the pot picture in its colour.
    SceneObject& oferta = *b.objUltima->findChild("Oferta");
    oferta.getComponent<Image>()->setSprite(sprites.get("pot", 256, 256));
    ColorOferta& color = oferta.addComponent<ColorOferta>();
    color.Fila = *b.row->getComponent<ControlMacetas>();
    color.Imagen = *oferta.getComponent<Image>();

    for (SceneObject* entry : b.seedEntries)
        purchaseBurst(scene, sprites, entry, Place::at({0, 0}, {160, 36}, {110, 64}), 2,
                      need<Button>(*entry->findChild("Comprar")));
    // The pot offer and the fertiliser menu close on a purchase: their bursts stay on the
    // garden's interface where the price was.
    purchaseBurst(scene, sprites, b.siembraUi, Place::at({0, 0}, {330, 74}, {140, 80}), 6,
                  *b.compraMaceta);
    purchaseBurst(scene, sprites, b.siembraUi, Place::at({0.5f, 0.5f}, {130, -36}, {140, 80}), 21,
                  *b.comprarB);

    // The watering starts at the selected plant's visible top, the pots' own effects at
    // their plant's.
    CimaDePlanta& cima = b.posRiego->parent()->addComponent<CimaDePlanta>();
    cima.Panel = *b.row->getComponent<MacetasControl>();
    cima.Marca = *b.posRiego;
    cima.Suelo = kRimHeight;
    cima.AltoPlanta = kPlantPictureSize;
    cima.Cimas = kPlantTops;
    cima.Margen = 0.1f;
    const auto potEffect = effectAtPlantTop(
        makeEffectTemplate(EffectKind::Harvest, sprites, scene.services()), scene.services());
    for (SceneObject* pot : b.pots)
        pot->getComponent<DateMacetas>()->ParticleHavehts = potEffect;

    // The seed list shows that it scrolls: a thumb in the margin right of its cards, over
    // the list's height within its padding.
    SceneObject& tienda = *b.siembraUi->findChild("TiendaSemillas");
    SceneObject& barra =
        uiObject(scene, "BarraLista", &tienda, {{1, 0}, {1, 1}, {1, 0}, {-6, 16}, {6, -92}});
    SceneObject& pulgar = uiPanel(scene, "Pulgar", &barra, Place::fill(), sprites.get("ui:pill"),
                                  {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0.7f});
    BarraDeLista& indicador = barra.addComponent<BarraDeLista>();
    indicador.Lista = *tienda.findChild("ListaSemillas")->getComponent<ScrollList>();
    indicador.Pulgar = *pulgar.getComponent<UiRect>();
    pulgar.setActive(false);
}

// ---- phase two: references and bindings --------------------------------------------------

void wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites, Built& b,
          const NurseryOptions& options) {
    const Services& services = scene.services();

    AllPlants& allPlants = b.lista->addComponent<AllPlants>();
    AllSeed& allSeed = b.lista->addComponent<AllSeed>();
    AllDeco& allDeco = b.lista->addComponent<AllDeco>();
    for (const PlantKind& kind : catalog.plants)
        allPlants.Plantas.push_back(makePlantTemplate(kind, sprites, services));
    for (const SeedEntry& seed : catalog.seeds)
        allSeed.Seeds.push_back(
            {seed.plantId, static_cast<float>(seed.price), sprites.get(seed.picture, 1.0f, 1.0f)});

    const auto harvest = makeEffectTemplate(EffectKind::Harvest, sprites, services);
    const auto colour = makeEffectTemplate(EffectKind::Colour, sprites, services);
    const auto water = makeEffectTemplate(EffectKind::Water, sprites, services);

    // The row and the care panel share one object; pot records come first in scene order.
    ControlMacetas& row = b.row->addComponent<ControlMacetas>();
    MacetasControl& panel = b.row->addComponent<MacetasControl>();
    for (std::size_t i = 0; i < b.pots.size(); ++i) {
        SceneObject& pot = *b.pots[i];
        DateMacetas& record = pot.addComponent<DateMacetas>();
        greenrow::MacetaPlant& holder = pot.addComponent<greenrow::MacetaPlant>();
        holder.PosPlanta = pot.findChild("PosPlanta");
        record.Lookmaceta = pot.findChild("Lookmaceta");
        record.DecoImage1 = pot.findChild("DecoImage1")->getComponent<SpriteRenderer>();
        record.DecoImage2 = pot.findChild("DecoImage2")->getComponent<SpriteRenderer>();
        record.Decos = allDeco;
        record.Time_Save = catalog.tuning.potSaveCountdown;
        record.DefaultColor = catalog.tuning.potColours[i % catalog.tuning.potColours.size()];
        // Built in its colour, so the first refresh a second later changes nothing visible.
        pot.getComponent<SpriteRenderer>()->setColour(record.DefaultColor);
        record.ParticleHavehts = harvest;
        record.SoundHavehts = clip("harvest");
        record.ColorHavehts = catalog.tuning.harvestColour;
        record.ParticleColor = colour;
        record.SoundColor = clip("colour");
        row.Macetas.push_back(record);
    }
    row.Pos = catalog.tuning.firstPosition;
    row.Next_B = b.nextB->object();
    row.Prev_B = b.prevB->object();
    row.B_CompraMaceta = *b.compraMaceta;
    row.PrecioNext = *b.precioNext;
    row.ObjUltima = *b.objUltima;
    row.NumeroMacetaText = *b.numeroMacetaText;
    row.PrecioMultiplicativo = catalog.tuning.potPriceFactor;
    row.TiempoActualizar = catalog.tuning.firstRefreshDelay;
    row.nextPostisionMaceta = kRowStart;
    row.suavisado = catalog.tuning.rowSmoothing;

    panel.PorcentajeDeAbono = *b.porcentajeDeAbono;
    panel.InfoAbono = *b.infoAbono;
    panel.ParticleAbono = *b.particleAbono;
    panel.VidaPlanta_Bar = *b.vidaBar;
    panel.AguaPlanta_Bar = *b.aguaBar;
    panel.TiempoPlanta_Bar = *b.tiempoBar;
    panel.TiempoPlantaText = *b.tiempoPlantaText;
    panel.PosRiego = *b.posRiego;
    panel.ParticulaAgua = water;
    panel.ReviveButton = b.revive->object();
    panel.AbonoButton = b.abono->object();
    panel.Cosechar = *b.cosechar;
    panel.Desplantar = *b.desplantar;
    panel.ImagenPlanta = *b.imagenPlanta;

    bind(*b.regar, panel, [](MacetasControl& p) { p.Regar(); });
    bind(*b.revive, panel, [](MacetasControl& p) { p.Revive(); });
    bind(*b.desplantar, panel, [](MacetasControl& p) { p.Desplantar_C(); });
    bind(*b.cosechar, panel, [](MacetasControl& p) { p.cosechar_C(); });
    bind(*b.nextB, row, [](ControlMacetas& r) { r.NavUp(); });
    bind(*b.prevB, row, [](ControlMacetas& r) { r.NavDown(); });
    bind(*b.compraMaceta, row, [](ControlMacetas& r) { r.ComprarMaceta(); });
    bind(*b.abono, *b.menuAbono, [](SceneObject& menu) { menu.setActive(true); });

    // Seed shop entries.
    for (std::size_t i = 0; i < b.seedEntries.size(); ++i) {
        SceneObject& row_ = *b.seedEntries[i];
        const PlantKind& kind = catalog.plants[i];
        TiendaSemillas& entry = row_.addComponent<TiendaSemillas>();
        entry.ID = kind.id;
        entry.NivelRequerido = kind.requiredLevel;
        entry.Imag_Seed = need<Image>(*row_.findChild("Imag_Seed"));
        // A locked entry keeps the picture it was built with: its seed, greyed by the tint.
        entry.Imag_Seed->setSprite(allSeed.Seeds[i].ImagenSeed);
        entry.Cant_T = need<TextLabel>(*row_.findChild("Cant_T"));
        entry.Precio_text = need<TextLabel>(*row_.findChild("Precio_text"));
        entry.NivelRequeridoText = need<TextLabel>(*row_.findChild("NivelRequeridoText"));
        entry.Comprar = need<Button>(*row_.findChild("Comprar"));
        entry.Plantar = need<Button>(*row_.findChild("Plantar"));
        entry.Active = kWhite;
        entry.Inactive = kLocked;
        entry.Candado = *row_.findChild("Candado");
        bind(*entry.Comprar, entry, [](TiendaSemillas& e) { e.Comprar_seed(); });
        bind(*entry.Plantar, entry, [](TiendaSemillas& e) { e.Plantar_seed(); });
    }

    // Fertiliser menu.
    MenuDeAbono& menu = b.menuAbono->addComponent<MenuDeAbono>();
    menu._porcent = *b.porcent;
    menu.porcentajeText = *b.porcentajeText;
    menu.PrecioText = *b.precioText;
    menu.ComprarB = *b.comprarB;
    menu.FactorMultiplicativo = catalog.tuning.fertiliserPricePerPoint;
    {
        Ref<MenuDeAbono> ref(menu);
        b.porcent->onValueChanged().addConfigured([ref](const float&) {
            if (ref)
                ref->UpdateValue();
        });
    }
    bind(*b.comprarB, menu, [](MenuDeAbono& m) { m.ComprarAbono(); });
    bind(*b.cerrarMenu, *b.menuAbono, [](SceneObject& m) { m.setActive(false); });

    // Wallet, experience, grants, reset.
    DineroYHojas& wallet = b.estado->addComponent<DineroYHojas>();
    wallet.Dinero_T = *b.dineroT;
    wallet.Hojas_T = *b.hojasT;
    Experiencia& exp = b.estado->addComponent<Experiencia>();
    exp.ExpBar = *b.expBar;
    exp.TextLevel = *b.textLevel;
    exp.TextLvGUI = *b.textLvGui;
    exp.SoundLevelUp = clip("levelup");
    exp.AnimLevelUp = *b.animLevelUp;
    const auto& en = catalog.levelTitles.en;
    exp.Nivel1 = en[0];
    exp.Nivel5 = en[1];
    exp.Nivel10 = en[2];
    exp.Nivel15 = en[3];
    exp.NIvel20 = en[4];
    ControlRecompensas& grants = b.estado->addComponent<ControlRecompensas>();
    Delete_Date& reset = b.estado->addComponent<Delete_Date>();

    if (!options.developerPanel)
        return;
    SceneObject& dev = *b.devPanel;
    const Grants amounts = catalog.tuning.grants;
    auto button = [&dev](const char* name) -> Button& {
        return need<Button>(*dev.findChild(name));
    };
    bind(button("AddMoney"), wallet, [](DineroYHojas& w) { w.AddMoney(); });
    bind(button("AddGold"), grants, [amounts](ControlRecompensas& g) { g.AddGold(amounts.gold); });
    bind(button("AddGoldenLeaf"), grants,
         [amounts](ControlRecompensas& g) { g.AddGoldenLeaf(amounts.leaves); });
    bind(button("UnlookallFlowerpot"), grants,
         [](ControlRecompensas& g) { g.UnlookallFlowerpot(); });
    bind(button("AddXp"), exp, [amounts](Experiencia& e) { e.AddXp(amounts.experience); });
    bind(button("Add32Xp"), exp, [](Experiencia& e) { e.Add32Xp(); });
    bind(button("resetExp"), exp, [](Experiencia& e) { e.resetExp(); });
    bind(button("reset"), row, [](ControlMacetas& r) { r.reset(); });
    // Erasing every save, then the scene again at once without closing saves, so the next
    // start is a first start.
    const std::string sceneName = scene.name();
    bind(button("Deleteall"), reset, [sceneName](Delete_Date& d) {
        d.Deleteall();
        d.services().sceneLoader->replaceSceneNow(sceneName);
    });
}

// ---- the pots' needs: an icon over each pot, a count on each arrow ------------------------

// Deep enough for the white count to read on each (4.5:1 and more), and the withered red
// darker than the ripe green, so the two part by lightness where red and green look alike.
constexpr Colour kAvisoSed{0.12f, 0.43f, 0.71f, 1};
constexpr Colour kAvisoLista{0.18f, 0.49f, 0.2f, 1};
constexpr Colour kAvisoMarchita{0.63f, 0.14f, 0.12f, 1};

// A need badge "Cuidado" on a button: a count on a disc tinted by the need, hidden until
// some pot needs the player.
SceneObject& needBadge(Scene& scene, SpriteBank& sprites, Button& button, const Place& place) {
    SceneObject& o = uiPanel(scene, "Cuidado", &button.object(), place,
                             sprites.get("badge", 64, 64), kAvisoLista);
    o.getComponent<UiRect>()->layer = 3;
    uiLabel(scene, "Cuenta", &o, Place::fill(), "", 22, kWhite);
    // The need's own symbol on the disc's lower outer corner; AvisoMacetas picks it.
    uiImage(scene, "Simbolo", &o, Place::at({0, 0}, {-2, 2}, {30, 30}), nullptr);
    o.setActive(false);
    return o;
}

// Phase one: the icons ride on the pots, beside the plant above the rim, so they glide with
// the row and stay clear of the buttons over the pot; the badges sit on the arrows' outer
// top corners and hide with their arrow.
void buildPotAlerts(Scene& scene, SpriteBank& sprites, Built& b) {
    for (SceneObject* pot : b.pots) {
        SceneObject& icon = scene.createObject("Cuidado", pot);
        icon.transform().setLocalPosition({1.3f, 2.3f, -0.3f});
        icon.addComponent<SpriteRenderer>().sortingOrder = 20;
        icon.setActive(false);
    }
    needBadge(scene, sprites, *b.prevB, Place::at({0.5f, 1}, {-30, -8}, {40, 40}));
    needBadge(scene, sprites, *b.nextB, Place::at({0.5f, 1}, {30, -8}, {40, 40}));
}

// Phase one, once the shop's interface exists: the garden button's badge on its right end,
// where the planting area's button carries the customer badge, and no higher than the
// button's top: the level goal's tab ends just above it. It pops in when it shows and again
// when a plant is about to wither.
void buildGardenButtonBadge(Scene& scene, SpriteBank& sprites, SceneObject& shopUi) {
    Button& huerto = need<Button>(*shopUi.findChild("Ir_A_Siembra"));
    SceneObject& o = needBadge(scene, sprites, huerto, Place::at({1, 1}, {-2, -22}, {44, 44}));
    Animator& realce = o.addComponent<Animator>();
    realce.defineMotion(std::string(AvisoMacetas::kRealce), 0.6f, Animator::Hold::Stay);
    realce.setBool(AvisoMacetas::kRealce, true);
}

// Phase two, once the row has its pots and the shop its interface.
void wirePotAlerts(Scene& scene, SpriteBank& sprites, Built& b) {
    AvisoMacetas& avisos = scene.createObject("AvisosMacetas").addComponent<AvisoMacetas>();
    avisos.Fila = b.row->getComponent<ControlMacetas>();
    for (SceneObject* pot : b.pots)
        avisos.Iconos.push_back(need<SpriteRenderer>(*pot->findChild("Cuidado")));
    avisos.IconoSed = sprites.get("alert_thirsty", 1.0f, 1.0f);
    avisos.IconoLista = sprites.get("alert_ripe", 1.0f, 1.0f);
    avisos.IconoMarchita = sprites.get("alert_withered", 1.0f, 1.0f);
    avisos.ColorSed = kAvisoSed;
    avisos.ColorLista = kAvisoLista;
    avisos.ColorMarchita = kAvisoMarchita;
    auto insignia = [](Button& arrow) {
        SceneObject& o = *arrow.object().findChild("Cuidado");
        return AvisoMacetas::Insignia{o, need<TextLabel>(*o.findChild("Cuenta")), need<Image>(o),
                                      need<Image>(*o.findChild("Simbolo"))};
    };
    avisos.Prev = insignia(*b.prevB);
    avisos.Next = insignia(*b.nextB);
    SceneObject& tienda = *b.canvas->findChild("InterfazTienda");
    Button& huerto = need<Button>(*tienda.findChild("Ir_A_Siembra"));
    avisos.Huerto = insignia(huerto);
    avisos.Tienda = tienda;
    avisos.RealceHuerto = need<Animator>(*huerto.object().findChild("Cuidado"));
    avisos.SonidoPeligro = clip("wilt");

    // The welcome back tells of a long stay in the shop too.
    VentanaAusencia& ausencia = need<VentanaAusencia>(*b.estado->findChild("ControlAusencia"));
    ausencia.Fila = avisos.Fila;
    ausencia.Tienda = tienda;
}

// ---- the watering button: pressable only when a watering would act ----------------------

// Phase one: the wait after a watering, a thin fill along the foot of the button's face.
void buildWateringWait(Scene& scene, Built& b) {
    Scrollbar& wait = uiBar(scene, "Espera", &b.regar->object(),
                            {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 6}}, kWater);
    wait.setSize(0.0f);
    wait.object().setActive(false);
}

// Phase two: on the button itself, which runs after the plants in scene order; the care
// panel tells it of its own changes between frames.
void wireWateringButton(Built& b) {
    BotonRegar& state = b.regar->object().addComponent<BotonRegar>();
    state.Panel = b.row->getComponent<MacetasControl>();
    state.Boton = *b.regar;
    state.Espera = need<Scrollbar>(*b.regar->object().findChild("Espera"));
    b.row->getComponent<MacetasControl>()->EstadoRiego = state;
}

// Phase two: the sign on the pot on offer, and a purchase refreshes the pots at once (not at
// the row's next refresh, up to 1.1 s later), so the next pot along is uncovered as the new
// offer while the player still looks.
void wireOfferSigns(Built& b) {
    ControlMacetas& row = *b.row->getComponent<ControlMacetas>();
    CartelOferta& signs = b.row->addComponent<CartelOferta>();
    signs.Fila = row;
    for (SceneObject* pot : b.pots) {
        SceneObject& cartel = *pot->findChild("CartelOferta");
        signs.Carteles.push_back({cartel, need<Text3D>(*cartel.findChild("Precio"))});
    }
    bind(*b.compraMaceta, row, [](ControlMacetas& r) { r.ActualizarMacetas(); });
}

// Phase two: an empty pot's bars muted, on the care panel itself.
void wireEmptyPotBars(Built& b) {
    SceneObject& panel = *b.aguaBar->object().parent();
    BarrasSinPlanta& muted = panel.addComponent<BarrasSinPlanta>();
    muted.Panel = b.row->getComponent<MacetasControl>();
    for (Scrollbar* bar : {b.tiempoBar, b.aguaBar, b.vidaBar}) {
        muted.Barras.emplace_back(*bar);
        muted.Iconos.emplace_back(need<Image>(*panel.findChild(bar->object().name() + " Icono")));
    }
}

// ---- the plant button with no seed: muted, and a hint on a press -------------------------

constexpr Colour kApagado{0.36f, 0.46f, 0.36f, 1};

// After the entries' own bindings, so the hint sees what the press did.
void buildSeedHints(Scene& scene, SpriteBank& sprites, Built& b) {
    for (SceneObject* entry : b.seedEntries) {
        Button& plantar = need<Button>(*entry->findChild("Plantar"));
        // No picture: the button's colour only, drawn on its own face.
        Image& aspecto = plantar.object().addComponent<Image>();
        SceneObject& pista =
            uiPanel(scene, "SinSemilla", entry, Place::at({1, 0}, {-210, 28}, {196, 48}),
                    sprites.get("ui:pill"), kWhite);
        pista.getComponent<UiRect>()->layer = 3;
        bilingualLabel(scene, "Texto", &pista, Place::fill(8), "Compra una semilla primero",
                       "Buy a seed first", 18, kInk);
        Animator& anim = pista.addComponent<Animator>();
        anim.defineMotion(std::string(AvisoSinSemilla::kParam), 0.3f, Animator::Hold::Stay);
        pista.setActive(false);
        AvisoSinSemilla& aviso = entry->addComponent<AvisoSinSemilla>();
        aviso.Entrada = need<TiendaSemillas>(*entry);
        aviso.Aspecto = aspecto;
        aviso.Pista = pista;
        aviso.Anim = anim;
        aviso.Apagado = kApagado;
        bind(plantar, aviso, [](AvisoSinSemilla& a) { a.Pulsado(); });
    }
}

} // namespace

void buildNurseryScene(Scene& scene, const Catalog& catalog, const NurseryOptions& options) {
    SpriteBank sprites;
    Built b;
    buildWorld(scene, sprites, b);
    b.estado = &scene.createObject("Estado");
    b.canvas = &uiObject(scene, "Canvas", nullptr, Place::fill());
    buildTopBar(scene, sprites, b);
    b.siembraUi = &uiObject(scene, "InterfazSiembra", b.canvas, Place::fill());
    buildCarePanel(scene, sprites, b);
    buildPotAlerts(scene, sprites, b);
    buildWateringWait(scene, b);
    b.objUltima = b.siembraUi->findChild("ObjUltima");
    b.precioNext = &need<TextLabel>(*b.objUltima->findChild("PrecioNext"));
    buildSeedShop(scene, catalog, sprites, b);
    buildLevelBanner(scene, sprites, b);
    buildFertiliserMenu(scene, catalog, sprites, b);
    buildWelcomeBack(scene, catalog, sprites, b);
    if (options.developerPanel)
        buildDevPanel(scene, sprites, b);
    ShopBuild shop;
    shop.create(
        scene, catalog, sprites,
        {b.camera, b.lista, b.canvas, b.canvas->findChild("BarraSuperior"), b.siembraUi, b.estado});
    DecorBuild decor;
    decor.create(scene, catalog, sprites,
                 {b.camera, b.lista, b.canvas, b.canvas->findChild("BarraSuperior"), b.siembraUi,
                  shop.interfaceRoot(), shop.panelObject(), b.row});
    buildGardenButtonBadge(scene, sprites, *shop.interfaceRoot());
    ShellBuild shell;
    shell.create(scene, catalog, sprites,
                 {b.canvas, b.canvas->findChild("BarraSuperior"), b.estado, b.musica, b.clicks,
                  b.siembraUi, shop.interfaceRoot(), options.saveTransfer, options.desktop});
    wire(scene, catalog, sprites, b, options);
    wirePotAlerts(scene, sprites, b);
    wireWateringButton(b);
    wireEmptyPotBars(b);
    wireOfferSigns(b);
    buildFinishTimes(scene, catalog, b);
    buildFeedback(scene, catalog, sprites, b);
    buildSeedHints(scene, sprites, b);
    shop.wire(scene, catalog, sprites);
    decor.wire(scene, catalog, sprites);
    shell.wire(scene, catalog, sprites);
}

} // namespace greenrow
