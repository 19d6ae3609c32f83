// A brand-new game played as a new player plays it, with the mouse alone through the
// window's input path and the shipped catalogue: the title and its privacy window, the
// first-start tutorial, a seed bought, planted, watered, ripened and harvested, set out in
// the shop and sold to a customer, a pot and a stand decorated, a gift code redeemed and help
// turned on in the settings, and the welcome back after a while away. What the player sees
// is checked at each step, at the reference size and on a wide phone, and a screenshot of
// every step is saved for a person to look at ($GREENROW_PLAY_SHOTS, else beside the game
// in the build folder).
#include "HeadlessSdl.hpp"
#include "MousePlayer.hpp"
#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "platform/sdl/ImageLibrary.hpp"
#include "platform/sdl/SceneView.hpp"
#include "records/DecoText.hpp"
#include "state/Keys.hpp"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

constexpr int kSecond = 60; // frames

fs::path shotsFolder() {
    if (const char* chosen = std::getenv("GREENROW_PLAY_SHOTS"); chosen != nullptr && *chosen)
        return chosen;
    if (const char* bin = std::getenv("GREENROW_BIN"); bin != nullptr && *bin)
        return fs::path(bin).parent_path() / "play-shots";
    return fs::temp_directory_path() / "greenrow-play-shots";
}

class NewPlayerPlayTest : public HeadlessSdl, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        open(GetParam().width, GetParam().height);
        CatalogLoad loaded = loadCatalog(fs::path(GREENROW_DATA_DIR) / "catalog.json");
        ASSERT_TRUE(std::holds_alternative<Catalog>(loaded));
        catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.firstScene = std::string(kTitleScene); // where the window starts
        o.content.catalog = catalog;
        game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        view = std::make_unique<SceneView>(platform->renderer(),
                                           fs::path(GREENROW_DATA_DIR) / "art", &log);
        const glm::vec2 screen(GetParam().width, GetParam().height);
        player = std::make_unique<MousePlayer>(*game, *view, screen);
        size = sizeText(GetParam());
        shots = shotsFolder();
        fs::create_directories(shots);
        // Only this run's pictures of this size are left to look at.
        for (const auto& entry : fs::directory_iterator(shots))
            if (entry.path().filename().string().starts_with(size + "-"))
                fs::remove(entry.path());
    }

    SaveStore& store() { return game->store(); }

    // The screen as drawn now, read here and written as a PNG on another thread: encoding a
    // wide phone's picture takes longer than playing most steps.
    void shot(int number, const std::string& name) {
        // Two digits, so the files list in the order of the play.
        const std::string prefix = std::to_string(100 + number).substr(1);
        const fs::path file = shots / (size + "-" + prefix + "-" + name + ".png");
        view->draw(game->scene());
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
            0, GetParam().width, GetParam().height, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(picture, nullptr) << SDL_GetError();
        ASSERT_EQ(SDL_RenderReadPixels(platform->renderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                       picture->pixels, picture->pitch),
                  0)
            << SDL_GetError();
        while (writing.size() >= 4)
            finishOneShot();
        writing.push_back(std::async(std::launch::async, [picture, file] {
            const auto save = ImageLibrary::get().SavePNG;
            const bool saved = save != nullptr && save(picture, file.string().c_str()) == 0;
            SDL_FreeSurface(picture);
            return saved ? std::string() : file.string();
        }));
    }

    void finishOneShot() {
        const std::string failed = writing.front().get();
        writing.pop_front();
        EXPECT_EQ(failed, "") << "not written";
    }

    void finishShots() {
        while (!writing.empty())
            finishOneShot();
    }

    bool active(std::string_view path) {
        const auto found = game->scene().findByPath(path);
        return found.size() == 1 && found[0]->activeInHierarchy();
    }

    bool interactable(std::string_view path) {
        SceneObject* object = player->find(path);
        const Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
        return button != nullptr && button->interactable() && object->activeInHierarchy();
    }

    std::string text(std::string_view path) {
        SceneObject* object = player->find(path);
        const TextLabel* label = object != nullptr ? object->getComponent<TextLabel>() : nullptr;
        return label != nullptr ? label->text() : std::string("(no label)");
    }

    // The money the player is told, stored and on the top bar alike.
    void expectMoney(std::int32_t expected) {
        EXPECT_EQ(store().getInt(keys::kDinero), expected);
        EXPECT_EQ(text("Dinero_T"), std::to_string(expected));
    }

    // Waits, undrawn, for the nursery behind the loading screen.
    void waitForTheNursery() {
        ASSERT_TRUE(player->waitUntil(
            [&] { return !game->scene().findByPath("TiendaSemillas").empty(); }, 10 * kSecond))
            << "the nursery never opened";
        player->frames(2);
    }

    // The title, with the privacy window a first start shows over it.
    void openTheGame() {
        player->frames(2);
        EXPECT_TRUE(active("Politicas"));
        EXPECT_TRUE(active("Jugar"));
    }

    void acceptPrivacy() {
        player->click("Politicas/Caja/Aceptar");
        EXPECT_TRUE(store().hasKey(keys::kAcceptPoliticas));
        EXPECT_FALSE(active("Politicas"));
    }

    void play() {
        player->click("Jugar");
        EXPECT_TRUE(active("PantallaDeCarga"));
    }

    void meetTheTutorial() {
        waitForTheNursery();
        EXPECT_TRUE(active("Tutorial"));
        EXPECT_TRUE(active("Pagina (0)"));
        expectMoney(money);
    }

    // One page on; the last ends the tutorial for good.
    void nextTutorialPage() {
        const std::string page = "Pagina (" + std::to_string(tutorialPage++) + ")";
        player->click(page + "/Siguiente");
        player->frames(1);
        EXPECT_FALSE(active(page));
        const bool last = tutorialPage == static_cast<int>(catalog->tutorial.size());
        if (!last)
            EXPECT_TRUE(active("Pagina (" + std::to_string(tutorialPage) + ")"));
        else
            EXPECT_TRUE(store().hasKey(keys::kTutorialG));
    }

    void tutorialDone() {
        player->frames(2);
        EXPECT_TRUE(game->scene().findByPath("Tutorial").empty());
        EXPECT_TRUE(active("TiendaSemillas"));
    }

    void buySeed() {
        player->click("Semilla (0)/Comprar");
        money -= catalog->seeds[0].price;
        expectMoney(money);
        EXPECT_EQ(store().getInt(keys::cantidadSemilla(0)), 1);
        EXPECT_EQ(text("Semilla (0)/Cant_T"), "x 1");
    }

    void plant() {
        player->click("Semilla (0)/Plantar");
        player->frames(2);
        EXPECT_EQ(store().getInt(keys::cantidadSemilla(0)), 0);
        EXPECT_TRUE(interactable("Desplantar"));
        EXPECT_GT(store().getFloat(keys::kExp), 0.0f);
        EXPECT_FALSE(interactable("Cosechar"));
    }

    void water() {
        ASSERT_TRUE(player->waitUntil([&] { return interactable("Regar"); }, 30 * kSecond))
            << "the plant never wanted water";
        const float before = store().getFloat(keys::kExp);
        player->click("Regar");
        player->frames(20);
        EXPECT_GT(store().getFloat(keys::kExp), before);
    }

    void ripen() {
        const int growth = catalog->plants[0].growthMinutes * 60 + catalog->plants[0].growthSeconds;
        ASSERT_TRUE(
            player->waitUntil([&] { return interactable("Cosechar"); }, (growth + 30) * kSecond))
            << "the plant never ripened";
        player->frames(2);
    }

    void harvest() {
        const float before = store().getFloat(keys::kExp);
        player->click("Cosechar");
        player->frames(30);
        EXPECT_EQ(store().getInt(keys::plantExib(0)), 1);
        EXPECT_EQ(store().getInt(keys::item(0)), catalog->plants[0].harvestCount);
        EXPECT_GT(store().getFloat(keys::kExp), before);
        EXPECT_FALSE(interactable("Cosechar"));
    }

    void goToTheShop() {
        player->click("Ir_A_Tienda");
        player->frames(30);
        EXPECT_TRUE(active("InterfazTienda"));
        EXPECT_FALSE(active("InterfazSiembra"));
    }

    void openTheStandPanel() {
        player->click("AbrirMenu");
        player->frames(30); // it slides in
        EXPECT_TRUE(active("InfoTiendaGui/Titulo"));
    }

    void setThePlantOut() {
        EXPECT_EQ(text("PlantMenu (0)/Cant_T"), "x1");
        player->click("PlantMenu (0)/SetButton");
        player->frames(20);
        EXPECT_EQ(store().getInt(keys::exibidorPlanta(0)), 0);
        EXPECT_EQ(store().getInt(keys::plantExib(0)), 0);
    }

    void closeThePanel() {
        player->click("CerrarMenu");
        player->frames(30);
    }

    // Waits, undrawn, for a customer who wants to buy to show the bubble.
    void waitForAnOffer() {
        ASSERT_TRUE(
            player->waitUntil([&] { return offeringBubble() != nullptr; }, 20 * 60 * kSecond))
            << "no customer offered in twenty minutes";
        player->frames(10);
    }

    void sell() {
        SceneObject* bubble = offeringBubble();
        ASSERT_NE(bubble, nullptr) << "the offer was withdrawn";
        const auto at = player->onScreen(bubble->transform().position());
        ASSERT_TRUE(at) << "the bubble is behind the camera";
        player->clickAt(*at);
        player->frames(10);
        money += catalog->display[0].salePrice;
        expectMoney(money);
        EXPECT_EQ(store().getInt(keys::plantVend(0)), 1);
        EXPECT_EQ(store().getInt(keys::exibidorPlanta(0)), -11);
    }

    SceneObject* offeringBubble() {
        for (SceneObject* o : game->scene().findByPath("DialogoDeCompra"))
            if (o->activeInHierarchy())
                return o->findChild("Burbuja");
        return nullptr;
    }

    // Customers came while the player was in the shop, seen there: no badge waits here.
    void backToTheGarden() {
        player->click("Ir_A_Siembra");
        player->frames(30);
        EXPECT_TRUE(active("InterfazSiembra"));
        EXPECT_FALSE(active("InterfazSiembra/Aviso"));
    }

    // A decoration costs more than a first sale brings in (the catalogue keeps decorating
    // for a later day of play), so the wallet is given what one for the pot and one for the
    // stand cost; the player only clicks.
    // A stand's decoration is days of sales away for a new player: the play saves it up at
    // once. The pot's bow is bought from the first sales.
    void saveUpForAStandDecoration() {
        money += standDecoration().price;
        store().setInt(keys::kDinero, money);
        player->frames(2);
        expectMoney(money);
    }

    // The cheapest decoration the shop offers for a stand.
    const Decoration& standDecoration() const {
        const Decoration* cheapest = nullptr;
        for (const Decoration& d : catalog->decorations)
            if (d.forStands && (cheapest == nullptr || d.price < cheapest->price))
                cheapest = &d;
        return *cheapest;
    }

    std::string standEntry(std::string_view part) const {
        return "Deco (" + std::to_string(standDecoration().id) + ")/" + std::string(part);
    }

    void openPotDecorations() {
        player->click("InterfazSiembra/AbrirDeco");
        player->frames(2);
        EXPECT_TRUE(active("MenuDeco"));
        EXPECT_TRUE(active("Lugares"));
    }

    void choosePotPlace() { player->click("SetEdition (2)"); }

    void buyPotDecoration() {
        player->click("Deco (0)/Buy");
        money -= catalog->decorations[0].price;
        expectMoney(money);
        EXPECT_EQ(store().getInt(keys::macetaNumeroDecoCompra(0, 0)), 1);
        EXPECT_FALSE(interactable("Deco (0)/Buy"));
    }

    void setPotDecoration() {
        player->click("Deco (0)/Set");
        player->frames(2);
        EXPECT_TRUE(active("VentanaColor"));
        EXPECT_FALSE(active("Paleta/Color (0)/Marca")); // white by rule, not picked
    }

    // The preview shows the colour picked, and the swatch picked is marked.
    void pickPotColour() {
        player->click("Paleta/Color (3)");
        player->frames(1);
        EXPECT_TRUE(active("Paleta/Color (3)/Marca"));
        EXPECT_FALSE(active("Paleta/Color (0)/Marca"));
    }

    void colourPotDecoration() {
        player->click("Aceptar");
        player->frames(2);
        EXPECT_EQ(store().getString(keys::macetaNumeroDeco(0, 2)),
                  writeDecoText(0, catalog->palette[3]));
        EXPECT_FALSE(active("VentanaColor"));
    }

    void closePotDecorations() {
        player->click("CerrarDeco");
        EXPECT_FALSE(active("MenuDeco"));
        expectPotShowsItsDecoration();
    }

    // The pot takes its decoration at its next refresh, about a second on.
    void expectPotShowsItsDecoration() {
        const std::string& picture = catalog->decorations[0].picture;
        EXPECT_TRUE(player->waitUntil([&] { return potDecoration() == picture; }, 3 * kSecond))
            << "pot 0 shows " << potDecoration();
        player->frames(1);
    }

    std::string potDecoration() {
        SceneObject* place = player->find("Maceta (0)/DecoImage2");
        const auto* sprite = place != nullptr ? place->getComponent<SpriteRenderer>() : nullptr;
        return sprite != nullptr && sprite->sprite() ? sprite->sprite()->name : "nothing";
    }

    void openStandDecorations() {
        goToTheShop();
        openTheStandPanel();
        player->click("SelecExibidor (0)");
        player->click("InfoTiendaGui/Decorar");
        player->frames(2);
        EXPECT_TRUE(active("MenuDeco"));
        EXPECT_FALSE(active("Lugares")); // places are the pots'
    }

    void buyStandDecoration() {
        player->click(standEntry("Buy"));
        money -= standDecoration().price;
        expectMoney(money);
        EXPECT_EQ(store().getInt(keys::exibidoresBuy(0)), 1);
    }

    void colourStandDecoration() {
        player->click(standEntry("Set"));
        player->frames(2);
        player->click("Paleta/Color (8)");
        player->click("Aceptar");
        player->frames(2);
        EXPECT_EQ(store().getString(keys::exibidorDeco(0)),
                  writeDecoText(standDecoration().id, catalog->palette[8]));
        EXPECT_EQ(text("TextFama"),
                  text::formatHashZeroDotHash(standDecoration().fame) + "%");
    }

    void closeStandDecorations() {
        player->click("CerrarDeco");
        player->frames(2);
        player->click("CerrarMenu");
        player->frames(30);
        EXPECT_FALSE(active("MenuDeco"));
    }

    void openSettings() {
        player->click("Ajustes");
        player->frames(2);
        EXPECT_TRUE(active("PanelAjustes"));
    }

    void typeGiftCode() {
        player->click("Regalo/Codigo");
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::snprintf(typed.text.text, sizeof typed.text.text, "%s",
                      catalog->giftCodes[0].code.c_str());
        view->handleEvent(typed, game->scene());
        player->frames(2);
    }

    void redeemGiftCode() {
        const GiftCode& code = catalog->giftCodes[0];
        player->click("Canjear");
        player->frames(2);
        money += code.money;
        expectMoney(money);
        EXPECT_EQ(store().getInt(keys::kHojas), code.leaves);
        EXPECT_EQ(store().getString(code.code), "Usado");
    }

    void turnHelpOn() {
        player->click("ModoAyuda");
        player->frames(2);
        EXPECT_TRUE(store().hasKey(keys::kHelp));
        EXPECT_TRUE(active("Ayuda (dinero)/Marca"));
    }

    void readHelp() {
        player->click("Ayuda (dinero)/Marca");
        player->frames(2);
        EXPECT_TRUE(active("VentanaHelp/Ventana"));
        EXPECT_NE(text("VentanaHelp/Ventana/Caja/Titulo"), "");
    }

    void closeHelp() {
        player->click("CerrarAyuda");
        player->frames(2);
        EXPECT_FALSE(store().hasKey(keys::kHelp));
        EXPECT_FALSE(active("Ayuda (dinero)/Marca"));
    }

    // Something growing to be told about on the way back.
    void plantBeforeLeaving() {
        player->click("Semilla (1)/Comprar");
        player->click("Semilla (1)/Plantar");
        player->frames(2);
        money -= catalog->seeds[1].price;
        expectMoney(money);
        EXPECT_EQ(store().getInt(keys::cantidadSemilla(1)), 0);
        EXPECT_TRUE(interactable("Desplantar"));
    }

    // Closed, and opened again two hours later: the title, then the nursery.
    void comeBackLater() {
        game->restart();
        game->virtualClock()->advance(2 * 3600);
        player->frames(2);
        EXPECT_FALSE(active("Politicas"));
        player->click("Jugar");
        waitForTheNursery();
        EXPECT_TRUE(active("Ausencia"));
        EXPECT_TRUE(active("Linea (0)"));
        EXPECT_FALSE(active("Tutorial"));
        expectMoney(money);
    }

    void closeWelcomeBack() {
        player->click("Vale");
        player->frames(2);
        EXPECT_FALSE(active("Ausencia"));
        EXPECT_TRUE(interactable("Cosechar"));
        expectPotShowsItsDecoration();
    }

    // The view's textures go before the renderer that holds them.
    void TearDown() override {
        player.reset();
        view.reset();
        HeadlessSdl::TearDown();
    }

    std::shared_ptr<const Catalog> catalog;
    std::unique_ptr<Game> game;
    std::unique_ptr<SceneView> view;
    std::unique_ptr<MousePlayer> player;
    std::deque<std::future<std::string>>
        writing; // pictures being written: empty or the failed file
    std::string size;
    fs::path shots;
    int tutorialPage = 0;
    std::int32_t money = 300; // what the player should have: a new game's money to start
};

TEST_P(NewPlayerPlayTest, ANewGameWithTheMouseAlone) {
    using Step = std::pair<std::string, std::function<void()>>;
    std::vector<Step> steps = {
        {"title", [&] { openTheGame(); }},
        {"privacy-accepted", [&] { acceptPrivacy(); }},
        {"loading", [&] { play(); }},
        {"tutorial", [&] { meetTheTutorial(); }},
    };
    for (std::size_t page = 1; page <= catalog->tutorial.size(); ++page)
        steps.emplace_back("tutorial-page-" + std::to_string(page), [&] { nextTutorialPage(); });
    const std::vector<Step> rest = {
        {"tutorial-done", [&] { tutorialDone(); }},
        {"seed-bought", [&] { buySeed(); }},
        {"planted", [&] { plant(); }},
        {"watered", [&] { water(); }},
        {"ripe", [&] { ripen(); }},
        {"harvested", [&] { harvest(); }},
        {"shop", [&] { goToTheShop(); }},
        {"stand-panel", [&] { openTheStandPanel(); }},
        {"plant-set-out", [&] { setThePlantOut(); }},
        {"panel-closed", [&] { closeThePanel(); }},
        {"customer-offers", [&] { waitForAnOffer(); }},
        {"sold", [&] { sell(); }},
        {"garden", [&] { backToTheGarden(); }},
        {"pot-decorations", [&] { openPotDecorations(); }},
        {"pot-place-chosen", [&] { choosePotPlace(); }},
        {"pot-decoration-bought", [&] { buyPotDecoration(); }},
        {"pot-colours", [&] { setPotDecoration(); }},
        {"pot-colour-picked", [&] { pickPotColour(); }},
        {"pot-coloured", [&] { colourPotDecoration(); }},
        {"pot-decorated", [&] { closePotDecorations(); }},
        {"saved-up", [&] { saveUpForAStandDecoration(); }},
        {"stand-decorations", [&] { openStandDecorations(); }},
        {"stand-decoration-bought", [&] { buyStandDecoration(); }},
        {"stand-coloured", [&] { colourStandDecoration(); }},
        {"stand-decorated", [&] { closeStandDecorations(); }},
        {"back-in-the-garden", [&] { backToTheGarden(); }},
        {"settings", [&] { openSettings(); }},
        {"gift-code-typed", [&] { typeGiftCode(); }},
        {"gift-code-redeemed", [&] { redeemGiftCode(); }},
        {"help-on", [&] { turnHelpOn(); }},
        {"help-window", [&] { readHelp(); }},
        {"help-off", [&] { closeHelp(); }},
        {"planted-before-leaving", [&] { plantBeforeLeaving(); }},
        {"welcome-back", [&] { comeBackLater(); }},
        {"welcome-back-closed", [&] { closeWelcomeBack(); }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());

    std::cout << "screenshots in " << shots.string() << "\n";
    int number = 0;
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        shot(++number, name);
        if (HasFatalFailure())
            break;
    }
    finishShots();
}

INSTANTIATE_TEST_SUITE_P(Screens, NewPlayerPlayTest,
                         ::testing::Values(Size{1280, 720}, Size{2400, 1080}), sizeCaseName);

} // namespace
} // namespace greenrow
