// Effect templates: every effect's particle picture ships with the game, the sparks carry a
// renderer for the game's emission tint, and the sale's coins fall back within their life.
#include "content/GardenTemplates.hpp"

#include "content/SpriteBank.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/TestServices.hpp"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace greenrow {
namespace {

TEST(GardenTemplates, EveryEffectDrawsShippedArtAndEnds) {
    TestServices fakes;
    SpriteBank sprites;
    const std::filesystem::path art = std::filesystem::path(GREENROW_DATA_DIR) / "art";
    for (EffectKind kind : {EffectKind::Harvest, EffectKind::Water, EffectKind::Colour,
                            EffectKind::Sparkle, EffectKind::Placement, EffectKind::Money}) {
        const auto effect = makeEffectTemplate(kind, sprites, fakes.services());
        const auto* e = effect->own<ParticleEffect>();
        ASSERT_NE(e, nullptr) << static_cast<int>(kind);
        ASSERT_TRUE(e->sprite);
        EXPECT_TRUE(std::filesystem::exists(art / (e->sprite->name + ".svg"))) << e->sprite->name;
        EXPECT_NE(effect->own<SpriteRenderer>(), nullptr) << "the emission tint has a home";
        EXPECT_GT(e->count, 0);
        EXPECT_GT(e->lifetime, 0.0f);
        if (kind != EffectKind::Sparkle) {
            EXPECT_TRUE(!e->loop && e->destroyObjectWhenDone) << effect->name();
        }
    }
}

TEST(GardenTemplates, SaleCoinsRiseThenFallBackBeforeTheyFade) {
    TestServices fakes;
    SpriteBank sprites;
    const auto money = makeEffectTemplate(EffectKind::Money, sprites, fakes.services());
    const auto& e = *money->own<ParticleEffect>();
    EXPECT_EQ(e.sprite->name, "coin");
    // Coins leave at 0.6 to 1 x speed, between straight up and about 39 degrees from level:
    // the fastest tops out in the first half of its life, the flattest and slowest is back
    // at its start height before it dies.
    EXPECT_LT(e.speed / e.gravity, e.lifetime * 0.5f);
    const float slowest = e.speed * 0.6f * 0.8f / std::sqrt(1.0f + 0.8f * 0.8f);
    EXPECT_LT(2.0f * slowest / e.gravity, e.lifetime);
}

} // namespace
} // namespace greenrow
