#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/core/WorkAhead.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTextures.h"
#include "scenes/ui/Pictures.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using scenes::ui::Picture;

const engine::Texture& TextureOf(const engine::Sprite& sprite) {
    const engine::UiTextures::Entry* entry =
        engine::UiSystem::Get().Textures().Find(sprite.textureName);
    EXPECT_NE(entry, nullptr) << sprite.textureName;
    EXPECT_NE(entry->texture, nullptr) << sprite.textureName;
    return *entry->texture;
}

// Alpha at a point of the picture, each coordinate 0..1 across it.
float AlphaAt(const engine::Texture& t, float x, float y) {
    return t.GetPixel(static_cast<int>(x * (t.Width() - 1)), static_cast<int>(y * (t.Height() - 1)))
        .a;
}

using PicturesTest = EngineTest;

// A picture, not a square: clear corners, a solid middle, and more than a couple of colours.
TEST_F(PicturesTest, EachPictureIsAShapeOfSeveralColoursInItsOwnTexture) {
    const struct {
        Picture picture;
        const char* name;
        int minColours;
        float solidY;  // a height, 0..1 up the middle, where the picture is solid
    } cases[] = {
        {Picture::Coin, "coin", 8, 0.5f},   {Picture::Gift, "gift", 6, 0.5f},
        {Picture::PigFace, "pig", 8, 0.5f}, {Picture::Padlock, "padlock", 4, 0.25f},
        {Picture::Dial, "dial", 2, 0.5f},
    };
    std::set<std::string> textures;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Sprite& sprite = scenes::ui::PictureSprite(c.picture);
        EXPECT_EQ(&sprite, &scenes::ui::PictureSprite(c.picture)) << "made once";
        EXPECT_TRUE(textures.insert(sprite.textureName).second) << "a texture of its own";
        const engine::Texture& t = TextureOf(sprite);
        EXPECT_EQ(sprite.rect.width, static_cast<float>(t.Width()));
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
            EXPECT_EQ(AlphaAt(t, x, y), 0.0f) << "corner " << x << "," << y;
        EXPECT_GT(AlphaAt(t, 0.5f, c.solidY), 0.99f) << "solid in the middle";
        std::set<std::uint32_t> colours;
        const auto& px = t.Pixels();
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            if (px[i + 3] < 255) continue;  // edges blend; count the solid inside only
            colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        }
        EXPECT_GE(static_cast<int>(colours.size()), c.minColours);
    }
}

TEST_F(PicturesTest, TheCoinIsRoundWithADarkRimAroundAGoldFace) {
    const engine::Texture& t = TextureOf(scenes::ui::PictureSprite(Picture::Coin));
    // Round: where a square's edges would be, the disc reaches; towards the corners it does not.
    EXPECT_GT(AlphaAt(t, 0.5f, 0.05f), 0.9f);
    EXPECT_GT(AlphaAt(t, 0.05f, 0.5f), 0.9f);
    EXPECT_EQ(AlphaAt(t, 0.12f, 0.12f), 0.0f);
    const engine::Color rim = t.GetPixel(t.Width() / 2, 6);
    const engine::Color face = t.GetPixel(t.Width() / 2, t.Height() / 4);
    EXPECT_LT(rim.r + rim.g + rim.b, 0.6f * (face.r + face.g + face.b)) << "the rim is darker";
    EXPECT_GT(face.r, face.b + 0.4f) << "gold, not grey";
}

// The pictures painted ahead (as the game's start does while its window opens) are the very
// ones a screen would paint when it first shows them.
TEST(PicturesAheadTest, PicturesPaintedAheadAreTheOnesPaintedOnUse) {
    const Picture pictures[] = {Picture::Coin, Picture::PigFace, Picture::ButtonFace};
    std::vector<std::vector<std::uint8_t>> onUse;
    {
        engine::Engine engine;
        AddServices(engine, {});
        for (Picture p : pictures)
            onUse.push_back(TextureOf(scenes::ui::PictureSprite(p)).Pixels());
    }
    const engine::WorkAhead ahead = scenes::ui::PaintPicturesAhead();
    engine::Engine engine;
    AddServices(engine, {});
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        EXPECT_EQ(TextureOf(scenes::ui::PictureSprite(pictures[i])).Pixels(), onUse[i]) << i;
}

}  // namespace
}  // namespace vantry::test
