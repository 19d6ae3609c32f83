// The road of one plant played by the built game with rendering on (--headless --render):
// its screenshots are not blank, and show the pot, the growing plant, the money label and
// the level-up banner (hidden on a fresh start, shown after a level-up, gone once its time
// is over) where the scene puts them. Where things are comes from the same script played
// in-process (the camera's projection and the interface layout); what each one adds to the
// picture is checked against the same scene drawn in-process without it.
#include "HeadlessSdl.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "content/ShippedCatalog.hpp"
#include "engine/Animator.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/TextLabel.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/Palette.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "platform/sdl/WorldRenderer.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Uint8> rgba;
    Rgba at(int x, int y) const {
        const Uint8* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

std::optional<Picture> loadPng(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr)
        return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr)
        return std::nullopt;
    Picture p{s->w, s->h, std::vector<Uint8>(static_cast<std::size_t>(s->w) * s->h * 4)};
    for (int y = 0; y < s->h; ++y)
        std::memcpy(p.rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return p;
}

// Sample points of `rect` on the screen, every other pixel each way.
template <class F> void forEachSample(const ScreenRect& rect, F f) {
    const int x0 = std::max(0, static_cast<int>(rect.x));
    const int y0 = std::max(0, static_cast<int>(rect.y));
    const int x1 = std::min(kWidth, static_cast<int>(rect.right()));
    const int y1 = std::min(kHeight, static_cast<int>(rect.bottom()));
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            f(x, y);
}

// The share of `rect` where the two pictures differ visibly.
double differingShare(const Picture& a, const Picture& b, const ScreenRect& rect) {
    int n = 0;
    int differ = 0;
    forEachSample(rect, [&](int x, int y) {
        const Rgba p = a.at(x, y);
        const Rgba q = b.at(x, y);
        ++n;
        if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24)
            ++differ;
    });
    return n == 0 ? 0.0 : static_cast<double>(differ) / n;
}

int pixelsNear(const Picture& p, const ScreenRect& rect, SDL_Color c) {
    int n = 0;
    forEachSample(rect, [&](int x, int y) {
        const Rgba q = p.at(x, y);
        if (std::abs(q.r - c.r) + std::abs(q.g - c.g) + std::abs(q.b - c.b) < 60)
            ++n;
    });
    return n;
}

// Colours in use, 4 bits a channel: a blank or flat frame has a handful.
std::size_t colourVariety(const Picture& p) {
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const Rgba q = p.at(x, y);
            colours.insert((q.r >> 4) << 8 | (q.g >> 4) << 4 | (q.b >> 4));
        }
    return colours.size();
}

ScreenRect inner(const ScreenRect& r, float keep) {
    return {r.x + r.w * (1 - keep) / 2, r.y + r.h * (1 - keep) / 2, r.w * keep, r.h * keep};
}

// The screen box of a sprite as drawn.
std::optional<ScreenRect> projected(const CameraView& view, const SpriteRenderer& sprite) {
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const glm::vec3& corner : WorldRenderer::drawnCorners(sprite)) {
        const auto p = view.project(corner);
        if (!p)
            return std::nullopt;
        low = glm::min(low, glm::vec2(*p));
        high = glm::max(high, glm::vec2(*p));
    }
    return ScreenRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The shown plant picture in a pot: the active object there with an animator and a sprite.
SpriteRenderer* plantIn(const SceneObject& object) {
    for (SceneObject* child : object.children()) {
        if (!child->activeInHierarchy())
            continue;
        auto* sprite = child->getComponent<SpriteRenderer>();
        if (sprite != nullptr && child->getComponent<Animator>() != nullptr)
            return sprite;
        if (SpriteRenderer* found = plantIn(*child))
            return found;
    }
    return nullptr;
}

class RenderedGardenTest : public HeadlessSdl {
protected:
    void SetUp() override {
        const char* bin = std::getenv("GREENROW_BIN");
        if (bin == nullptr || !fs::exists(bin))
            GTEST_SKIP() << "GREENROW_BIN is not set to the built game";
        bin_ = bin;
        HeadlessSdl::SetUp();
        dir_ = fs::temp_directory_path() / ("greenrow-rendered-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        catalog_ = loadShippedCatalog();
        ASSERT_NE(catalog_, nullptr);
    }
    void TearDown() override {
        if (!dir_.empty())
            fs::remove_all(dir_);
        HeadlessSdl::TearDown();
    }

    // The options the command line gives the binary.
    Game::Options options() const {
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.content.catalog = catalog_;
        return o;
    }

    // Runs the built game on `script` with rendering; returns its exit status.
    int runBinary(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        // Rasterised art is kept in the test's folder, never in the user's cache.
        const std::string command = "cd '" + dir_.string() + "' && GREENROW_CACHE='" +
                                    (dir_ / "cache").string() + "' '" + bin_ +
                                    "' --headless --render --script - --now \"2021-03-07 "
                                    "09:00:00\" --seed 1 < script.txt > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        std::ifstream err(dir_ / "err.txt");
        std::stringstream text;
        text << err.rdbuf();
        err_ = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // What the platform draws of the scene now, read back.
    Picture draw(SceneView& view, Scene& scene) {
        view.draw(scene);
        Picture p{kWidth, kHeight,
                  std::vector<Uint8>(static_cast<std::size_t>(kWidth) * kHeight * 4)};
        SDL_RenderReadPixels(platform->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(),
                             kWidth * 4);
        return p;
    }

    // The scene drawn with `object` switched off for the picture.
    Picture drawWithout(SceneView& view, Scene& scene, SceneObject& object) {
        object.setActive(false);
        Picture p = draw(view, scene);
        object.setActive(true);
        return p;
    }

    std::string bin_;
    fs::path dir_;
    std::string err_;
    std::shared_ptr<const Catalog> catalog_;
};

TEST_F(RenderedGardenTest, RoadOfAPlantIsDrawnWhereTheSceneSaysThingsAre) {
    struct Step {
        const char* script;
        const char* shot;
    };
    const Step road[] = {
        // A returning player: the first-start tutorial is done.
        {"set tutorialG int 9999999\nframes 2\n", "fresh"},
        {"press \"Semilla (0)/Comprar\"\nframes 1\npress \"Semilla (0)/Plantar\"\nwait 10\n",
         "growing"},
        {"set Exp float 30\nframes 40\nexpect key Nivel = 2\n", "levelup"},
        {"wait 9\n", "after"},
    };
    std::string whole;
    for (const Step& step : road)
        whole += std::string(step.script) + "screenshot " + step.shot + ".png\n";
    ASSERT_EQ(runBinary(whole), 0) << err_;

    // The same road played in-process, for where things are and for reference pictures.
    Game twin(options());
    twin.log().setEcho(false);
    SceneView view(platform->renderer(), fs::path(GREENROW_DATA_DIR) / "art", &log);
    Scene& scene = twin.scene();
    const auto pots = scene.findByPath("Maceta (0)");
    const auto money = scene.findByPath("Dinero_T");
    const auto banners = scene.findByPath("LevelUp");
    ASSERT_EQ(pots.size(), 1u);
    ASSERT_EQ(money.size(), 1u);
    ASSERT_EQ(banners.size(), 1u);
    SceneObject& pot = *pots[0];
    SceneObject& banner = *banners[0];
    const TextLabel& moneyLabel = *money[0]->getComponent<TextLabel>();
    const UiLayout layout(kWidth, kHeight);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(twin, out, err);

    std::optional<ScreenRect> bannerRect;
    std::optional<Picture> freshShot;
    for (const Step& step : road) {
        SCOPED_TRACE(step.shot);
        std::istringstream script(step.script);
        ASSERT_EQ(runner.run(script), 0) << err.str();
        const auto shot = loadPng(dir_ / (std::string(step.shot) + ".png"));
        ASSERT_TRUE(shot) << IMG_GetError();
        ASSERT_EQ(shot->width, kWidth);
        ASSERT_EQ(shot->height, kHeight);
        EXPECT_GT(colourVariety(*shot), 150u);

        const auto camera = CameraView::of(scene, {kWidth, kHeight});
        ASSERT_TRUE(camera);
        const auto potRect = projected(*camera, *pot.getComponent<SpriteRenderer>());
        ASSERT_TRUE(potRect);
        const UiFrame frame = layout.layout(scene);
        const UiNode* moneyNode = frame.find(&moneyLabel.object());
        ASSERT_NE(moneyNode, nullptr);

        // The pot fills the middle of its box.
        EXPECT_GT(differingShare(*shot, drawWithout(view, scene, pot), inner(*potRect, 0.5f)), 0.8);
        // The money reads in the label's own colour, inside the label's box.
        const SDL_Color ink = palette::fromColour(moneyLabel.colour);
        EXPECT_GT(pixelsNear(*shot, moneyNode->rect, ink), 20);
        EXPECT_LT(pixelsNear(drawWithout(view, scene, moneyLabel.object()), moneyNode->rect, ink),
                  3);

        SpriteRenderer* plant = plantIn(pot);
        EXPECT_EQ(plant != nullptr, std::string(step.shot) != "fresh");
        if (plant != nullptr) {
            const auto plantRect = projected(*camera, *plant);
            ASSERT_TRUE(plantRect);
            // A young plant fills little of its picture: look where it stands, above the rim.
            const ScreenRect stem{plantRect->x + plantRect->w * 0.25f,
                                  plantRect->y + plantRect->h * 0.5f, plantRect->w * 0.5f,
                                  plantRect->h * 0.5f};
            EXPECT_GT(differingShare(*shot, drawWithout(view, scene, plant->object()), stem), 0.1);
        }

        const UiNode* bannerNode = frame.find(&banner);
        EXPECT_EQ(bannerNode != nullptr, std::string(step.shot) == "levelup");
        if (bannerNode != nullptr) {
            bannerRect = bannerNode->rect;
            EXPECT_GT(differingShare(*shot, drawWithout(view, scene, banner), bannerNode->rect),
                      0.6);
        }
        if (std::string(step.shot) == "fresh")
            freshShot = *shot;
        if (std::string(step.shot) == "after") {
            // Once its time is over the banner's place shows what the scene has there without it.
            ASSERT_TRUE(bannerRect);
            EXPECT_LT(differingShare(*shot, drawWithout(view, scene, banner), *bannerRect), 0.01);
        }
    }
    // On a fresh start the banner's place held nothing of it either.
    ASSERT_TRUE(freshShot && bannerRect);
    Game fresh(options());
    fresh.log().setEcho(false);
    fresh.store().setInt("tutorialG", 9999999);
    fresh.frame(1.0 / 60);
    fresh.frame(1.0 / 60);
    SceneObject& freshBanner = *fresh.scene().findByPath("LevelUp").at(0);
    EXPECT_LT(
        differingShare(*freshShot, drawWithout(view, fresh.scene(), freshBanner), *bannerRect),
        0.01);
}

} // namespace
} // namespace greenrow
