// ShellScene: the interface shell of the title scene and of the Nursery.
//
//   both scenes   Canvas/PantallaDeCarga (the loading screen, CargueLevel on Canvas/Cargue),
//                 Music on the "Music" source, AddSoundAllBtn on the "botonesSFX" source,
//                 screenshot
//   Inicio        Main Camera, Fondo, Canvas: Logo, Idioma, Jugar, Politicas (the privacy
//                 window with its link), PreguntaSalir (the back key's "Quit the game?")
//   Nursery       Canvas/BarraSuperior/Ajustes and Canvas/PanelAjustes (help mode, music and
//                 sound each a switch and a volume, reduced motion, the text size, the
//                 gift code entry Regalo, export and import of the save with their
//                 message AvisoPartida, back to the title, Quit on a desktop),
//                 Canvas/VentanaHelp, an "Ayuda"
//                 help button beside each element, Canvas/Tutorial, Canvas/Video (the reward
//                 button) with Canvas/ErrorVideo and Canvas/GUIBien, Canvas/Anuncio (the
//                 advertising overlay), Canvas/Promocion
//
// Placements are one table by name (layout()).
#include "content/ShellScene.hpp"

#include "ads/ControlDePublicidad.hpp"
#include "ads/PantallaAnuncio.hpp"
#include "ads/PublicidadPropia.hpp"
#include "ads/codigos.hpp"
#include "ads/control_ads.hpp"
#include "ads/publicidad_error.hpp"
#include "content/BuilderKit.hpp"
#include "content/Catalog.hpp"
#include "content/SoundSynth.hpp"
#include "content/SpriteBank.hpp"
#include "content/UiBuilder.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Keys.hpp"
#include "ui/AddSoundAllBtn.hpp"
#include "ui/AjustesDeMovimiento.hpp"
#include "ui/AjustesDeSonido.hpp"
#include "ui/CargueLevel.hpp"
#include "ui/CloseBackButton.hpp"
#include "ui/HelpAperture.hpp"
#include "ui/HelpButton.hpp"
#include "ui/InterruptorAyuda.hpp"
#include "ui/IrURL.hpp"
#include "ui/Music.hpp"
#include "ui/PoliticasDePrivacidad.hpp"
#include "ui/SalirDelJuego.hpp"
#include "ui/SelectIdioma.hpp"
#include "ui/TamanoTexto.hpp"
#include "ui/TransferenciaPartida.hpp"
#include "ui/TutorialTest.hpp"
#include "ui/Tutoriales.hpp"
#include "ui/VentanaHelp.hpp"
#include "ui/screenshot.hpp"
#include "widgets/DoubleLenguageText.hpp"
#include "widgets/VentanaModal.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace greenrow {
namespace {

using look::kCream;
using look::kInk;
using look::kInkSoft;
using look::kWhite;

using look::kVeil;
constexpr Colour kGrowth{0.36f, 0.73f, 0.39f, 1};
// Deep enough for the white count on it.
constexpr Colour kTries{0.68f, 0.33f, 0.07f, 1};
// Layers among the interface's roots: popups over both places, the overlays over all.
constexpr int kPopupLayer = 26;
// One step above kPopupLayer, so a help text opened from a button inside a popup, such as the gift
// code entry in PanelAjustes, lies over that popup.
constexpr int kHelpLayer = 27;
constexpr int kOverlayLayer = 40;
// Higher than kOverlayLayer, so a scene change also covers an advert that is still up.
constexpr int kLoadingLayer = 50;

const std::vector<Slot>& layout() {
    static const std::vector<Slot> slots = {
        // The loading screen.
        {"Carga/Imagen", Place::at({0.5f, 0.5f}, {0, 60}, {300, 300})},
        {"Carga/Barra", Place::at({0.5f, 0.5f}, {0, -140}, {520, 26})},
        {"Carga/Progreso", Place::at({0.5f, 0.5f}, {0, -190}, {200, 50})},
        // The title scene.
        {"Logo", Place::at({0.5f, 1}, {0, -170}, {640, 240})},
        {"Jugar", Place::at({0.5f, 0}, {0, 150}, {300, 96})},
        {"Titulo/Idioma", Place::corner({1, 1}, {-14, -14}, {190, 54})},
        // As tall as its text and buttons need, and high enough to cover the logo's leaf.
        {"Politicas/Caja", Place::at({0.5f, 0.5f}, {0, 100}, {720, 340})},
        {"Politicas/Titulo", Place::at({0.5f, 1}, {0, -40}, {600, 48})},
        {"Politicas/Texto", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 15}, {-80, -200}}},
        {"Politicas/Enlace", Place::at({0, 0}, {130, 60}, {200, 64})},
        {"Politicas/Cerrar", Place::at({0.5f, 0}, {0, 60}, {180, 64})},
        {"Politicas/Aceptar", Place::at({1, 0}, {-130, 60}, {200, 64})},
        {"PreguntaSalir/Caja", Place::at({0.5f, 0.5f}, {0, 0}, {520, 260})},
        {"PreguntaSalir/Texto", Place::at({0.5f, 1}, {0, -80}, {460, 60})},
        {"PreguntaSalir/Si", Place::at({0.5f, 0}, {-110, 60}, {180, 64})},
        {"PreguntaSalir/No", Place::at({0.5f, 0}, {110, 60}, {180, 64})},
        // The Nursery.
        {"Ajustes", Place::at({1, 0.5f}, {-407, 0}, {54, 54})},
        // Two columns: the settings on the left, a row each with its help mark just right
        // of it; the gift code and the save's export and import on the right; the message
        // of the last export or import across both.
        {"PanelAjustes/Caja", Place::at({0.5f, 0.5f}, {0, -25}, {1200, 630})},
        {"PanelAjustes/Titulo", Place::at({0.5f, 1}, {0, -38}, {400, 48})},
        {"PanelAjustes/Cerrar", Place::at({1, 1}, {-42, -40}, {60, 60})},
        {"PanelAjustes/Ayuda", Place::at({0.5f, 1}, {-300, -115}, {540, 64})},
        {"PanelAjustes/Musica", Place::at({0.5f, 1}, {-300, -187}, {540, 64})},
        {"PanelAjustes/Sonido", Place::at({0.5f, 1}, {-300, -259}, {540, 64})},
        {"PanelAjustes/Movimiento", Place::at({0.5f, 1}, {-300, -331}, {540, 64})},
        // The text size's row, its control named "TamanoTexto".
        {"PanelAjustes/TamanoTexto", Place::at({0.5f, 1}, {-300, -403}, {540, 64})},
        // A switch row's switch, at its right end.
        {"Fila/Interruptor", Place::at({1, 0.5f}, {-48, 0}, {68, 36})},
        // A volume row: its switch, its slider and the percentage heard.
        {"Volumen/Interruptor", Place::at({0, 0.5f}, {135, 0}, {270, 64})},
        {"Volumen/Barra", Place::at({0, 0.5f}, {372, 0}, {172, 44})},
        {"Volumen/Porcentaje", Place::at({1, 0.5f}, {-41, 0}, {82, 44})},
        {"Regalo", Place::corner({0.5f, 1}, {300, -90}, {480, 250})},
        {"Regalo/Titulo", Place::at({0.5f, 1}, {0, -18}, {440, 36})},
        {"Regalo/Codigo", Place::at({0, 1}, {150, -80}, {260, 56})},
        {"Regalo/Canjear", Place::at({1, 1}, {-95, -80}, {150, 56})},
        // The tries left, a count on the redeem button's corner.
        {"Regalo/Insignia", Place::at({1, 1}, {-4, -2}, {34, 34})},
        {"Regalo/Mensaje", Place::at({0.5f, 1}, {0, -155}, {450, 76})},
        {"PanelAjustes/Exportar", Place::at({0.5f, 1}, {175, -385}, {240, 60})},
        {"PanelAjustes/Importar", Place::at({0.5f, 1}, {425, -385}, {240, 60})},
        {"PanelAjustes/Aviso", Place::at({0.5f, 1}, {0, -480}, {1100, 80})},
        {"PanelAjustes/Inicio", Place::at({0.5f, 0}, {0, 60}, {320, 64})},
        // On a desktop, back to the title and Quit side by side.
        {"PanelAjustes/Inicio (con Salir)", Place::at({0.5f, 0}, {-170, 60}, {320, 64})},
        {"PanelAjustes/Salir", Place::at({0.5f, 0}, {170, 60}, {320, 64})},
        {"VentanaHelp/Caja", Place::at({0.5f, 0.5f}, {0, 0}, {640, 300})},
        {"VentanaHelp/Titulo", Place::at({0.5f, 1}, {0, -40}, {560, 48})},
        {"VentanaHelp/Texto", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-80, -170}}},
        {"VentanaHelp/Cerrar", Place::at({0.5f, 0}, {0, 54}, {200, 64})},
        {"Ayuda", Place::at({1, 1}, {-4, -4}, {40, 40})},
        {"Ayuda (clientes)", Place::at({0.5f, 0}, {0, 130}, {40, 40})},
        // Below the wallet's "+" buttons and beside the gear, not on them: help mode leaves
        // them pressable.
        {"Ayuda (dinero)", Place::at({1, 0}, {-22, -10}, {40, 40})},
        {"Ayuda (hojas)", Place::at({1, 0}, {-22, -10}, {40, 40})},
        {"Ayuda (ajustes)", Place::at({1, 0}, {6, -6}, {40, 40})},
        // The settings' rows: just right of each, in the gap between the columns.
        {"Ayuda (musica)", Place::at({1, 0.5f}, {28, 0}, {40, 40})},
        {"Ayuda (sonido)", Place::at({1, 0.5f}, {28, 0}, {40, 40})},
        {"Ayuda (movimiento)", Place::at({1, 0.5f}, {28, 0}, {40, 40})},
        {"Ayuda (tamano_texto)", Place::at({1, 0.5f}, {28, 0}, {40, 40})},
        // The care panel's own mark keeps clear of its buttons' marks, and the harvest
        // button's stays within the panel: the pot offer covers both whole.
        {"Ayuda (cuidado)", Place::at({0, 1}, {28, -28}, {40, 40})},
        {"Ayuda (cosechar)", Place::at({1, 1}, {-14, -4}, {40, 40})},
        // The place buttons' marks no higher than the button's top, as their badges: the
        // level goal's tab ends just above, and a phone's larger text runs it to them.
        {"Ayuda (ir_tienda)", Place::at({1, 1}, {-4, -22}, {40, 40})},
        {"Ayuda (ir_huerto)", Place::at({1, 1}, {-4, -22}, {40, 40})},
        {"Tutorial/Caja", Place::at({0.5f, 0.5f}, {0, 0}, {720, 500})},
        {"Tutorial/Imagen", Place::at({0.5f, 1}, {0, -170}, {400, 240})},
        {"Tutorial/Texto", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 110}, {-80, 110}}},
        {"Tutorial/Siguiente", Place::at({1, 0}, {-130, 54}, {200, 64})},
        {"Video", Place::at({0, 1}, {120, -124}, {200, 68})},
        {"Aviso/Caja", Place::at({0.5f, 0.5f}, {0, 0}, {560, 300})},
        {"Aviso/Texto", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {-60, -120}}},
        {"Aviso/Cerrar", Place::at({0.5f, 0}, {0, 54}, {200, 64})},
        // The advert's page reaches 40 past every edge of the screen.
        {"Anuncio/Imagen", Place::fill(40)},
        {"Anuncio/Cuenta", Place::corner({1, 1}, {-60, -60}, {140, 60})},
        {"Anuncio/Saltar", Place::corner({1, 0}, {-60, 60}, {200, 68})},
        {"Promocion/Caja", Place::at({0.5f, 0.5f}, {0, -10}, {820, 600})},
        {"Promocion/Titulo", Place::at({0.5f, 1}, {0, -46}, {720, 52})},
        {"Promocion/Imagen", Place::at({0.5f, 1}, {0, -240}, {528, 330})},
        {"Promocion/Texto", Place::at({0.5f, 0}, {0, 150}, {740, 84})},
        {"Promocion/Cerrar", Place::at({0.5f, 0}, {0, 56}, {240, 64})},
    };
    return slots;
}

const Place& slot(std::string_view name) {
    return findSlot(layout(), name);
}

// A help mark's own placement where the table gives one, else the common corner.
const Place& markSlot(const std::string& id) {
    const std::string own = "Ayuda (" + id + ")";
    for (const Slot& s : layout())
        if (s.name == own)
            return s.place;
    return slot("Ayuda");
}

TextLabel& bilingual(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                     const LocalText& text, float size, Colour colour) {
    // Splits the LocalText into its Spanish and English halves, Spanish first. The label made here
    // carries a DoubleLenguageText, which wire() later fetches from the save message to change
    // what it says.
    return bilingualLabel(scene, name, parent, place, text.es, text.en, size, colour);
}

// What a gift code gives, in words: "+300 monedas y +1 hoja", "+300 coins and +1 leaf".
LocalText giftWords(std::int32_t money, std::int32_t leaves) {
    LocalText words;
    const auto add = [&words](std::int32_t n, const char* es, const char* esMany, const char* en,
                              const char* enMany) {
        if (n <= 0)
            return;
        std::string count = text::formatInt(n);
        count.insert(0, 1, '+');
        count.push_back(' ');
        if (!words.es.empty()) {
            words.es.append(" y ");
            words.en.append(" and ");
        }
        words.es.append(count).append(n == 1 ? es : esMany);
        words.en.append(count).append(n == 1 ? en : enMany);
    };
    add(money, "moneda", "monedas", "coin", "coins");
    add(leaves, "hoja", "hojas", "leaf", "leaves");
    return words;
}

// None of the shell's popups acts on a pot, so the row is left free under them.
SceneObject& popup(Scene& scene, const std::string& name, SceneObject* parent, int layer,
                   SpriteBank& sprites, const Place& box, SceneObject*& boxOut) {
    // The window itself is returned and its inner box comes back through boxOut; contents are
    // parented to the box, while showing and hiding act on the window. The box's name "Caja" is
    // part of the path "PanelAjustes/Caja/Regalo" in the help table, so renaming it would lose
    // that help button.
    return modalWindow(scene, name, parent, layer, sprites, box, "Caja", RowLock::Free, boxOut);
}

// The loading screen: shown over everything while the next scene loads.
CargueLevel& loadingScreen(Scene& scene, SceneObject* canvas, SpriteBank& sprites) {
    // A cream page reaching past the screen's edges, so its rounded corners are not seen.
    SceneObject& screen = uiPanel(scene, "PantallaDeCarga", canvas, Place::fill(-40.0f),
                                  sprites.get("ui:panel"), {1.0f, 0.965f, 0.9f, 1});
    UiRect& rect = *screen.getComponent<UiRect>();
    rect.layer = kLoadingLayer;
    rect.overlay = true;
    // Starts with loading_1, the same picture that s1 receives below, so the screen has an image
    // before CargueLevel changes anything.
    Image& img =
        uiImage(scene, "Imagen", &screen, slot("Carga/Imagen"), sprites.get("loading_1", 512, 512));
    Scrollbar& bar = uiBar(scene, "Barra", &screen, slot("Carga/Barra"), kGrowth);
    bar.setSize(0.0f);
    TextLabel& progreso =
        uiLabel(scene, "Progreso", &screen, slot("Carga/Progreso"), "0%", 34, kInk);
    // Hidden once its children exist. CargueLevel is put on a separate object beside it, not on
    // the screen, so the component is not switched off along with the screen that it holds in
    // Active.
    screen.setActive(false);
    CargueLevel& cargue =
        uiObject(scene, "Cargue", canvas, Place::fill()).addComponent<CargueLevel>();
    cargue.s1 = sprites.get("loading_1", 512, 512);
    cargue.s2 = sprites.get("loading_2", 512, 512);
    cargue.s3 = sprites.get("loading_3", 512, 512);
    cargue.s4 = sprites.get("loading_4", 512, 512);
    cargue.img = img;
    cargue.bar = bar;
    cargue.Progreso = progreso;
    cargue.Active = screen;
    return cargue;
}

// Music on the "Music" source (pieces one after another), clicks on "botonesSFX", the
// player's sound and motion settings applied, and the screenshot key.
AjustesDeSonido& soundAndShots(SceneObject& musica, SceneObject& clicks, SceneObject& shots) {
    AudioSource* source = musica.getComponent<AudioSource>();
    if (source != nullptr) {
        source->setLoop(false);
        source->playOnCreate = false;
    }
    Music& music = musica.addComponent<Music>();
    music.Audio = source;
    music.clip = {clipFor("music1"), clipFor("music2")};
    AddSoundAllBtn& all = clicks.addComponent<AddSoundAllBtn>();
    all.ClickSound = clipFor("click");
    all.Repro = clicks.getComponent<AudioSource>();
    shots.addComponent<screenshot>();
    shots.addComponent<AjustesDeMovimiento>();
    return shots.addComponent<AjustesDeSonido>();
}

} // namespace

void buildTitleScene(Scene& scene, const Catalog& catalog) {
    SpriteBank sprites;
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag(std::string(tags::kMainCamera));
    camera.transform().setPosition({0.0f, 0.0f, -11.0f});
    camera.addComponent<Camera>().fieldOfView = 40.0f;
    SceneObject& fondo = scene.createObject("Fondo");
    fondo.transform().setPosition({0.0f, 0.0f, 9.0f});
    worldSprite(fondo, sprites, "title_background", 35.6f, 20.0f, -100);

    const AudioObjects audio = audioSources(scene);
    SceneObject& musica = *audio.musica;
    SceneObject& clicks = *audio.clicks;
    SceneObject& estado = scene.createObject("Estado");

    SceneObject& canvas = uiObject(scene, "Canvas", nullptr, Place::fill());
    uiImage(scene, "Logo", &canvas, slot("Logo"), sprites.get("logo", 800, 300));
    Button& jugar = uiButton(scene, "Jugar", &canvas, slot("Jugar"), "Jugar", "Play", 40);
    SceneObject& idioma = uiObject(scene, "Idioma", &canvas, slot("Titulo/Idioma"));
    Dropdown& dropdown = idioma.addComponent<Dropdown>();
    dropdown.options = {"Español", "English"};
    dropdown.setValueWithoutNotify(1);
    idioma.addComponent<SelectIdioma>().selector = dropdown;

    // The privacy window, shown until accepted; its link opens the full text.
    SceneObject* box = nullptr;
    SceneObject& politicas =
        popup(scene, "Politicas", &canvas, kPopupLayer, sprites, slot("Politicas/Caja"), box);
    bilingual(scene, "Titulo", box, slot("Politicas/Titulo"), catalog.privacy.title, 32, kInk);
    bilingual(scene, "Texto", box, slot("Politicas/Texto"), catalog.privacy.text, 22, kInk);
    Button& enlace =
        uiButton(scene, "Enlace", box, slot("Politicas/Enlace"), "Leer más", "Read more", 22);
    Button& cerrar =
        uiButton(scene, "Cerrar", box, slot("Politicas/Cerrar"), "Cerrar", "Close", 24);
    Button& aceptar =
        uiButton(scene, "Aceptar", box, slot("Politicas/Aceptar"), "Aceptar", "Accept", 24);

    // The back key asks before quitting; it answers the key itself, a press at a time.
    SceneObject& pregunta = popup(scene, "PreguntaSalir", &canvas, kPopupLayer, sprites,
                                  slot("PreguntaSalir/Caja"), box);
    pregunta.getComponent<CloseBackButton>()->remove();
    bilingual(scene, "Texto", box, slot("PreguntaSalir/Texto"),
              {"¿Salir del juego?", "Quit the game?"}, 30, kInk);
    Button& si = uiButton(scene, "SiSalir", box, slot("PreguntaSalir/Si"), "Sí", "Yes", 26);
    Button& no = uiButton(scene, "NoSalir", box, slot("PreguntaSalir/No"), "No", "No", 26);
    pregunta.setActive(false);

    CargueLevel& cargue = loadingScreen(scene, &canvas, sprites);

    // Wiring.
    soundAndShots(musica, clicks, estado);
    estado.addComponent<TamanoTexto>();
    SalirDelJuego& salir = estado.addComponent<SalirDelJuego>();
    salir.Ventana = pregunta;
    bind(si, salir, [](SalirDelJuego& q) { q.Salir(); });
    bind(no, salir, [](SalirDelJuego& q) { q.Quedarse(); });
    PoliticasDePrivacidad& privacy = politicas.addComponent<PoliticasDePrivacidad>();
    privacy.Ventana = politicas;
    bind(aceptar, privacy, [](PoliticasDePrivacidad& p) { p.Aceptar(); });
    bind(cerrar, privacy, [](PoliticasDePrivacidad& p) { p.cerrar(); });
    IrURL& link = enlace.object().addComponent<IrURL>();
    link.URLAccess = catalog.privacy.link;
    link.CBB = need<CloseBackButton>(politicas);
    bind(jugar, cargue, [](CargueLevel& c) { c.ChargueLevel("Nursery"); });
}

// A settings row's picture, at its left end.
const Place kRowIcon = Place::at({0, 0.5f}, {34, 0}, {40, 40});

struct ShellBuild::Parts {
    ShellHooks hooks;
    CargueLevel* cargue = nullptr;
    Button* ajustes = nullptr;
    SceneObject* panelAjustes = nullptr;
    Button* cerrarAjustes = nullptr;
    Button* tamanoTexto = nullptr;
    Button* ayuda = nullptr;
    Image* interruptor = nullptr;
    Button* inicio = nullptr;
    Button* musica = nullptr;
    Button* sonido = nullptr;
    Slider* volumenMusica = nullptr;
    Slider* volumenSonido = nullptr;
    TextLabel* porcentajeMusica = nullptr;
    TextLabel* porcentajeSonido = nullptr;
    Button* movimiento = nullptr;
    Image* interruptorMovimiento = nullptr;
    Button* salir = nullptr;
    Button* exportar = nullptr;
    Button* importar = nullptr;
    TextLabel* aviso = nullptr;
    SceneObject* regalo = nullptr;
    InputField* codigo = nullptr;
    Button* canjear = nullptr;
    TextLabel* intentos = nullptr;
    TextLabel* mensaje = nullptr;
    SceneObject* ventanaHelp = nullptr;
    SceneObject* helpBox = nullptr;
    TextLabel* helpTitle = nullptr;
    TextLabel* helpText = nullptr;
    Button* helpClose = nullptr;
    struct Help {
        SceneObject* holder;
        SceneObject* mark;
        // Points into the catalogue given to create(), so that catalogue must still be alive and
        // unchanged when wire() copies the texts out.
        const HelpEntry* entry;
    };
    std::vector<Help> helps;
    SceneObject* tutorial = nullptr;
    // Runs parallel to nexts: nexts[i] is the button on pages[i]. Both are filled in the same
    // loop, and wire() relies on equal indices.
    std::vector<SceneObject*> pages;
    std::vector<Button*> nexts;
    Button* video = nullptr;
    SceneObject* errorVideo = nullptr;
    Button* cerrarError = nullptr;
    SceneObject* guiBien = nullptr;
    Button* cerrarBien = nullptr;
    SceneObject* anuncio = nullptr;
    SceneObject* anuncioPanel = nullptr;
    TextLabel* cuenta = nullptr;
    Button* saltar = nullptr;
    SceneObject* promocion = nullptr;
    Button* cerrarPromocion = nullptr;
};

ShellBuild::ShellBuild() : parts_(std::make_unique<Parts>()) {}
// Defaulted here and not where the class is declared, because the owning pointer needs the
// complete Parts type to destroy it.
ShellBuild::~ShellBuild() = default;

void ShellBuild::create(Scene& scene, const Catalog& catalog, SpriteBank& sprites,
                        const ShellHooks& hooks) {
    Parts& p = *parts_;
    p.hooks = hooks;
    SceneObject* canvas = hooks.canvas;

    // Settings: help mode, sound, motion, text size, gift codes, the save, back to the title.
    p.ajustes = &uiButton(scene, "Ajustes", hooks.topBar, slot("Ajustes"), "", "");
    p.ajustes->object().addComponent<Image>(sprites.get("icon_settings", 96, 96));
    SceneObject* box = nullptr;
    p.panelAjustes =
        &popup(scene, "PanelAjustes", canvas, kPopupLayer, sprites, slot("PanelAjustes/Caja"), box);
    bilingual(scene, "Titulo", box, slot("PanelAjustes/Titulo"), {"Ajustes", "Settings"}, 32, kInk);
    p.cerrarAjustes =
        &uiButton(scene, "CerrarAjustes", box, slot("PanelAjustes/Cerrar"), "X", "X", 26);
    // A switch row: the button with its icon, and the switch at its right end saying
    // whether the setting is on.
    const auto switchRow = [&](const char* name, const char* at, const char* es, const char* en,
                               const char* icon, Button*& row, Image*& toggle) {
        row = &uiButton(scene, name, box, slot(at), es, en, 26);
        uiImage(scene, "Icono", &row->object(), kRowIcon, sprites.get(icon, 96, 96));
        toggle = &uiImage(scene, "Interruptor", &row->object(), slot("Fila/Interruptor"),
                          sprites.get("toggle_off", 120, 64));
    };
    switchRow("ModoAyuda", "PanelAjustes/Ayuda", "Modo ayuda", "Help mode", "icon_help", p.ayuda,
              p.interruptor);
    // A volume row each: the switch, whose caption says its state (the switches write
    // them), and the slider with the percentage heard.
    const auto volumeRow = [&](const char* name, const char* button, const char* es, const char* en,
                               const char* icon, Button*& toggle, Slider*& level,
                               TextLabel*& percent) {
        SceneObject& row = uiObject(scene, std::string("Fila") + name, box,
                                    slot(std::string("PanelAjustes/") + name));
        toggle = &uiButton(scene, button, &row, slot("Volumen/Interruptor"), es, en, 26);
        uiImage(scene, "Icono", &toggle->object(), kRowIcon, sprites.get(icon, 96, 96));
        level = &uiObject(scene, std::string("Volumen") + name, &row, slot("Volumen/Barra"))
                     .addComponent<Slider>();
        level->setRange(0.0f, static_cast<float>(AjustesDeSonido::kPasos));
        level->setWholeNumbers(true);
        level->setValueWithoutNotify(static_cast<float>(AjustesDeSonido::kPasos));
        percent = &uiLabel(scene, std::string("Porcentaje") + name, &row,
                           slot("Volumen/Porcentaje"), "100 %", 24, kInk);
    };
    volumeRow("Musica", "InterruptorMusica", "Música: sí", "Music: on", "icon_music", p.musica,
              p.volumenMusica, p.porcentajeMusica);
    volumeRow("Sonido", "InterruptorSonido", "Sonido: sí", "Sound: on", "icon_sound", p.sonido,
              p.volumenSonido, p.porcentajeSonido);
    switchRow("InterruptorMovimiento", "PanelAjustes/Movimiento", "Reducir movimiento",
              "Reduce motion", "icon_motion", p.movimiento, p.interruptorMovimiento);
    // The text size's row: its caption says the size; the text size writes it.
    p.tamanoTexto = &uiButton(scene, "TamanoTexto", box, slot("PanelAjustes/TamanoTexto"),
                              "Texto: 100 %", "Text: 100 %", 26);
    SceneObject& regalo = uiObject(scene, "Regalo", box, slot("Regalo"));
    p.regalo = &regalo;
    bilingual(scene, "Titulo", &regalo, slot("Regalo/Titulo"), {"Código de regalo", "Gift code"},
              24, kInk);
    p.codigo =
        &uiObject(scene, "Codigo", &regalo, slot("Regalo/Codigo")).addComponent<InputField>();
    p.codigo->setCharacterLimit(24);
    p.canjear =
        &uiButton(scene, "Canjear", &regalo, slot("Regalo/Canjear"), "Canjear", "Redeem", 22);
    SceneObject& insignia = uiPanel(scene, "Insignia", &p.canjear->object(),
                                    slot("Regalo/Insignia"), sprites.get("badge", 64, 64), kTries);
    insignia.getComponent<UiRect>()->layer = 3;
    // Shows the four tries of an appearance until the first submission writes the count.
    p.intentos = &uiLabel(scene, "Intentos", &insignia, Place::fill(), "4", 18, kWhite);
    p.mensaje = &bilingual(scene, "Mensaje", &regalo, slot("Regalo/Mensaje"), {"", ""}, 20, kInk);
    p.exportar = &uiButton(scene, "ExportarPartida", box, slot("PanelAjustes/Exportar"),
                           "Exportar partida", "Export save", 22);
    p.importar = &uiButton(scene, "ImportarPartida", box, slot("PanelAjustes/Importar"),
                           "Importar partida", "Import save", 22);
    p.aviso =
        &bilingual(scene, "AvisoPartida", box, slot("PanelAjustes/Aviso"), {"", ""}, 18, kInkSoft);
    p.inicio =
        &uiButton(scene, "Inicio", box,
                  slot(hooks.desktop ? "PanelAjustes/Inicio (con Salir)" : "PanelAjustes/Inicio"),
                  "Volver al inicio", "Back to the title", 24);
    // A window closes like any other desktop program; a phone has its home screen.
    if (hooks.desktop)
        p.salir = &uiButton(scene, "Salir", box, slot("PanelAjustes/Salir"), "Salir del juego",
                            "Quit the game", 24);
    p.panelAjustes->setActive(false);

    // The help window: active from the first frame (it tags itself), its box hidden.
    SceneObject& ventana = uiObject(scene, "VentanaHelp", canvas, Place::fill());
    ventana.getComponent<UiRect>()->layer = kHelpLayer;
    p.ventanaHelp = &ventana;
    SceneObject& helpBox = uiObject(scene, "Ventana", &ventana, Place::fill());
    helpBox.addComponent<CloseBackButton>().CloseAutomatic = false;
    helpBox.addComponent<VentanaModal>();
    uiPanel(scene, "Velo", &helpBox, Place::fill(), sprites.get("ui:dim"), kVeil);
    SceneObject& caja =
        uiPanel(scene, "Caja", &helpBox, slot("VentanaHelp/Caja"), sprites.get("ui:panel"), kCream);
    p.helpTitle = &uiLabel(scene, "Titulo", &caja, slot("VentanaHelp/Titulo"), "", 30, kInk);
    p.helpText = &uiLabel(scene, "Texto", &caja, slot("VentanaHelp/Texto"), "", 22, kInk);
    p.helpClose = &uiButton(scene, "CerrarAyuda", &caja, slot("VentanaHelp/Cerrar"), "Entendido",
                            "Got it", 24);
    helpBox.setActive(false);
    p.helpBox = &helpBox;

    // A help button beside each element it explains (on the element, so it shows with it).
    struct Beside {
        const char* id;
        const char* path;
    };
    const Beside besides[] = {
        {"dinero", "BarraSuperior/Dinero"},
        {"hojas", "BarraSuperior/Hojas"},
        {"nivel", "BarraSuperior/Nivel"},
        {"fama", "BarraSuperior/Fama"},
        {"idioma", "BarraSuperior/Idioma"},
        {"cuidado", "PanelCuidado"},
        {"regar", "PanelCuidado/Regar"},
        {"cosechar", "PanelCuidado/Cosechar"},
        {"abono", "PanelCuidado/AbonoButton"},
        {"fila", "InterfazSiembra/Next_B"},
        {"maceta_nueva", "ObjUltima"},
        {"semillas", "TiendaSemillas"},
        {"ir_tienda", "Ir_A_Tienda"},
        {"decorar", "InterfazSiembra/AbrirDeco"},
        {"color", "AbrirColor"},
        {"exhibidores", "InterfazTienda/AbrirMenu"},
        {"panel_tienda", "InfoTiendaGui"},
        {"cosecha", "InterfazTienda/BotonCosecha"},
        {"ir_huerto", "Ir_A_Siembra"},
        {"ajustes", "BarraSuperior/Ajustes"},
        {"codigo", "PanelAjustes/Caja/Regalo"},
        {"musica", "PanelAjustes/Caja/FilaMusica"},
        {"sonido", "PanelAjustes/Caja/FilaSonido"},
        {"movimiento", "PanelAjustes/Caja/InterruptorMovimiento"},
        {"tamano_texto", "PanelAjustes/Caja/TamanoTexto"},
        {"clientes", "InterfazTienda"},
    };
    for (const Beside& b : besides) {
        const HelpEntry* entry = catalog.helpFor(b.id);
        const auto found = scene.findByPath(b.path);
        if (entry == nullptr || found.size() != 1)
            continue;
        const std::string id = b.id;
        SceneObject& holder = uiObject(scene, "Ayuda (" + id + ")", found[0], markSlot(id));
        holder.getComponent<UiRect>()->layer = 4;
        Button& mark = uiButton(scene, "Marca", &holder, Place::fill(), "", "");
        mark.object().addComponent<Image>(sprites.get("help_mark", 96, 96));
        mark.object().setActive(false);
        p.helps.push_back({&holder, &mark.object(), entry});
    }

    // The first-start tutorial: a page at a time, the last one ends it for good.
    if (!catalog.tutorial.empty()) {
        SceneObject* tbox = nullptr;
        SceneObject& tutorial =
            popup(scene, "Tutorial", canvas, kPopupLayer, sprites, slot("Tutorial/Caja"), tbox);
        // It shows from the start: no hiding at its first frame, no back key.
        tutorial.getComponent<CloseBackButton>()->remove();
        // A deeper veil: the box cannot help crossing controls, which must not read as
        // pressable beside it.
        need<Image>(*tutorial.findChild("Velo")).setColour(look::kVeilDeep);
        p.tutorial = &tutorial;
        for (std::size_t i = 0; i < catalog.tutorial.size(); ++i) {
            SceneObject& page =
                uiObject(scene, "Pagina (" + std::to_string(i) + ")", tbox, Place::fill());
            page.addComponent<Tutoriales>();
            uiImage(scene, "Imagen", &page, slot("Tutorial/Imagen"),
                    sprites.get(catalog.tutorialPictures.at(i), 600, 360));
            bilingual(scene, "Texto", &page, slot("Tutorial/Texto"), catalog.tutorial[i], 24, kInk);
            const bool last = i + 1 == catalog.tutorial.size();
            p.nexts.push_back(&uiButton(scene, "Siguiente", &page, slot("Tutorial/Siguiente"),
                                        last ? "¡A jugar!" : "Siguiente",
                                        last ? "Let's play!" : "Next", 24));
            page.setActive(i == 0);
            p.pages.push_back(&page);
        }
    }

    // The reward video, its two windows and the advertising overlay.
    p.video = &uiButton(scene, "Video", canvas, slot("Video"), "+100", "+100", 26);
    uiImage(scene, "Icono", &p.video->object(), Place::at({0, 0.5f}, {36, 0}, {44, 44}),
            sprites.get("icon_video", 96, 96));
    p.video->object().setActive(false);
    p.errorVideo =
        &popup(scene, "ErrorVideo", canvas, kPopupLayer, sprites, slot("Aviso/Caja"), box);
    bilingual(scene, "Texto", box, slot("Aviso/Texto"),
              {"No hay ningún vídeo disponible ahora. Inténtalo más tarde.",
               "No video is available right now. Try again later."},
              24, kInk);
    p.cerrarError =
        &uiButton(scene, "CerrarError", box, slot("Aviso/Cerrar"), "Cerrar", "Close", 24);
    p.errorVideo->setActive(false);
    p.guiBien = &popup(scene, "GUIBien", canvas, kPopupLayer, sprites, slot("Aviso/Caja"), box);
    // Only its own button closes it.
    p.guiBien->getComponent<CloseBackButton>()->remove();
    bilingual(scene, "Texto", box, slot("Aviso/Texto"),
              {"¡Gracias! Has ganado 100 monedas y 1 hoja.",
               "Thank you! You earned 100 coins and 1 leaf."},
              24, kInk);
    p.cerrarBien =
        &uiButton(scene, "CerrarBien", box, slot("Aviso/Cerrar"), "¡Bien!", "Great!", 24);
    p.guiBien->setActive(false);

    SceneObject& anuncio = uiObject(scene, "Anuncio", canvas, Place::fill());
    UiRect& overlay = *anuncio.getComponent<UiRect>();
    overlay.layer = kOverlayLayer;
    p.anuncio = &anuncio;
    // An opaque page in the poster's warm colour, past the screen's edges; the poster keeps
    // its proportions on it.
    SceneObject& panel = uiPanel(scene, "Panel", &anuncio, Place::fill(-40.0f),
                                 sprites.get("ui:panel"), {1.0f, 0.74f, 0.36f, 1});
    panel.getComponent<UiRect>()->overlay = true;
    uiImage(scene, "Imagen", &panel, slot("Anuncio/Imagen"), sprites.get("ad_screen", 1920, 1080));
    p.cuenta = &uiLabel(scene, "Cuenta", &panel, slot("Anuncio/Cuenta"), "", 34, kWhite);
    p.saltar = &uiButton(scene, "Saltar", &panel, slot("Anuncio/Saltar"), "Saltar", "Skip", 26);
    panel.setActive(false);
    p.anuncioPanel = &panel;

    // The game's own promotion, once, five minutes in (later if the player is busy): the
    // garden grows while the game is closed, so coming back pays.
    SceneObject* pbox = nullptr;
    p.promocion =
        &popup(scene, "Promocion", canvas, kPopupLayer, sprites, slot("Promocion/Caja"), pbox);
    bilingual(scene, "Titulo", pbox, slot("Promocion/Titulo"),
              {"Tu vivero no se detiene", "Your nursery never stops"}, 34, kInk);
    uiImage(scene, "Imagen", pbox, slot("Promocion/Imagen"), sprites.get("promo", 800, 500));
    bilingual(scene, "Texto", pbox, slot("Promocion/Texto"),
              {"Tus plantas siguen creciendo con el juego cerrado. ¡Vuelve pronto a cosechar "
               "y vender!",
               "Your plants keep growing while the game is closed. Come back soon to harvest "
               "and sell!"},
              24, kInk);
    p.cerrarPromocion =
        &uiButton(scene, "CerrarPromocion", pbox, slot("Promocion/Cerrar"), "Cerrar", "Close", 26);
    p.promocion->setActive(false);

    p.cargue = &loadingScreen(scene, canvas, sprites);
}

void ShellBuild::wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites) {
    Parts& p = *parts_;
    const ShellHooks& h = p.hooks;
    AjustesDeSonido& sonido = soundAndShots(*h.musica, *h.clicks, *h.estado);
    sonido.TextoMusica = need<DoubleLenguageText>(*p.musica->object().findChild("Texto"));
    sonido.TextoSonido = need<DoubleLenguageText>(*p.sonido->object().findChild("Texto"));
    sonido.IconoMusica = need<Image>(*p.musica->object().findChild("Icono"));
    sonido.IconoSonido = need<Image>(*p.sonido->object().findChild("Icono"));
    sonido.VolumenMusica = *p.volumenMusica;
    sonido.VolumenSonido = *p.volumenSonido;
    sonido.PorcentajeMusica = *p.porcentajeMusica;
    sonido.PorcentajeSonido = *p.porcentajeSonido;
    bind(*p.musica, sonido, [](AjustesDeSonido& a) { a.CambiarMusica(); });
    bind(*p.sonido, sonido, [](AjustesDeSonido& a) { a.CambiarSonido(); });
    TamanoTexto& tamano = h.estado->addComponent<TamanoTexto>();
    tamano.Texto = need<DoubleLenguageText>(*p.tamanoTexto->object().findChild("Texto"));
    bind(*p.tamanoTexto, tamano, [](TamanoTexto& t) { t.Cambiar(); });
    const Ref<AjustesDeSonido> volumes(sonido);
    p.volumenMusica->onValueChanged().addConfigured([volumes](const float& paso) {
        if (AjustesDeSonido* a = volumes.get())
            a->VolumenDeMusica(paso);
    });
    p.volumenSonido->onValueChanged().addConfigured([volumes](const float& paso) {
        if (AjustesDeSonido* a = volumes.get())
            a->VolumenDeSonido(paso);
    });
    AjustesDeMovimiento& movimiento = need<AjustesDeMovimiento>(*h.estado);
    movimiento.Imagen = *p.interruptorMovimiento;
    movimiento.Encendido = sprites.get("toggle_on", 120, 64);
    movimiento.Apagado = sprites.get("toggle_off", 120, 64);
    bind(*p.movimiento, movimiento, [](AjustesDeMovimiento& m) { m.CambiarMovimiento(); });
    if (p.salir != nullptr) {
        SalirDelJuego& salir = h.estado->addComponent<SalirDelJuego>();
        bind(*p.salir, salir, [](SalirDelJuego& q) { q.Salir(); });
    }

    // Settings.
    bind(*p.ajustes, *p.panelAjustes, [](SceneObject& s) { s.setActive(true); });
    bind(*p.cerrarAjustes, *p.panelAjustes, [](SceneObject& s) { s.setActive(false); });
    HelpAperture& aperture = p.panelAjustes->addComponent<HelpAperture>();
    bind(*p.ayuda, aperture, [](HelpAperture& a) { a.aperturarHelp(); });
    bind(*p.ayuda, *p.panelAjustes, [](SceneObject& s) { s.setActive(false); });
    InterruptorAyuda& interruptor = p.interruptor->object().addComponent<InterruptorAyuda>();
    interruptor.Imagen = *p.interruptor;
    interruptor.Encendido = sprites.get("toggle_on", 120, 64);
    interruptor.Apagado = sprites.get("toggle_off", 120, 64);
    bind(*p.inicio, *p.cargue, [](CargueLevel& c) { c.ChargueLevel("Inicio"); });
    codigos& gift = p.regalo->addComponent<codigos>();
    gift.Codigo = *p.codigo;
    gift.Intentos = *p.intentos;
    gift.Mensaje = need<DoubleLenguageText>(p.mensaje->object());
    for (const GiftCode& code : catalog.giftCodes) {
        Codigos entry;
        entry.Codigo = code.code;
        const LocalText gives = giftWords(code.money, code.leaves);
        entry.RegaloEspañol = gives.es;
        entry.RegaloIngles = gives.en;
        const std::int32_t money = code.money;
        const std::int32_t leaves = code.leaves;
        Ref<codigos> self(gift);
        entry.evento.addConfigured([self, money, leaves] {
            if (!self)
                return;
            SaveStore& store = *self->services().store;
            if (money > 0)
                DineroYHojas::add_dinero(store, money);
            if (leaves > 0)
                DineroYHojas::add_hojas(store, leaves);
        });
        gift.TodosLosCodigos.push_back(std::move(entry));
    }
    bind(*p.canjear, gift, [](codigos& c) { c.EnviarCodigo(); });
    // On the always-active state object, so the scene an import opened says what it did.
    TransferenciaPartida& transfer = h.estado->addComponent<TransferenciaPartida>();
    transfer.Transferencia = h.saveTransfer;
    transfer.Aviso = need<DoubleLenguageText>(p.aviso->object());
    transfer.Panel = *p.panelAjustes;
    bind(*p.exportar, transfer, [](TransferenciaPartida& t) { t.Exportar(); });
    bind(*p.importar, transfer, [](TransferenciaPartida& t) { t.Importar(); });

    // Help.
    VentanaHelp& ventana = p.ventanaHelp->addComponent<VentanaHelp>();
    ventana.Information = *p.helpText;
    ventana.title = *p.helpTitle;
    ventana.windownsInfo = *p.helpBox;
    bind(*p.helpClose, ventana, [](VentanaHelp& v) { v.closehelp(); });
    for (const Parts::Help& help : p.helps) {
        HelpButton& button = help.holder->addComponent<HelpButton>();
        button.Actived = *help.mark;
        button.titleEsp = help.entry->title.es;
        button.TitleIngles = help.entry->title.en;
        button.HelpEspañol = help.entry->text.es;
        button.HelpIngles = help.entry->text.en;
        // Before any language is stored the game speaks English, as a fresh install does.
        button.title = help.entry->title.en;
        button.HelpInformation = help.entry->text.en;
        bind(need<Button>(*help.mark), button, [](HelpButton& b) { b.MostrarDatos(); });
    }

    // The tutorial.
    if (p.tutorial != nullptr) {
        TutorialTest& tutorial = p.tutorial->addComponent<TutorialTest>();
        for (std::size_t i = 0; i < p.nexts.size(); ++i) {
            if (i + 1 == p.nexts.size()) {
                bind(*p.nexts[i], tutorial, [](TutorialTest& t) { t.FinTutorial(); });
                continue;
            }
            Ref<SceneObject> here(*p.pages[i]);
            Ref<SceneObject> next(*p.pages[i + 1]);
            p.nexts[i]->onClick().addConfigured([here, next] {
                if (SceneObject* h2 = here.get())
                    h2->setActive(false);
                if (SceneObject* n = next.get())
                    n->setActive(true);
            });
        }
    }

    // Advertising.
    SceneObject& ads = scene.createObject("Publicidad");
    ads.addComponent<ControlDePublicidad>();
    publicidad_error& errors = ads.addComponent<publicidad_error>();
    errors.EGUI = *p.errorVideo;
    errors.GUIBien = *p.guiBien;
    control_ads& control = ads.addComponent<control_ads>();
    control.pe = errors;
    control.btn_video_recompenza = p.video->object();
    bind(*p.video, control, [](control_ads& c) { c.video_recompenza(); });
    bind(*p.cerrarError, errors, [](publicidad_error& e) { e.cerrar_error(); });
    bind(*p.cerrarBien, *p.guiBien, [](SceneObject& g) { g.setActive(false); });
    PantallaAnuncio& pantalla = p.anuncio->addComponent<PantallaAnuncio>();
    pantalla.Panel = *p.anuncioPanel;
    pantalla.Cuenta = *p.cuenta;
    bind(*p.saltar, pantalla, [](PantallaAnuncio& a) { a.Saltar(); });

    PublicidadPropia& promo = ads.addComponent<PublicidadPropia>();
    promo.ObjectShow = *p.promocion;
    promo.TiempoDeMuestreo = 5.0f;
    promo.UnaSolaVez = true;
    bind(*p.cerrarPromocion, *p.promocion, [](SceneObject& s) { s.setActive(false); });
}

} // namespace greenrow
