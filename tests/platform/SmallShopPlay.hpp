// SmallShopPlay: a fixture for games played through the window's input path: a returning
// player (the first-start tutorial done) in a shop whose customers always want to buy, shown
// by a scene view at the reference size.
#pragma once

#include "HeadlessSdl.hpp"
#include "MousePlayer.hpp"
#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "engine/SaveStore.hpp"
#include "platform/sdl/SceneView.hpp"
#include "state/Keys.hpp"

#include <filesystem>
#include <memory>
#include <variant>

namespace greenrow {

class SmallShopPlay : public HeadlessSdl {
protected:
    void SetUp() override {
        HeadlessSdl::SetUp();
        namespace fs = std::filesystem;
        CatalogLoad loaded = loadCatalog(fs::path(GREENROW_DATA_DIR).parent_path() /
                                         "tests/scenarios/fixtures/small_shop/catalog.json");
        ASSERT_TRUE(std::holds_alternative<Catalog>(loaded));
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.content.catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
        game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        game->store().setInt(keys::kTutorialG, 9999999);
        view = std::make_unique<SceneView>(platform->renderer(),
                                           fs::path(GREENROW_DATA_DIR) / "art", &log);
        player = std::make_unique<MousePlayer>(*game, *view, glm::vec2(1280, 720));
    }

    // The view's textures go before the renderer that holds them.
    void TearDown() override {
        player.reset();
        view.reset();
        HeadlessSdl::TearDown();
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<SceneView> view;
    std::unique_ptr<MousePlayer> player;
};

} // namespace greenrow
