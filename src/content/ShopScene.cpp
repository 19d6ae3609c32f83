// ShopScene: the shop floor, built beside the planting area in the same scene.
//
//   Tienda                      the shop's world: its background, counter and door
//     Exibidor (n)              a stand: Base, Maceta (tinted), position, Decoracion, Precio
//     PosicionCompra (n)        where customers stand to buy at stand n
//     Salida, PosInv            the exit, and the door where customers appear
//     Compradores               the spawner
//   Canvas/BarraSuperior/Fama   the fame label (both places)
//   Canvas/AccionCliente        the new-customer alert; its badge sits in the planting area,
//                               as does AvisoCompra's, up while a customer offers to buy
//   Canvas/InterfazSiembra/Ir_A_Tienda
//   Canvas/InterfazTienda       the shop's own interface: Ir_A_Siembra, AbrirMenu, the panel
//                               InfoTiendaGui, the harvest list PanelCosecha (modal)
//
// The shop lies far along +x, beyond anything the pot row's glide can reach, and is seen by
// the same camera orientation from its own viewpoint. Interface placement is in one table
// (layout()) so moving a control touches no wiring.
#include "content/ShopScene.hpp"

#include "content/BuilderKit.hpp"
#include "content/Catalog.hpp"
#include "content/GardenTemplates.hpp"
#include "content/SoundSynth.hpp"
#include "content/SpriteBank.hpp"
#include "content/UiBuilder.hpp"
#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "engine/ui/UiRect.hpp"
#include "records/AllDeco.hpp"
#include "records/ColtrolDeco.hpp"
#include "shop/AccionCliente.hpp"
#include "shop/AllItem.hpp"
#include "shop/AvisoCompra.hpp"
#include "shop/Comprador.hpp"
#include "shop/ControlExibidores.hpp"
#include "shop/Exibidor.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "shop/Items.hpp"
#include "shop/MarcaExibidor.hpp"
#include "shop/PlantMenu.hpp"
#include "shop/PlantsEx.hpp"
#include "shop/SpawnCompradores.hpp"
#include "shop/TextFama.hpp"
#include "state/Keys.hpp"
#include "state/NameId.hpp"
#include "ui/ControlUbicacion.hpp"
#include "ui/MarcaLugar.hpp"
#include "widgets/AtrasCierra.hpp"
#include "widgets/DoubleLenguageText.hpp"
#include "widgets/MirarACamara.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace greenrow {
namespace {

// ---- world layout -------------------------------------------------------------------------

// The shop's floor origin, well outside the row's reach (pots glide within x -168..168).
constexpr glm::vec3 kShopOrigin{400.0f, 0.0f, 0.0f};
// The shop viewpoint, from the floor origin: a little back and up, and to the right so the
// stands and their purchase points stay clear of the panel on the right of the screen.
constexpr glm::vec3 kShopView{2.4f, 2.9f, -16.0f};
// Stands: a plinth, its tinted planter at the top, the plant on top of that.
constexpr float kStandWidth = 2.4f;
constexpr float kStandHeight = 2.2f;
constexpr glm::vec3 kPlanterAt{0.0f, kStandHeight - 0.15f, -0.05f};
constexpr glm::vec3 kPlantAnchorAt{0.0f, kStandHeight + 0.05f, -0.08f};
constexpr glm::vec3 kDecorationAt{0.72f, kStandHeight - 0.05f, -0.14f};
constexpr glm::vec3 kPriceTagAt{0.0f, 0.95f, -0.12f};
constexpr float kDisplaySize = 2.0f;
// The selected stand's marker floats over the tallest plant.
constexpr float kMarkerHeight = kStandHeight + kDisplaySize + 0.2f;
// Customers stand at the front corner of their stand, clear of its price and its plant.
constexpr glm::vec3 kPurchaseAt{1.3f, 0.0f, -1.3f};
constexpr glm::vec3 kDoorAt{-6.7f, 0.0f, 0.8f};
constexpr glm::vec3 kCounterAt{7.9f, 0.0f, 0.4f};
constexpr glm::vec3 kBackgroundAt{2.4f, 3.4f, 5.0f};
// A customer figure and its bubble, from the figure's feet.
constexpr float kFigureHeight = 2.4f;
constexpr float kFigureWidth = 1.0f;
constexpr float kBubbleHeight = kFigureHeight + 0.8f;
// Motions: a stride of two steps, and the purchase gesture.
constexpr float kStrideLength = 1.0f;
constexpr float kGestureLength = 0.8f;
constexpr float kPanelSlide = 0.35f;
constexpr float kBadgePulse = 1.2f;
// The harvest list is modal: above the shop panel, below the decoration windows.
constexpr int kHarvestLayer = 20;

using look::kCream;
using look::kInk;
using look::kInkSoft;
using look::kLocked;
using look::kWhite;

// ---- interface layout: every placement of the shop's controls, by name -------------------

const std::vector<Slot>& layout() {
    // Top left under the bar, where both place buttons sit; the badge on its corner.
    static const std::vector<Slot> slots = {
        {"Ir_A_Tienda", Place::at({0, 1}, {440, -124}, {220, 68})},
        {"Ir_A_Siembra", Place::at({0, 1}, {440, -124}, {220, 68})},
        // Within the Shop button's width, clear of the gap to the Decorate button, and no
        // higher than the button's top: the level goal's tab ends just above it.
        {"Aviso", Place::at({0, 1}, {530, -118}, {56, 56})},
        // The wish to buy on the other corner: both may be up at once.
        {"AvisoCompra", Place::at({0, 1}, {332, -94}, {60, 60})},
        {"Fama", Place::at({1, 0.5f}, {-527, 0}, {130, 50})},
        {"AbrirMenu", Place::corner({1, 0}, {-14, 14}, {230, 76})},
        {"BotonCosecha", Place::corner({0, 0}, {14, 14}, {230, 76})},
        {"PanelCosecha", Place::corner({0, 0}, {14, 102}, {440, 520})},
        {"PanelCosecha/Titulo", Place::at({0.5f, 1}, {-10, -34}, {300, 44})},
        {"PanelCosecha/Explicacion", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-48, 84}}},
        {"CerrarCosecha", Place::at({1, 1}, {-38, -36}, {56, 56})},
        {"ListaItems", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 6}, {-8, -150}}},
        // The panel hugs the right edge below the bar, like the seed shop.
        {"InfoTiendaGui", {{1, 0}, {1, 1}, {1, 0}, {-14, 14}, {420, -98}}},
        {"Titulo", Place::at({0.5f, 1}, {-30, -34}, {260, 44})},
        {"CerrarMenu", Place::at({1, 1}, {-38, -36}, {56, 56})},
        {"Selector", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -68}, {-24, 58}}},
        {"InfoItem", {{0, 1}, {1, 1}, {0, 1}, {24, -134}, {-200, 110}}},
        {"RemoveItem", Place::at({1, 1}, {-92, -188}, {156, 56})},
        {"ListaPlantas", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 6}, {-8, -306}}},
    };
    return slots;
}

// Looks a placement up by the name the control is also created with. Renaming a control in the
// table means changing the string passed here as well, because the compiler cannot link the two.
const Place& slot(std::string_view name) {
    return findSlot(layout(), name);
}

// The position is relative to the parent, so children of Tienda are given in shop floor
// coordinates and follow kShopOrigin. With a null parent it would be relative to the scene itself.
SceneObject& worldObject(Scene& scene, const std::string& name, SceneObject* parent,
                         glm::vec3 local) {
    SceneObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(local);
    return o;
}

// The display object of one kind: its picture stands on the anchor it is placed at.
std::shared_ptr<const Template> makeDisplayTemplate(const SaleEntry& entry, SpriteBank& sprites,
                                                    const Services& services) {
    // Fetched once, when the template is made, and captured by value. Instances built later reuse
    // this reference and need neither the sprite bank nor the catalogue entry.
    const SpriteRef picture = sprites.get(entry.picture, kDisplaySize, kDisplaySize);
    const std::string name = entry.name.es;
    return std::make_shared<Template>(
        "PlantaObj " + name,
        [picture, name](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject(name, parent);
            // The root stays a bare point at the anchor and the picture hangs on a child raised by
            // 2.0 / 2 = 1.0, so its bottom edge meets the root and the plant stands on the planter
            // instead of sinking into it.
            SceneObject& image =
                worldObject(scene, "Imagen", &root, {0.0f, kDisplaySize / 2.0f, 0.0f});
            // In front of the planter (1) and behind the price tag (3) and the decoration (4).
            image.addComponent<SpriteRenderer>(picture).sortingOrder = 2;
            return root;
        },
        services);
}

// A customer: the bubble first (the customer takes the first camera-facing part as its
// bubble), then the walking figure, which faces the camera too so it is never seen edge-on.
// A tap anywhere on the figure takes the bubble's part, as the bubble alone is a small target.
std::shared_ptr<const Template> makeCustomerTemplate(const CustomerFigure& figure,
                                                     SpriteBank& sprites, const Services& services,
                                                     Ref<AvisoCompra> aviso) {
    const SpriteRef picture = sprites.get(figure.picture, kFigureWidth, kFigureHeight);
    const SpriteRef bubble = sprites.get("bubble_buy", 1.3f, 1.3f);
    const CustomerFigure f = figure;
    return std::make_shared<Template>(
        "Comprador " + f.name,
        [picture, bubble, f, aviso](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject("Comprador", parent);
            Comprador& c = root.addComponent<Comprador>();
            c.TiempoEspera = f.waitTime;
            c.Probabilidad = f.chance;
            c.Vel = f.speed;
            c.SoundBuyItem = clipFor(f.buySound);
            for (const std::string& sound : f.offerSounds)
                c.ImpresionSound.push_back(clipFor(sound));

            SceneObject& dialog =
                worldObject(scene, "DialogoDeCompra", &root, {0.0f, kBubbleHeight, 0.0f});
            dialog.addComponent<MirarACamara>();
            SceneObject& burbuja = worldObject(scene, "Burbuja", &dialog, {0.0f, 0.0f, 0.0f});
            burbuja.addComponent<SpriteRenderer>(bubble).sortingOrder = 20;
            TouchSelectable& touch = dialog.addComponent<TouchSelectable>();
            Ref<Comprador> buyer(c);
            touch.onSelected().addConfigured([buyer] {
                if (Comprador* b = buyer.get())
                    b->Comprar();
            });
            // Hidden until the customer offers.
            dialog.setActive(false);

            SceneObject& figura =
                worldObject(scene, "Figura", &root, {0.0f, kFigureHeight / 2.0f, 0.0f});
            figura.addComponent<MirarACamara>();
            figura.addComponent<SpriteRenderer>(picture).sortingOrder = 10;
            Animator& anim = figura.addComponent<Animator>();
            anim.defineMotion("Caminando", kStrideLength);
            // Set once and never cleared: played once, not repeated.
            anim.defineMotion("comprar", kGestureLength, Animator::Hold::Stay);
            touch.tapAreas.emplace_back(figura);
            // Copies in the game's scene only, not the template's own instance.
            if (AvisoCompra* a = aviso.get(); a != nullptr && &a->scene() == &scene)
                a->Seguir(c);
            return root;
        },
        services);
}

// The customer whose bubble offers to buy the plant on this stand, if any.
Comprador* offeringAt(const Exibidor* stand) {
    if (stand == nullptr)
        return nullptr;
    for (Comprador* c : stand->scene().findAllOfKind<Comprador>())
        if (c->ExibidorOfrecido() == stand)
            return c;
    return nullptr;
}

} // namespace

struct ShopBuild::Parts {
    ShopHooks hooks;
    SceneObject* tienda = nullptr;
    std::vector<SceneObject*> stands;
    std::vector<SceneObject*> purchasePoints;
    SceneObject* salida = nullptr;
    SceneObject* posInv = nullptr;
    SceneObject* spawner = nullptr;
    SceneObject* vistaSiembra = nullptr;
    SceneObject* vistaTienda = nullptr;
    SceneObject* marca = nullptr;
    // Interface
    SceneObject* tiendaUi = nullptr;
    TextLabel* fama = nullptr;
    SceneObject* alert = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* badgeCompra = nullptr;
    Button* irATienda = nullptr;
    Button* irASiembra = nullptr;
    Button* abrirMenu = nullptr;
    Button* cerrarMenu = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* selector = nullptr;
    std::vector<Button*> selectors;
    TextLabel* infoItem = nullptr;
    Button* removeItem = nullptr;
    std::vector<SceneObject*> plantEntries;
    Button* botonCosecha = nullptr;
    SceneObject* panelCosecha = nullptr;
    Button* cerrarCosecha = nullptr;
    // One row for each entry of catalog.items, in that order; wire() reads the plant id back by
    // the same index.
    std::vector<SceneObject*> itemEntries;
};

// Parts exists from construction on, so the accessors below can be called before create() and then
// give null rather than failing.
ShopBuild::ShopBuild() : parts_(std::make_unique<Parts>()) {}
// Defaulted here, below the definition of Parts, because the unique_ptr needs the complete type to
// destroy it.
ShopBuild::~ShopBuild() = default;

SceneObject* ShopBuild::interfaceRoot() const {
    return parts_->tiendaUi;
}

SceneObject* ShopBuild::panelObject() const {
    return parts_->panel;
}

namespace {

// Builds the shop's objects and pictures without any game components. Those come in wire(), so
// other builders can finish their own objects in between. Results are left in p for wire() to
// find.
void createWorld(Scene& scene, const Catalog& catalog, SpriteBank& sprites, ShopBuild::Parts& p) {
    SceneObject& tienda = scene.createObject("Tienda");
    // Set before the children are added, though the order does not matter to them: their positions
    // are local, so this one line moves the whole shop, its viewpoint included.
    tienda.transform().setPosition(kShopOrigin);
    p.tienda = &tienda;
    SceneObject& fondo = worldObject(scene, "Fondo", &tienda, kBackgroundAt);
    worldSprite(fondo, sprites, "shop_background", 35.6f, 20.0f, -100);
    SceneObject& counter = worldObject(scene, "Mostrador", &tienda, kCounterAt);
    // As with the figures, the picture is raised by half its height, 2.4 / 2 = 1.2 here and 3.2 /
    // 2 = 1.6 for the door, so that the parent's position marks the foot on the floor.
    worldObject(scene, "Imagen", &counter, {0.0f, 1.2f, 0.0f});
    worldSprite(*counter.findChild("Imagen"), sprites, "shop_counter", 3.6f, 2.4f, -10);
    SceneObject& door = worldObject(scene, "Puerta", &tienda, kDoorAt);
    worldObject(scene, "Imagen", &door, {0.0f, 1.6f, 0.0f});
    worldSprite(*door.findChild("Imagen"), sprites, "shop_door", 1.8f, 3.2f, -10);

    // Numbers start at 0 and go into the object names. wire() reads the number back from the name
    // and compares it with the index, so the naming and the loop order have to agree.
    for (std::size_t i = 0; i < catalog.shop.stands.size(); ++i) {
        const glm::vec3 at = catalog.shop.stands[i].position;
        SceneObject& stand =
            worldObject(scene, numbered("Exibidor", static_cast<std::int64_t>(i)), &tienda, at);
        SceneObject& base = worldObject(scene, "Base", &stand, {0.0f, kStandHeight / 2.0f, 0.0f});
        worldSprite(base, sprites, "stand", kStandWidth, kStandHeight);
        SceneObject& maceta = worldObject(scene, "Maceta", &stand, kPlanterAt);
        worldSprite(maceta, sprites, "stand_pot", 2.0f, 0.8f, 1);
        // An empty point: wire() hands it to the Exibidor as the place for the displayed plant.
        // The child names in this loop are looked up again there, several of them without a null
        // test, so a rename has to be made in both places.
        worldObject(scene, "position", &stand, kPlantAnchorAt);
        SceneObject& deco = worldObject(scene, "Decoracion", &stand, kDecorationAt);
        // Starts without a picture; the renderer is handed to the stand's Exibidor in wire(). Its
        // order of 4 puts it in front of the plant and the tag.
        deco.addComponent<SpriteRenderer>().sortingOrder = 4;
        SceneObject& tag = worldObject(scene, "Etiqueta", &stand, kPriceTagAt);
        worldSprite(tag, sprites, "price_tag", 1.1f, 0.7f, 3);
        // The text goes slightly lower than the tag and 0.02 nearer the camera, at y 0.91 and z
        // -0.14, so it does not share a plane with the tag's picture.
        SceneObject& precio =
            worldObject(scene, "Precio", &stand, kPriceTagAt + glm::vec3(0, -0.04f, -0.02f));
        Text3D& label = precio.addComponent<Text3D>("0");
        label.fontSize = 0.3f;
        label.colour = kInk;
        p.stands.push_back(&stand);
    }
    // The points are children of Tienda, not of their stands, so the stand's position is added by
    // hand: a stand at x 2 gets its point at x 3.3.
    for (std::size_t i = 0; i < p.stands.size(); ++i) {
        const glm::vec3 at = catalog.shop.stands[i].position + kPurchaseAt;
        SceneObject& point = worldObject(
            scene, numbered("PosicionCompra", static_cast<std::int64_t>(i)), &tienda, at);
        // The tag lets other code find these points without knowing their names or this builder.
        point.setTag(std::string(tags::kPosicionCompra));
        p.purchasePoints.push_back(&point);
    }
    // In front of the door on the viewer's side: z 0.8 - 0.9 = -0.1. The arrival point below is
    // set 0.6 to the right and a little nearer, so arriving and leaving customers do not share one
    // spot.
    SceneObject& salida = worldObject(scene, "Salida", &tienda, kDoorAt + glm::vec3(0, 0, -0.9f));
    salida.setTag(std::string(tags::kSalida));
    p.salida = &salida;
    p.posInv = &worldObject(scene, "PosInv", &tienda, kDoorAt + glm::vec3(0.6f, 0, -1.0f));
    p.spawner = &worldObject(scene, "Compradores", &tienda, {0, 0, 0});

    // A child of Tienda at floor coordinates, which puts it at world (402.4, 2.9, -16). It holds a
    // position for ControlUbicacion; no camera is created here.
    p.vistaTienda = &worldObject(scene, "VistaTienda", &tienda, kShopView);
    // Over the stand the open panel acts on.
    SceneObject& marca = worldObject(scene, "MarcaExibidor", &tienda, {0, 0, 0});
    worldSprite(marca, sprites, "stand_marker", 0.7f, 0.7f, 30);
    // Starts hidden; wire() gives it to the MarcaExibidor on Tienda together with the panel it
    // follows.
    marca.setActive(false);
    p.marca = &marca;
}

void createInterface(Scene& scene, const Catalog& catalog, SpriteBank& sprites,
                     ShopBuild::Parts& p) {
    const ShopHooks& h = p.hooks;
    // Fame, in the shared top bar.
    SceneObject& fama =
        uiPanel(scene, "Fama", h.topBar, slot("Fama"), sprites.get("ui:pill"), kCream);
    uiImage(scene, "Icono", &fama, Place::at({0, 0.5f}, {26, 0}, {40, 40}),
            sprites.get("icon_fame", 96, 96));
    p.fama = &uiLabel(scene, "TextFama", &fama, {{0, 0}, {1, 1}, {0, 0.5f}, {52, 0}, {-62, 0}},
                      "0%", 26, kInk);
    p.fama->align = TextLabel::Align::Left;

    // The alert runs in both places; its badge belongs to the planting area.
    p.alert = &uiObject(scene, "AccionCliente", h.canvas, Place::fill());
    Button& irATienda =
        uiButton(scene, "Ir_A_Tienda", h.siembraUi, slot("Ir_A_Tienda"), "Tienda", "Shop", 26);
    uiImage(scene, "Icono", &irATienda.object(), Place::at({0, 0.5f}, {36, 0}, {44, 44}),
            sprites.get("icon_go_shop", 96, 96));
    p.irATienda = &irATienda;
    // The Shop button's badges: hidden until their alert puts them up, pulsing while up.
    auto shopBadge = [&](const std::string& name, const std::string& icon) {
        Button& b = uiButton(scene, name, h.siembraUi, slot(name), "", "");
        b.object().addComponent<Image>(sprites.get(icon, 96, 96));
        b.object().getComponent<UiRect>()->layer = 2;
        b.object().addComponent<Animator>().defineMotion("Alerta", kBadgePulse);
        b.object().setActive(false);
        return &b.object();
    };
    p.badge = shopBadge("Aviso", "icon_customer");
    p.badgeCompra = shopBadge("AvisoCompra", "icon_wants_buy");

    // The shop's own interface.
    SceneObject& ui = uiObject(scene, "InterfazTienda", h.canvas, Place::fill());
    p.tiendaUi = &ui;
    Button& irASiembra =
        uiButton(scene, "Ir_A_Siembra", &ui, slot("Ir_A_Siembra"), "Huerto", "Garden", 26);
    uiImage(scene, "Icono", &irASiembra.object(), Place::at({0, 0.5f}, {36, 0}, {44, 44}),
            sprites.get("icon_go_garden", 96, 96));
    p.irASiembra = &irASiembra;
    p.abrirMenu = &uiButton(scene, "AbrirMenu", &ui, slot("AbrirMenu"), "Exhibir", "Display", 28);
    p.botonCosecha =
        &uiButton(scene, "BotonCosecha", &ui, slot("BotonCosecha"), "Cosecha", "Harvest", 28);

    // The harvest list: what the plants yielded, by kind. A window like the others: its
    // close button, a tap around it and the back key close it.
    SceneObject* caja = nullptr;
    SceneObject& cosecha = modalWindow(scene, "PanelCosecha", &ui, kHarvestLayer, sprites,
                                       slot("PanelCosecha"), "Caja", RowLock::Free, caja);
    bilingualLabel(scene, "Titulo", caja, slot("PanelCosecha/Titulo"), "Tu cosecha", "Your harvest",
                   28, kInk);
    bilingualLabel(scene, "Explicacion", caja, slot("PanelCosecha/Explicacion"),
                   "Lo que han dado tus plantas. Se venden desde los exhibidores.",
                   "What your plants yielded. They are sold from the stands.", 19, kInkSoft);
    p.cerrarCosecha = &uiButton(scene, "CerrarCosecha", caja, slot("CerrarCosecha"), "X", "X", 26);
    SceneObject& itemList = uiObject(scene, "ListaItems", caja, slot("ListaItems"));
    itemList.addComponent<ScrollList>().spacing = 6.0f;
    for (const SaleEntry& entry : catalog.items) {
        // The name on its own line; the count and the price under it, each in its place.
        SceneObject& row =
            uiPanel(scene, numbered("Items", entry.plantId), &itemList,
                    {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 76}}, sprites.get("ui:card"), kWhite);
        uiImage(scene, "item_Image", &row, Place::at({0, 0.5f}, {40, 0}, {58, 58}), nullptr);
        TextLabel& nombre =
            uiLabel(scene, "Nombre", &row, {{0, 1}, {1, 1}, {0, 1}, {78, -6}, {-94, 32}},
                    entry.name.en, 22, kInk);
        nombre.align = TextLabel::Align::Left;
        nombre.object().addComponent<DoubleLenguageText>(entry.name.es, entry.name.en);
        TextLabel& cant = uiLabel(scene, "Cant_T", &row, Place::at({0, 0}, {128, 22}, {100, 28}),
                                  "", 22, kInkSoft);
        cant.align = TextLabel::Align::Left;
        uiImage(scene, "Moneda", &row, Place::at({1, 0}, {-120, 22}, {24, 24}),
                sprites.get("icon_money", 96, 96));
        TextLabel& precio = uiLabel(scene, "PrecioVenta", &row,
                                    Place::at({1, 0}, {-60, 22}, {84, 28}), "", 22, kInk);
        precio.align = TextLabel::Align::Left;
        p.itemEntries.push_back(&row);
    }
    cosecha.setActive(false);
    p.panelCosecha = &cosecha;

    // The shop panel.
    SceneObject& panel = uiPanel(scene, "InfoTiendaGui", &ui, slot("InfoTiendaGui"),
                                 sprites.get("ui:panel"), kCream);
    panel.getComponent<UiRect>()->layer = 6;
    Animator& slide = panel.addComponent<Animator>();
    slide.defineMotion("Abierto", kPanelSlide, Animator::Hold::Stay);
    slide.defineFallMotion("Abierto", kPanelSlide);
    p.panel = &panel;
    TextLabel& titulo = uiLabel(scene, "Titulo", &panel, slot("Titulo"), "Stands", 30, kInk);
    titulo.object().addComponent<DoubleLenguageText>("Exhibidores", "Stands");
    p.cerrarMenu = &uiButton(scene, "CerrarMenu", &panel, slot("CerrarMenu"), "X", "X", 26);
    SceneObject& selector = uiObject(scene, "Selector", &panel, slot("Selector"));
    p.selector = &selector;
    const float count = static_cast<float>(catalog.shop.stands.size());
    for (std::size_t i = 0; i < catalog.shop.stands.size(); ++i) {
        // Evenly spread across the row: stand numbers as the player counts them, from 1.
        const float x = (static_cast<float>(i) + 0.5f) / count;
        const std::string shown = text::formatInt(static_cast<std::int64_t>(i) + 1);
        Button& b = uiButton(scene, numbered("SelecExibidor", static_cast<std::int64_t>(i)),
                             &selector, Place::at({x, 0.5f}, {0, 0}, {72, 54}), shown, shown, 26);
        // The stand the panel acts on is underlined.
        choiceMark(scene, sprites, b.object(), 8, 48).setActive(false);
        p.selectors.push_back(&b);
    }
    p.infoItem = &uiLabel(scene, "InfoItem", &panel, slot("InfoItem"), "", 22, kInk);
    p.infoItem->align = TextLabel::Align::Left;
    p.removeItem =
        &uiButton(scene, "RemoveItem", &panel, slot("RemoveItem"), "Retirar", "Remove", 22);
    SceneObject& list = uiObject(scene, "ListaPlantas", &panel, slot("ListaPlantas"));
    list.addComponent<ScrollList>().spacing = 8.0f;
    for (const SaleEntry& entry : catalog.display) {
        SceneObject& row =
            uiPanel(scene, numbered("PlantMenu", entry.plantId), &list,
                    {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 86}}, sprites.get("ui:card"), kWhite);
        uiImage(scene, "item_Image", &row, Place::at({0, 0.5f}, {46, 0}, {68, 68}), nullptr);
        lockMark(scene, sprites, row, Place::at({0, 0.5f}, {22, 22}, {28, 28}));
        TextLabel& nombre =
            uiLabel(scene, "Nombre", &row, {{0, 1}, {1, 1}, {0, 1}, {90, -8}, {-210, 32}},
                    entry.name.en, 22, kInk);
        nombre.align = TextLabel::Align::Left;
        nombre.object().addComponent<DoubleLenguageText>(entry.name.es, entry.name.en);
        TextLabel& cant = uiLabel(scene, "Cant_T", &row, Place::at({0, 0}, {120, 26}, {60, 30}), "",
                                  22, kInkSoft);
        cant.align = TextLabel::Align::Left;
        uiImage(scene, "Moneda", &row, Place::at({0, 0}, {170, 26}, {24, 24}),
                sprites.get("icon_money", 96, 96));
        TextLabel& precio = uiLabel(scene, "PrecioVenta", &row,
                                    Place::at({0, 0}, {222, 26}, {72, 30}), "", 22, kInk);
        precio.align = TextLabel::Align::Left;
        uiButton(scene, "SetButton", &row, Place::at({1, 0.5f}, {-62, 0}, {104, 50}), "Poner",
                 "Place", 21);
        p.plantEntries.push_back(&row);
    }
}

} // namespace

// First phase: objects only. The hooks are stored before anything else because createInterface
// reads its parents from p.hooks. Call it once, before wire().
void ShopBuild::create(Scene& scene, const Catalog& catalog, SpriteBank& sprites,
                       const ShopHooks& hooks) {
    Parts& p = *parts_;
    p.hooks = hooks;
    createWorld(scene, catalog, sprites, p);
    // The planting area's viewpoint is where the camera was built.
    p.vistaSiembra = &scene.createObject("VistaSiembra");
    // Copies the camera's position as it is now, so create() has to run while the camera is still
    // at the planting view. A later camera move does not change this point.
    p.vistaSiembra->transform().setPosition(hooks.camera->transform().position());
    createInterface(scene, catalog, sprites, p);
}

void ShopBuild::wire(Scene& scene, const Catalog& catalog, SpriteBank& sprites) {
    Parts& p = *parts_;
    const Services& services = scene.services();
    SceneObject& lista = *p.hooks.lista;

    // Catalogues by plant id, and the decorations.
    PlantsEx& plantsEx = lista.addComponent<PlantsEx>();
    for (const SaleEntry& entry : catalog.display)
        plantsEx.PlantsE.push_back({entry.name.es, entry.plantId,
                                    static_cast<float>(entry.salePrice),
                                    makeDisplayTemplate(entry, sprites, services),
                                    sprites.get(entry.picture, 1.0f, 1.0f), entry.name.en});
    AllItem& allItem = lista.addComponent<AllItem>();
    for (const SaleEntry& entry : catalog.items)
        allItem.Items.push_back({entry.name.es, entry.plantId, static_cast<float>(entry.salePrice),
                                 sprites.get(entry.picture, 1.0f, 1.0f)});
    AllDeco* allDeco = lista.getComponent<AllDeco>();
    if (allDeco == nullptr)
        allDeco = &lista.addComponent<AllDeco>();
    allDeco->DecoList.clear();
    for (const Decoration& d : catalog.decorations)
        allDeco->DecoList.push_back(
            {d.name.es, d.id, d.level, d.fame, d.price, sprites.get(d.picture, 0.9f, 0.9f)});

    ColtrolDeco& cDeco = p.hooks.estado->addComponent<ColtrolDeco>();

    // Stands, in panel order: a stand's id is its place in the panel's list.
    const auto placement = makeEffectTemplate(EffectKind::Placement, sprites, services);
    const auto money = makeEffectTemplate(EffectKind::Money, sprites, services);
    const auto colour = makeEffectTemplate(EffectKind::Colour, sprites, services);
    std::vector<Ref<Exibidor>> stands;
    for (std::size_t i = 0; i < p.stands.size(); ++i) {
        SceneObject& o = *p.stands[i];
        const auto id = idFromName(o.name());
        if (!id || *id != static_cast<std::int32_t>(i)) {
            if (Log* log = services.log)
                log->error("stand \"" + o.name() + "\" is not at its place in the panel: left out");
            continue;
        }
        Exibidor& e = o.addComponent<Exibidor>();
        e.position = o.findChild("position");
        e.Deco = *allDeco;
        e.DefaultColor = catalog.shop.standColour;
        e.Maceta = o.findChild("Maceta")->getComponent<SpriteRenderer>();
        e.Decoracion = o.findChild("Decoracion")->getComponent<SpriteRenderer>();
        e.Precio = o.findChild("Precio")->getComponent<Text3D>();
        e.NombreExibidor = keys::exibidorPlanta(static_cast<std::int32_t>(i));
        e.IdComprador = -1;
        e.ID_Deco = -1;
        e.Dinero = money;
        e.ParticleColor = colour;
        e.SoundColor = clipFor("colour");
        e.ParticleHavehts = placement;
        e.SoundHavehts = clipFor("place");
        e.ColorHavehts = catalog.shop.placementColour;
        stands.push_back(e);
    }
    for (std::size_t i = 0; i < p.purchasePoints.size() && i < stands.size(); ++i)
        p.purchasePoints[i]->addComponent<ControlExibidores>().PosExibidor = stands[i];

    // Fame and arrivals.
    TextFama& fama = p.fama->object().addComponent<TextFama>();
    fama.Exibidores = stands;
    AccionCliente& alert = p.alert->addComponent<AccionCliente>();
    Animator& badgeAnim = need<Animator>(*p.badge);
    alert.Anim = badgeAnim;
    {
        Ref<SceneObject> badge(*p.badge);
        Ref<AccionCliente> a(alert);
        const ClipRef chime = clipFor("chime");
        alert.EventUnaVez.addConfigured([badge, a, chime] {
            if (SceneObject* b = badge.get())
                b->setActive(true);
            if (AccionCliente* al = a.get()) {
                al->AnimationEvent(true);
                if (SceneObject* efecct = al->scene().findWithTag(tags::kEfecct))
                    if (AudioSource* source = efecct->getComponent<AudioSource>()) {
                        source->setClip(chime);
                        source->play();
                    }
            }
        });
        // A customer who comes while the player is in the shop is seen there: the planting
        // area's badge has nothing left to tell.
        Ref<ColtrolDeco> place(cDeco);
        alert.EventUnaVez.addConfigured([a, place] {
            const ColtrolDeco* where = place.get();
            if (AccionCliente* al = a.get(); al != nullptr && where != nullptr && where->Exibidores)
                al->DesactivarAviso();
        });
        alert.EventSalir.addConfigured([badge, a] {
            if (AccionCliente* al = a.get())
                al->AnimationEvent(false);
            if (SceneObject* b = badge.get())
                b->setActive(false);
        });
    }
    AvisoCompra& avisoCompra = p.alert->addComponent<AvisoCompra>();
    avisoCompra.Insignia = *p.badgeCompra;
    avisoCompra.Anim = need<Animator>(*p.badgeCompra);
    SpawnCompradores& spawner = p.spawner->addComponent<SpawnCompradores>();
    for (const CustomerFigure& figure : catalog.shop.customers)
        spawner.Compradores.push_back(makeCustomerTemplate(figure, sprites, services, avisoCompra));
    spawner.PosInv = *p.posInv;
    spawner.Cliente = alert;

    // Places: the view moves between the two viewpoints, each place's interface with it.
    ControlUbicacion& places = p.hooks.camera->addComponent<ControlUbicacion>();
    places.Siembra = *p.vistaSiembra;
    places.Tienda = *p.vistaTienda;
    places.ObjSiembra = {Ref<SceneObject>(*p.hooks.siembraUi)};
    places.ObjTienda = {Ref<SceneObject>(*p.tiendaUi)};
    places.Deco = cDeco;
    bind(*p.irATienda, places, [](ControlUbicacion& c) { c.Ir_A_Tienda(); });
    bind(*p.irATienda, alert, [](AccionCliente& a) { a.DesactivarAviso(); });
    bind(need<Button>(*p.badge), places, [](ControlUbicacion& c) { c.Ir_A_Tienda(); });
    bind(need<Button>(*p.badge), alert, [](AccionCliente& a) { a.DesactivarAviso(); });
    bind(need<Button>(*p.badgeCompra), places, [](ControlUbicacion& c) { c.Ir_A_Tienda(); });
    bind(need<Button>(*p.badgeCompra), alert, [](AccionCliente& a) { a.DesactivarAviso(); });
    bind(*p.irASiembra, places, [](ControlUbicacion& c) { c.Ir_A_Siembra(); });

    // The panel.
    InfoTiendaGui& gui = p.panel->addComponent<InfoTiendaGui>();
    gui.Exibidores = stands;
    gui.InfoItem = *p.infoItem;
    gui.RemoveItem = *p.removeItem;
    gui.ExibidorActual = 0;
    gui.CDeco = cDeco;
    bind(*p.abrirMenu, gui, [](InfoTiendaGui& g) { g.AbrirMenu(); });
    bind(*p.cerrarMenu, gui, [](InfoTiendaGui& g) { g.CerrarMenu(); });
    // A phone's back button closes it, as it closes the windows.
    if (Animator* slide = p.panel->getComponent<Animator>())
        p.panel->addComponent<AtrasCierra>().Anim = *slide;
    bind(*p.removeItem, gui, [](InfoTiendaGui& g) { g.RemoverPlanta(); });
    MarcaLugar& marks = p.selector->addComponent<MarcaLugar>();
    marks.Elegida = [g = Ref<InfoTiendaGui>(gui)] { return g ? g->ExibidorActual : -1; };
    for (std::size_t i = 0; i < p.selectors.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        bind(*p.selectors[i], gui, [index](InfoTiendaGui& g) { g.SelecExibidor(index); });
        marks.Marcas.emplace_back(*p.selectors[i]->object().findChild("Marca"));
    }
    MarcaExibidor& marker = p.tienda->addComponent<MarcaExibidor>();
    marker.Panel = gui;
    marker.Marca = *p.marca;
    marker.Altura = kMarkerHeight;
    // Tapping a stand selects it and opens the panel, unless a customer there offers to buy:
    // then the tap sells, as a tap on the bubble would.
    for (std::size_t i = 0; i < stands.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        TouchSelectable& touch = stands[i]->object().addComponent<TouchSelectable>();
        Ref<InfoTiendaGui> g(gui);
        Ref<Exibidor> stand = stands[i];
        touch.onSelected().addConfigured([g, index, stand] {
            if (Comprador* buyer = offeringAt(stand.get())) {
                buyer->Comprar();
                return;
            }
            if (InfoTiendaGui* t = g.get()) {
                t->SelecExibidor(index);
                t->AbrirMenu();
            }
        });
    }
    for (std::size_t i = 0; i < p.plantEntries.size(); ++i) {
        SceneObject& row = *p.plantEntries[i];
        const PlantKind& kind = catalog.plants[i];
        PlantMenu& entry = row.addComponent<PlantMenu>();
        entry.ID_Item = kind.id;
        entry.NivelRequerido = kind.requiredLevel;
        entry.Cant_T = need<TextLabel>(*row.findChild("Cant_T"));
        entry.PrecioVenta = need<TextLabel>(*row.findChild("PrecioVenta"));
        entry.item_Image = need<Image>(*row.findChild("item_Image"));
        entry.SetButton = need<Button>(*row.findChild("SetButton"));
        entry.Active = kWhite;
        entry.Inactive = kLocked;
        entry.Candado = *row.findChild("Candado");
        const std::int32_t id = kind.id;
        bind(*entry.SetButton, gui, [id](InfoTiendaGui& g) { g.ExibirPlanta(id); });
    }

    // The harvest list.
    for (std::size_t i = 0; i < p.itemEntries.size(); ++i) {
        SceneObject& row = *p.itemEntries[i];
        Items& entry = row.addComponent<Items>();
        entry.ID_Item = catalog.items[i].plantId;
        entry.Cant_T = need<TextLabel>(*row.findChild("Cant_T"));
        entry.PrecioVenta = need<TextLabel>(*row.findChild("PrecioVenta"));
        entry.item_Image = need<Image>(*row.findChild("item_Image"));
    }
    bind(*p.botonCosecha, *p.panelCosecha, [](SceneObject& panel) { panel.setActive(true); });
    bind(*p.cerrarCosecha, *p.panelCosecha, [](SceneObject& panel) { panel.setActive(false); });
    Button& around = p.panelCosecha->findChild("Velo")->addComponent<Button>();
    bind(around, *p.panelCosecha, [](SceneObject& panel) { panel.setActive(false); });
}

} // namespace greenrow
