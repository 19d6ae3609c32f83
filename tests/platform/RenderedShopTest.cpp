// The shop floor and decorations as the platform draws them, at the reference size and at a
// wide phone's: a stand shows its colour where its planter is, the plant set out on it
// where the scene puts it, and a customer who walked in where the customer stands; a pot
// shows its colour and its decoration where they belong. What each one adds to
// the picture is checked against the same scene drawn without it.
#include "HeadlessSdl.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "content/ShippedCatalog.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/Palette.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/WorldRenderer.hpp"

#include <algorithm>
#include <sstream>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

class RenderedShopTest : public HeadlessSdl, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        HeadlessSdl::SetUp();
        open(GetParam().width, GetParam().height);
        catalog_ = loadShippedCatalog();
        ASSERT_NE(catalog_, nullptr);
    }

    Game::Options options() const {
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.content.catalog = catalog_;
        return o;
    }

    std::vector<Uint8> draw(SceneView& view, Scene& scene) {
        view.draw(scene);
        const Size s = GetParam();
        std::vector<Uint8> p(static_cast<std::size_t>(s.width) * s.height * 4);
        SDL_RenderReadPixels(platform->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, p.data(),
                             s.width * 4);
        return p;
    }

    std::vector<Uint8> drawWithout(SceneView& view, Scene& scene, SceneObject& object) {
        object.setActive(false);
        auto p = draw(view, scene);
        object.setActive(true);
        return p;
    }

    // Sample points of the middle half of `sprite`'s box on the screen.
    template <class F>
    void forEachSample(const CameraView& camera, const SpriteRenderer& sprite, F f) const {
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (const glm::vec3& corner : WorldRenderer::drawnCorners(sprite)) {
            const auto p = camera.project(corner);
            ASSERT_TRUE(p);
            low = glm::min(low, glm::vec2(*p));
            high = glm::max(high, glm::vec2(*p));
        }
        const glm::vec2 quarter = (high - low) * 0.25f;
        const Size s = GetParam();
        const int x0 = std::max(0, static_cast<int>(low.x + quarter.x));
        const int y0 = std::max(0, static_cast<int>(low.y + quarter.y));
        const int x1 = std::min(s.width, static_cast<int>(high.x - quarter.x));
        const int y1 = std::min(s.height, static_cast<int>(high.y - quarter.y));
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                f(static_cast<std::size_t>(y * s.width + x) * 4);
    }

    double differingShare(const CameraView& camera, const SpriteRenderer& sprite,
                          const std::vector<Uint8>& a, const std::vector<Uint8>& b) const {
        int n = 0;
        int differ = 0;
        forEachSample(camera, sprite, [&](std::size_t i) {
            ++n;
            const int d = std::max({std::abs(a[i] - b[i]), std::abs(a[i + 1] - b[i + 1]),
                                    std::abs(a[i + 2] - b[i + 2])});
            differ += d > 24 ? 1 : 0;
        });
        return n == 0 ? 0.0 : static_cast<double>(differ) / n;
    }

    // The share of samples whose colour is close to `c` once shaded by the art (the art is
    // pale, so a tinted part keeps the tint's hue: compare the channel ratios).
    double tintedShare(const CameraView& camera, const SpriteRenderer& sprite,
                       const std::vector<Uint8>& p, Colour c) const {
        int n = 0;
        int near = 0;
        forEachSample(camera, sprite, [&](std::size_t i) {
            ++n;
            const float sum = static_cast<float>(p[i] + p[i + 1] + p[i + 2]) + 1.0f;
            const float tintSum = c.r + c.g + c.b;
            const float dr = p[i] / sum - c.r / tintSum;
            const float dg = p[i + 1] / sum - c.g / tintSum;
            near += std::abs(dr) + std::abs(dg) < 0.08f ? 1 : 0;
        });
        return n == 0 ? 0.0 : static_cast<double>(near) / n;
    }

    std::shared_ptr<const Catalog> catalog_;
};

TEST_P(RenderedShopTest, StandColourPlantAndCustomerAreDrawnWhereTheSceneSaysTheyAre) {
    Game game(options());
    game.log().setEcho(false);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(game, out, err);
    // A blue stand with a cress on it, and the first customer a few seconds after arriving.
    // A returning player: the first-start tutorial is done.
    std::istringstream script("set tutorialG int 9999999\n"
                              "set ExibidorColor0 text \"0.3#0.5#0.95#1\"\n"
                              "set PlantExib0 int 1\n"
                              "frames 2\n"
                              "press Ir_A_Tienda\n"
                              "press AbrirMenu\n"
                              "frames 1\n"
                              "press \"PlantMenu (0)/SetButton\"\n"
                              "press CerrarMenu\n"
                              "wait 62\n"
                              "expect exists \"Comprador (1)\" true\n");
    ASSERT_EQ(runner.run(script), 0) << err.str();
    Scene& scene = game.scene();
    SceneView view(platform->renderer(), fs::path(GREENROW_DATA_DIR) / "art", &log);
    const auto camera = CameraView::of(scene, {GetParam().width, GetParam().height});
    ASSERT_TRUE(camera);
    const auto shot = draw(view, scene);

    // The stand's colour, where no customer happens to stand in front of it.
    const auto planters = scene.findByPath("Exibidor (0)/Maceta");
    const auto customers = scene.findByPath("Comprador (1)");
    ASSERT_EQ(planters.size(), 1u);
    ASSERT_EQ(customers.size(), 1u);
    const SpriteRenderer& planter = *planters[0]->getComponent<SpriteRenderer>();
    EXPECT_GT(tintedShare(*camera, planter, drawWithout(view, scene, *customers[0]),
                          {0.3f, 0.5f, 0.95f, 1}),
              0.5);

    const auto plants = scene.findByPath("Exibidor (0)/position/Berro/Imagen");
    ASSERT_EQ(plants.size(), 1u);
    const SpriteRenderer& plant = *plants[0]->getComponent<SpriteRenderer>();
    EXPECT_GT(differingShare(*camera, plant, shot, drawWithout(view, scene, *plants[0]->parent())),
              0.3);

    const auto figures = scene.findByPath("Comprador (1)/Figura");
    ASSERT_EQ(figures.size(), 1u);
    const SpriteRenderer& figure = *figures[0]->getComponent<SpriteRenderer>();
    EXPECT_GT(differingShare(*camera, figure, shot, drawWithout(view, scene, *figures[0])), 0.5);
}

TEST_P(RenderedShopTest, APotsColourAndDecorationAreDrawnWhereTheyBelong) {
    Game game(options());
    game.log().setEcho(false);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(game, out, err);
    std::istringstream script("set tutorialG int 9999999\n"
                              "set MacetaNumero0color text \"0.3#0.5#0.95#1\"\n"
                              "set MacetaNumero0Deco2 text \"2#1#0.5#0#1\"\n"
                              "wait 1.5\n");
    ASSERT_EQ(runner.run(script), 0) << err.str();
    Scene& scene = game.scene();
    SceneView view(platform->renderer(), fs::path(GREENROW_DATA_DIR) / "art", &log);
    const auto camera = CameraView::of(scene, {GetParam().width, GetParam().height});
    ASSERT_TRUE(camera);
    const auto shot = draw(view, scene);

    const auto pots = scene.findByPath("Maceta (0)");
    ASSERT_EQ(pots.size(), 1u);
    const SpriteRenderer& pot = *pots[0]->getComponent<SpriteRenderer>();
    EXPECT_GT(tintedShare(*camera, pot, shot, {0.3f, 0.5f, 0.95f, 1}), 0.4);

    const auto decos = scene.findByPath("Maceta (0)/DecoImage2");
    ASSERT_EQ(decos.size(), 1u);
    const SpriteRenderer& deco = *decos[0]->getComponent<SpriteRenderer>();
    EXPECT_GT(differingShare(*camera, deco, shot, drawWithout(view, scene, *decos[0])), 0.3);
    EXPECT_GT(tintedShare(*camera, deco, shot, {1, 0.5f, 0, 1}), 0.2);
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderedShopTest,
                         ::testing::Values(Size{1280, 720}, Size{2400, 1080}), sizeCaseName);

} // namespace
} // namespace greenrow
