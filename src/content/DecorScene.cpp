// DecorScene: decorations, colours and purchases to confirm, in the Nursery scene.
//
//   Canvas/InterfazSiembra/AbrirDeco, AbrirColor   open the list; recolour the selected pot
//   Canvas/InterfazTienda/AbrirDeco                open the list for the shop panel's stand
//   Canvas/InterfazTienda/InfoTiendaGui/Decorar, EditarColor
//   Canvas/MenuDeco                                the decoration list (modal): Deco (i),
//                                                  and in the planting area the place strip
//                                                  SetEdition (1), SetEdition (2), Quitar
//   Canvas/VentanaColor                            the colour window (modal): palette,
//                                                  premium swatches, preview, confirm, close
//   Canvas/VentanaCompra                           tagged "ventana", always active; its panel
//                                                  Ventana (modal) shows a purchase to confirm
//   Canvas/BarraSuperior/Dinero/Cambio, Hojas/Cambio   the wallet's exchange requests
//
// The list and the two windows belong to neither place: they are opened from either. The
// place strip is listed with the planting area's interface, so it shows only there.
#include "content/DecorScene.hpp"

#include "content/BuilderKit.hpp"
#include "content/Catalog.hpp"
#include "content/SpriteBank.hpp"
#include "content/UiBuilder.hpp"
#include "decor/BotonesDecoMaceta.hpp"
#include "decor/ColorSelector.hpp"
#include "decor/DecoShop.hpp"
#include "decor/FaltaParaDeco.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "garden/MacetasControl.hpp"
#include "records/AllDeco.hpp"
#include "records/ColtrolDeco.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Keys.hpp"
#include "ui/AccionesSeecionActiva.hpp"
#include "ui/BarraDeLista.hpp"
#include "ui/CloseBackButton.hpp"
#include "ui/ControlUbicacion.hpp"
#include "ui/CubreHueco.hpp"
#include "ui/MarcaLugar.hpp"
#include "ui/MuestraSiComprado.hpp"
#include "ui/VentanaComplemento.hpp"
#include "ui/VentanaCompra.hpp"
#include "widgets/BloqueoDeFila.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <algorithm>
#include <memory>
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
// Window layers: above both places' interfaces; the confirmation above everything.
constexpr int kMenuLayer = 22;
constexpr int kColourLayer = 24;
constexpr int kConfirmLayer = 28;
constexpr int kSwatchesPerRow = 8;
// The band the place strip takes above the list, given to the list where the strip is hidden.
constexpr float kPlaceStripHeight = 66.0f;

// ---- interface layout: every placement of these controls, by name ------------------------

const std::vector<Slot>& layout() {
    static const std::vector<Slot> slots = {
        // Beside the place buttons, under the top bar.
        {"AbrirDeco (siembra)", Place::at({0, 1}, {670, -124}, {200, 68})},
        {"AbrirColor", Place::at({0, 1}, {806, -124}, {68, 68})},
        {"AbrirDeco (tienda)", Place::corner({0, 0}, {258, 14}, {230, 76})},
        {"Decorar", Place::at({0, 1}, {88, -272}, {150, 52})},
        {"EditarColor", Place::at({0, 1}, {246, -272}, {150, 52})},
        {"Cambio", Place::at({1, 0.5f}, {-22, 0}, {40, 40})},
        // The decoration list.
        {"MenuDeco/Ventana", Place::at({0.5f, 0.5f}, {0, -30}, {780, 590})},
        {"MenuDeco/Titulo", Place::at({0.5f, 1}, {0, -36}, {400, 48})},
        {"MenuDeco/Cerrar", Place::at({1, 1}, {-42, -38}, {60, 60})},
        {"MenuDeco/Lugares", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -74}, {-40, 60}}},
        {"SetEdition (1)", Place::at({0, 0.5f}, {90, 0}, {160, 52})},
        {"SetEdition (2)", Place::at({0, 0.5f}, {266, 0}, {160, 52})},
        {"Quitar", Place::at({1, 0.5f}, {-90, 0}, {160, 52})},
        {"MenuDeco/Lista", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 10}, {-20, -150}}},
        // Along the list's height within its padding, right of its cards.
        {"MenuDeco/Barra", {{1, 0}, {1, 1}, {1, 0}, {-8, 22}, {6, -174}}},
        // The colour window.
        // As wide as the decoration list and its top edge on the list's, so it covers the
        // list's close button when opened from there.
        {"VentanaColor/Ventana", Place::at({0.5f, 0.5f}, {0, 15}, {780, 500})},
        {"VentanaColor/Titulo", Place::at({0.5f, 1}, {0, -36}, {400, 48})},
        {"Paleta", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -84}, {-40, 200}}},
        // The premium swatches, once bought, where the button that buys them was.
        {"Premium", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -288}, {-40, 96}}},
        {"MasColores", Place::at({0.5f, 1}, {0, -336}, {300, 60})},
        {"BackColor", Place::at({0, 0}, {110, 84}, {120, 120})},
        {"Aceptar", Place::at({1, 0}, {-130, 62}, {200, 68})},
        {"CerrarColor", Place::at({1, 0}, {-350, 62}, {200, 68})},
        // The purchase to confirm.
        {"VentanaCompra/Ventana", Place::at({0.5f, 0.5f}, {0, 0}, {560, 330})},
        {"Menssage_GUI", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 120}}},
        // The currency and its price, the pair centred for a price of three digits.
        {"Img", Place::at({0.5f, 0.5f}, {-40, -10}, {48, 48})},
        {"Price", Place::at({0.5f, 0.5f}, {60, -10}, {140, 48})},
        {"Yes_B", Place::at({0.5f, 0}, {110, 60}, {200, 70})},
        {"no_B", Place::at({0.5f, 0}, {-110, 60}, {200, 70})},
    };
    return slots;
}

// Returns a reference into the static table, not a copy. The key passed here has to be spelt
// exactly as in layout(), including any suffix such as "(siembra)" or prefix such as "MenuDeco/".
const Place& slot(std::string_view name) {
    return findSlot(layout(), name);
}

// The list and the colour window act on the selected pot: the row keeps still under them.
SceneObject& modal(Scene& scene, const std::string& name, SceneObject* parent, int layer,
                   SpriteBank& sprites, const Place& window, SceneObject*& panel) {
    // Gives back two objects: the return value is the whole modal, which callers switch on and
    // off, and `panel` receives the inner window, which callers use as the parent for titles,
    // buttons and lists.
    return modalWindow(scene, name, parent, layer, sprites, window, "Ventana", RowLock::Still,
                       panel);
}

TextLabel& title(Scene& scene, SceneObject& parent, const Place& place, const char* es,
                 const char* en) {
    return bilingualLabel(scene, "Titulo", &parent, place, es, en, 32, kInk);
}

} // namespace

struct DecorBuild::Parts {
    DecorHooks hooks;
    Button* abrirDecoSiembra = nullptr;
    Button* abrirDecoTienda = nullptr;
    Button* abrirColor = nullptr;
    Button* decorar = nullptr;
    Button* editarColor = nullptr;
    SceneObject* menuDeco = nullptr;
    Button* cerrarDeco = nullptr;
    SceneObject* lugares = nullptr;
    Button* lugar1 = nullptr;
    Button* lugar2 = nullptr;
    SceneObject* marca1 = nullptr;
    SceneObject* marca2 = nullptr;
    Button* quitar = nullptr;
    std::vector<SceneObject*> entries; // in the list's order
    std::vector<std::size_t> order;    // the catalogue index of each entry
    SceneObject* ventanaColor = nullptr;
    std::vector<Button*> swatches;
    std::vector<SceneObject*> swatchMarks; // the palette's, then the premium swatches'
    // The group holding the premium swatches, kept apart from the ordinary palette so that one
    // setActive() shows or hides them all.
    SceneObject* premium = nullptr;
    std::vector<Button*> premiumSwatches;
    Button* masColores = nullptr;
    Image* backColor = nullptr;
    Button* aceptar = nullptr;
    Button* cerrarColor = nullptr;
    SceneObject* ventanaCompra = nullptr;
    // The part of the purchase window that is handed to VentanaCompra as its Ventana;
    // ventanaCompra above is the tagged object around it.
    SceneObject* ventanaPanel = nullptr;
    TextLabel* mensaje = nullptr;
    TextLabel* precio = nullptr;
    Image* img = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
    std::vector<Button*> exchange; // one per exchange request, in catalogue order
};

DecorBuild::DecorBuild() : parts_(std::make_unique<Parts>()) {}
// Defined here rather than in the header because unique_ptr can only destroy Parts where that
// struct is a complete type.
DecorBuild::~DecorBuild() = default;

void DecorBuild::create(Scene& scene, const Catalog& catalog, SpriteBank& sprites,
                        const DecorHooks& hooks) {
    Parts& p = *parts_;
    p.hooks = hooks;

    // The ways in, in each place.
    p.abrirDecoSiembra = &uiButton(scene, "AbrirDeco", hooks.siembraUi, slot("AbrirDeco (siembra)"),
                                   "Decorar", "Decorate", 26);
    p.abrirColor = &uiButton(scene, "AbrirColor", hooks.siembraUi, slot("AbrirColor"), "", "");
    p.abrirColor->object().addComponent<Image>(sprites.get("icon_palette", 96, 96));
    p.abrirDecoTienda = &uiButton(scene, "AbrirDeco", hooks.tiendaUi, slot("AbrirDeco (tienda)"),
                                  "Decorar", "Decorate", 28);
    p.decorar =
        &uiButton(scene, "Decorar", hooks.shopPanel, slot("Decorar"), "Decorar", "Decorate", 22);
    p.editarColor = &uiButton(scene, "EditarColor", hooks.shopPanel, slot("EditarColor"), "Color",
                              "Colour", 22);

    // The decoration list.
    SceneObject* window = nullptr;
    SceneObject& menu = modal(scene, "MenuDeco", hooks.canvas, kMenuLayer, sprites,
                              slot("MenuDeco/Ventana"), window);
    p.menuDeco = &menu;
    title(scene, *window, slot("MenuDeco/Titulo"), "Decoraciones", "Decorations");
    p.cerrarDeco = &uiButton(scene, "CerrarDeco", window, slot("MenuDeco/Cerrar"), "X", "X", 26);
    SceneObject& lugares = uiObject(scene, "Lugares", window, slot("MenuDeco/Lugares"));
    p.lugares = &lugares;
    p.lugar1 = &uiButton(scene, "SetEdition (1)", &lugares, slot("SetEdition (1)"), "Lugar 1",
                         "Place 1", 22);
    p.lugar2 = &uiButton(scene, "SetEdition (2)", &lugares, slot("SetEdition (2)"), "Lugar 2",
                         "Place 2", 22);
    // The place being edited is underlined.
    p.marca1 = &choiceMark(scene, sprites, p.lugar1->object(), 8, 120);
    p.marca2 = &choiceMark(scene, sprites, p.lugar2->object(), 8, 120);
    p.quitar = &uiButton(scene, "Quitar", &lugares, slot("Quitar"), "Quitar", "Remove", 22);
    SceneObject& list = uiObject(scene, "Lista", window, slot("MenuDeco/Lista"));
    ScrollList& scroll = list.addComponent<ScrollList>();
    scroll.spacing = 8.0f;
    // Cheapest first, so what a new player can afford is at the top; the rows keep their
    // decoration's id in their names.
    p.order.resize(catalog.decorations.size());
    for (std::size_t i = 0; i < p.order.size(); ++i)
        p.order[i] = i;
    std::stable_sort(p.order.begin(), p.order.end(), [&](std::size_t a, std::size_t b) {
        return catalog.decorations[a].price < catalog.decorations[b].price;
    });
    for (const std::size_t index : p.order) {
        const Decoration& d = catalog.decorations[index];
        SceneObject& row =
            uiPanel(scene, numbered("Deco", d.id), &list,
                    {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 92}}, sprites.get("ui:card"), kWhite);
        uiImage(scene, "DecoImage", &row, Place::at({0, 0.5f}, {52, 0}, {76, 76}),
                sprites.get(d.picture, 128, 128));
        TextLabel& nombre =
            uiLabel(scene, "Nombre", &row, {{0, 1}, {1, 1}, {0, 1}, {104, -10}, {-400, 34}},
                    d.name.en, 24, kInk);
        nombre.align = TextLabel::Align::Left;
        nombre.object().addComponent<DoubleLenguageText>(d.name.es, d.name.en);
        uiImage(scene, "Moneda", &row, Place::at({0, 0}, {118, 28}, {26, 26}),
                sprites.get("icon_money", 96, 96));
        TextLabel& price =
            uiLabel(scene, "Price", &row, Place::at({0, 0}, {180, 28}, {90, 30}), "", 22, kInk);
        price.align = TextLabel::Align::Left;
        // Built by appending: GCC 12 warns falsely on "+" + std::string.
        std::string fame("+");
        fame.append(text::formatFloat(d.fame)).append("%");
        TextLabel& fama = uiLabel(scene, "Fama", &row, Place::at({0, 0}, {290, 28}, {120, 30}),
                                  fame, 20, kInkSoft);
        fama.align = TextLabel::Align::Left;
        // What is missing to buy it, on the name's line beside the Buy button.
        TextLabel& falta = uiLabel(scene, "Falta", &row, Place::at({1, 1}, {-357, -27}, {150, 30}),
                                   "", 18, kInkSoft);
        falta.align = TextLabel::Align::Right;
        uiButton(scene, "Buy", &row, Place::at({1, 0.5f}, {-214, 0}, {120, 52}), "Comprar", "Buy",
                 22);
        uiButton(scene, "Set", &row, Place::at({1, 0.5f}, {-80, 0}, {120, 52}), "Poner", "Set", 22);
        p.entries.push_back(&row);
    }
    // The list shows that it scrolls: a thumb in the margin right of its cards.
    SceneObject& barra = uiObject(scene, "BarraLista", window, slot("MenuDeco/Barra"));
    SceneObject& pulgar = uiPanel(scene, "Pulgar", &barra, Place::fill(), sprites.get("ui:pill"),
                                  {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0.7f});
    BarraDeLista& indicador = barra.addComponent<BarraDeLista>();
    indicador.Lista = scroll;
    indicador.Pulgar = *pulgar.getComponent<UiRect>();
    pulgar.setActive(false);
    // In the shop the place strip is hidden: the list and its thumb take its band.
    CubreHueco& hueco = window->addComponent<CubreHueco>();
    hueco.Objeto = lugares;
    hueco.Rects = {Ref<UiRect>(*list.getComponent<UiRect>()),
                   Ref<UiRect>(*barra.getComponent<UiRect>())};
    hueco.Alto = kPlaceStripHeight;
    menu.setActive(false);

    // The colour window.
    SceneObject& colour = modal(scene, "VentanaColor", hooks.canvas, kColourLayer, sprites,
                                slot("VentanaColor/Ventana"), window);
    p.ventanaColor = &colour;
    title(scene, *window, slot("VentanaColor/Titulo"), "Elige un color", "Pick a colour");
    SceneObject& paleta = uiObject(scene, "Paleta", window, slot("Paleta"));
    auto swatch = [&](SceneObject& parent, std::size_t i, std::size_t count, const Colour& c) {
        const std::size_t rows = (count + kSwatchesPerRow - 1) / kSwatchesPerRow;
        const float x = (static_cast<float>(i % kSwatchesPerRow) + 0.5f) / kSwatchesPerRow;
        const float y =
            1.0f - (static_cast<float>(i / kSwatchesPerRow) + 0.5f) / static_cast<float>(rows);
        Button& b = uiButton(scene, numbered("Color", static_cast<std::int64_t>(i)), &parent,
                             Place::at({x, y}, {0, 4}, {72, 72}), "", "");
        b.object().addComponent<Image>(sprites.get("swatch", 96, 96)).setColour(c);
        // The swatch picked last is underlined.
        SceneObject& mark = choiceMark(scene, sprites, b.object(), 10, 48);
        mark.setActive(false);
        p.swatchMarks.push_back(&mark);
        return &b;
    };
    for (std::size_t i = 0; i < catalog.palette.size(); ++i)
        p.swatches.push_back(swatch(paleta, i, catalog.palette.size(), catalog.palette[i]));
    SceneObject& premium = uiObject(scene, "Premium", window, slot("Premium"));
    for (std::size_t i = 0; i < catalog.premiumPalette.size(); ++i)
        p.premiumSwatches.push_back(
            swatch(premium, i, catalog.premiumPalette.size(), catalog.premiumPalette[i]));
    premium.setActive(false);
    p.premium = &premium;
    p.masColores = &uiButton(scene, "MasColores", window, slot("MasColores"), "Más colores",
                             "More colours", 24);
    uiImage(scene, "Icono", &p.masColores->object(), Place::at({0, 0.5f}, {32, 0}, {40, 40}),
            sprites.get("icon_premium", 96, 96));
    p.backColor =
        &uiImage(scene, "BackColor", window, slot("BackColor"), sprites.get("swatch", 96, 96));
    p.aceptar = &uiButton(scene, "Aceptar", window, slot("Aceptar"), "Aceptar", "OK", 26);
    p.cerrarColor =
        &uiButton(scene, "CerrarColor", window, slot("CerrarColor"), "Cerrar", "Close", 26);
    colour.setActive(false);

    // The purchase to confirm: the tagged object stays active, its panel starts hidden.
    SceneObject& compra = uiObject(scene, "VentanaCompra", hooks.canvas, Place::fill());
    compra.setTag(std::string(tags::kVentana));
    compra.getComponent<UiRect>()->layer = kConfirmLayer;
    p.ventanaCompra = &compra;
    SceneObject& panel = uiObject(scene, "Ventana", &compra, Place::fill());
    panel.addComponent<BloqueoDeFila>();
    uiPanel(scene, "Velo", &panel, Place::fill(), sprites.get("ui:dim"), kVeil);
    SceneObject& box = uiPanel(scene, "Caja", &panel, slot("VentanaCompra/Ventana"),
                               sprites.get("ui:panel"), kCream);
    p.ventanaPanel = &panel;
    p.mensaje = &uiLabel(scene, "Menssage_GUI", &box, slot("Menssage_GUI"), "", 26, kInk);
    p.img = &uiImage(scene, "Img", &box, slot("Img"), sprites.get("icon_money", 96, 96));
    p.precio = &uiLabel(scene, "Price", &box, slot("Price"), "", 34, kInk);
    p.precio->align = TextLabel::Align::Left;
    p.yes = &uiButton(scene, "Yes_B", &box, slot("Yes_B"), "Comprar", "Buy", 26);
    p.no = &uiButton(scene, "no_B", &box, slot("no_B"), "Cancelar", "Cancel", 26);

    // The wallet's exchange requests, on the pill of the currency they give.
    for (const PurchaseRequest& r : catalog.purchases) {
        if (r.effect == PurchaseRequest::Effect::PremiumPalette)
            continue;
        const char* pill = r.effect == PurchaseRequest::Effect::Money ? "Dinero" : "Hojas";
        SceneObject* on = hooks.topBar->findChild(pill);
        Button& b = uiButton(scene, "Cambio", on, slot("Cambio"), "+", "+", 26);
        p.exchange.push_back(&b);
    }
}

void DecorBuild::wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites) {
    Parts& p = *parts_;
    const DecorHooks& h = p.hooks;
    AllDeco& allDeco = need<AllDeco>(*h.lista);
    ColtrolDeco* cDeco = scene.findOfKind<ColtrolDeco>();
    MacetasControl& care = need<MacetasControl>(*h.row);
    InfoTiendaGui& gui = need<InfoTiendaGui>(*h.shopPanel);
    cDeco->DecoEdit = 1;

    // The colour window.
    ColorSelector& selector = p.ventanaColor->addComponent<ColorSelector>();
    selector.Ctrol_M = care;
    selector.BackColor = *p.backColor;
    selector.ColorSelect = Colour::white();
    // The swatch the player picked since the window opened; none at its opening, as the
    // choice then is the white of the rule, not a pick.
    auto picked = std::make_shared<std::int32_t>(-1);
    std::vector<Button*> all(p.swatches);
    all.insert(all.end(), p.premiumSwatches.begin(), p.premiumSwatches.end());
    for (std::size_t k = 0; k < all.size(); ++k) {
        Ref<Image> image(need<Image>(all[k]->object()));
        const auto index = static_cast<std::int32_t>(k);
        bind(*all[k], selector, [image, picked, index](ColorSelector& s) {
            if (const Image* i = image.get()) {
                s.SelectColor(*i);
                *picked = index;
            }
        });
    }
    p.ventanaColor->addComponent<AccionesSeecionActiva>().OnEnableEvent.addConfigured(
        [picked] { *picked = -1; });
    MarcaLugar& swatchMarks = p.ventanaColor->addComponent<MarcaLugar>();
    swatchMarks.Elegida = [picked] { return *picked; };
    for (SceneObject* mark : p.swatchMarks)
        swatchMarks.Marcas.emplace_back(*mark);
    bind(*p.aceptar, selector, [](ColorSelector& s) { s.SettingColor(); });
    bind(*p.cerrarColor, *p.ventanaColor, [](SceneObject& w) { w.setActive(false); });
    bind(*p.abrirColor, selector, [](ColorSelector& s) {
        s.object().setActive(true);
        s.EditColor();
    });
    gui.SetColor = selector;
    bind(*p.editarColor, gui, [](InfoTiendaGui& g) { g.EditarColor(); });

    // The decoration list and its entries.
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        SceneObject* row = p.entries[i];
        DecoShop& e = row->addComponent<DecoShop>();
        e.DecoImage = need<Image>(*row->findChild("DecoImage"));
        e.C_deco = *cDeco;
        e.DatosDeco = allDeco;
        e.Ctrol_M = care;
        e.T_control = gui;
        e.Price = need<TextLabel>(*row->findChild("Price"));
        e.Set = need<Button>(*row->findChild("Set"));
        e.Buy = need<Button>(*row->findChild("Buy"));
        e.ColorWindows = *p.ventanaColor;
        e.ColorSave = catalog.decorations[p.order[i]].colour;
        FaltaParaDeco& falta = row->addComponent<FaltaParaDeco>();
        falta.Entrada = e;
        falta.Texto = need<TextLabel>(*row->findChild("Falta"));
        bind(*e.Buy, e, [](DecoShop& d) { d.BuyDeco(); });
        // Set opens the colour window: a decoration is only ever set in a chosen colour.
        bind(*e.Set, e, [](DecoShop& d) { d.OpenWindowsColor(); });
    }
    // Removing is done in the planting area, by an entry offered there.
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        if (!catalog.decorations[p.order[i]].forPots)
            continue;
        bind(*p.quitar, need<DecoShop>(*p.entries[i]), [](DecoShop& d) { d.RemoveDeco(); });
        break;
    }
    bind(*p.lugar1, *cDeco, [](ColtrolDeco& c) { c.SetEdition(1); });
    bind(*p.lugar2, *cDeco, [](ColtrolDeco& c) { c.SetEdition(2); });
    MarcaLugar& marks = p.lugares->addComponent<MarcaLugar>();
    marks.Elegida = [control = Ref<ColtrolDeco>(*cDeco)] {
        return control ? control->DecoEdit - 1 : -1;
    };
    marks.Marcas = {Ref<SceneObject>(*p.marca1), Ref<SceneObject>(*p.marca2)};
    // In the planting area the ways in need a bought pot, and removing needs a decoration.
    BotonesDecoMaceta& estados = h.siembraUi->addComponent<BotonesDecoMaceta>();
    estados.Panel = care;
    estados.Control = *cDeco;
    estados.DeMaceta = {Ref<Button>(*p.abrirDecoSiembra), Ref<Button>(*p.abrirColor)};
    estados.Quitar = *p.quitar;
    bind(*p.cerrarDeco, *p.menuDeco, [](SceneObject& m) { m.setActive(false); });
    bind(*p.abrirDecoSiembra, *p.menuDeco, [](SceneObject& m) { m.setActive(true); });
    bind(*p.abrirDecoTienda, *p.menuDeco, [](SceneObject& m) { m.setActive(true); });
    bind(*p.decorar, gui, [](InfoTiendaGui& g) { g.DecorarExibidor(); });
    bind(*p.decorar, *p.menuDeco, [](SceneObject& m) { m.setActive(true); });
    // The place strip shows only in the planting area; an entry's fame only in the shop, as
    // only a decoration on a stand gives fame; an entry offered in one place only, only there.
    if (ControlUbicacion* places = h.camera->getComponent<ControlUbicacion>()) {
        places->ObjSiembra.emplace_back(*p.lugares);
        for (std::size_t i = 0; i < p.entries.size(); ++i) {
            SceneObject& row = *p.entries[i];
            places->ObjTienda.emplace_back(*row.findChild("Fama"));
            const Decoration& d = catalog.decorations[p.order[i]];
            if (!d.forStands)
                places->ObjSiembra.emplace_back(row);
            else if (!d.forPots)
                places->ObjTienda.emplace_back(row);
        }
    }

    // The purchase to confirm.
    VentanaCompra& ventana = p.ventanaCompra->addComponent<VentanaCompra>();
    ventana.Menssage_GUI = *p.mensaje;
    ventana.Price = *p.precio;
    ventana.Yes_B = *p.yes;
    ventana.no_B = *p.no;
    ventana.Img = *p.img;
    ventana.Hojas = sprites.get("icon_leaf", 96, 96);
    ventana.Gold = sprites.get("icon_money", 96, 96);
    ventana.Ventana = *p.ventanaPanel;
    bind(*p.yes, ventana, [](VentanaCompra& v) { v.si(); });
    bind(*p.no, ventana, [](VentanaCompra& v) { v.no(); });

    // The requests: the exchange on the wallet's pills, the premium swatches in the window.
    std::size_t exchange = 0;
    for (const PurchaseRequest& r : catalog.purchases) {
        Button* button = r.effect == PurchaseRequest::Effect::PremiumPalette
                             ? p.masColores
                             : (exchange < p.exchange.size() ? p.exchange[exchange++] : nullptr);
        if (button == nullptr)
            continue;
        VentanaComplemento& req = button->object().addComponent<VentanaComplemento>();
        req.precio = r.price;
        req.Menssage = r.message.es;
        req.MenssageEn = r.message.en;
        req.TypeMoney = r.typeMoney;
        req.ActSiempre = r.always;
        req.SaveDate = r.saveDate;
        const std::int32_t amount = r.amount;
        Ref<VentanaComplemento> self(req);
        switch (r.effect) {
        case PurchaseRequest::Effect::Leaves:
            req.Resul.addConfigured([self, amount] {
                if (self)
                    DineroYHojas::add_hojas(*self->services().store, amount);
            });
            break;
        case PurchaseRequest::Effect::Money:
            req.Resul.addConfigured([self, amount] {
                if (self)
                    DineroYHojas::add_dinero(*self->services().store, amount);
            });
            break;
        case PurchaseRequest::Effect::PremiumPalette: {
            // Once bought the swatches show and the button goes: a press would only show
            // them again.
            Ref<SceneObject> swatches(*p.premium);
            Ref<SceneObject> more(button->object());
            req.Resul.addConfigured([swatches, more] {
                if (SceneObject* s = swatches.get())
                    s->setActive(true);
                if (SceneObject* m = more.get())
                    m->setActive(false);
            });
            // After a restart both follow the purchase from the window's first opening.
            MuestraSiComprado& follow = p.premium->parent()->addComponent<MuestraSiComprado>();
            follow.SaveDate = r.saveDate;
            follow.Objetivo = *p.premium;
            MuestraSiComprado& gone = p.premium->parent()->addComponent<MuestraSiComprado>();
            gone.SaveDate = r.saveDate;
            gone.Objetivo = button->object();
            gone.Mostrar = false;
            break;
        }
        }
        bind(*button, req, [](VentanaComplemento& c) { c.activarVentana(); });
    }
}

} // namespace greenrow
