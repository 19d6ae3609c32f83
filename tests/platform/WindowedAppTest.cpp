// The windowed game's lifecycle on a real (offscreen) window: going to the background, as
// the platform reports it through its event loop, runs the garden's closing saves and
// flushes them to the save file before the phone may end the game; coming back plays on.
#include "app/WindowedApp.hpp"

#include "HeadlessSdl.hpp"
#include "content/Catalog.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "garden/DateMacetas.hpp"
#include "state/Keys.hpp"

#include <sqlite3.h>
#include <variant>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// The text stored under `key` in the save file, read by a connection of its own: what a
// game started afresh would find.
std::string storedOnDisk(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "<absent>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &row, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(row) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        }
        sqlite3_finalize(row);
    } else {
        value = "<no save>";
    }
    sqlite3_close(db);
    return value;
}

class WindowedAppTest : public HeadlessSdl {
protected:
    void SetUp() override {
        HeadlessSdl::SetUp();
        dir = fs::temp_directory_path() / ("greenrow-suspend-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        CatalogLoad loaded = loadCatalog(fs::path(GREENROW_DATA_DIR) / "catalog.json");
        ASSERT_TRUE(std::holds_alternative<Catalog>(loaded));
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.savePath = dir / "save.db";
        o.content.catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
        game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        game->store().setInt(keys::kTutorialG, 9999999);
    }
    void TearDown() override {
        game.reset();
        fs::remove_all(dir);
        HeadlessSdl::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame(1.0 / 60);
    }
    void press(const std::string& path) {
        const auto found = game->scene().findByPath(path);
        ASSERT_EQ(found.size(), 1u) << path;
        found.front()->getComponent<Button>()->press();
    }
    void pushAndPoll(std::initializer_list<Uint32> types) {
        for (Uint32 type : types) {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        }
        platform->pollEvents({});
    }

    fs::path dir;
    std::unique_ptr<Game> game;
};

TEST_F(WindowedAppTest, GoingToTheBackgroundSavesThePotsAsTheyAreToTheFile) {
    connectLifecycle(*platform, *game);
    const std::string key = keys::macetaNumero(0);
    frames(3);
    press("Semilla (0)/Comprar");
    press("Semilla (0)/Plantar");
    // Watered at once, then left: the water falls every frame, between periodic saves.
    frames(1);
    press("Regar");
    frames(100);
    const std::string before = storedOnDisk(dir / "save.db", key);
    const auto saved = Maceta::fromText(before);
    ASSERT_TRUE(saved && !saved->Vacio) << before;

    pushAndPoll({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
    EXPECT_TRUE(platform->suspended());
    // On disk now, before anything else runs: the pot as the player left it.
    const std::string after = storedOnDisk(dir / "save.db", key);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, game->store().getString(key));
    EXPECT_FALSE(game->store().hasPendingChanges());
    const auto left = Maceta::fromText(after);
    ASSERT_TRUE(left) << after;
    EXPECT_LT(left->Agua, saved->Agua);

    // Back in front, the game plays on and keeps saving.
    pushAndPoll({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
    EXPECT_FALSE(platform->suspended());
    frames(1);
    EXPECT_FALSE(game->scene().findByPath("Regar").empty());
}

} // namespace
} // namespace greenrow
