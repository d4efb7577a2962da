#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/UiTextures.h"

using namespace engine;

namespace {

// A texture made on use is made by the first look-up, once, and a name given again replaces
// it, made or not.
TEST(UiTexturesTest, ATextureMadeOnUseIsMadeByItsFirstLookUpOnce) {
    UiTextures textures;
    int made = 0;
    auto maker = [&made](Color colour) {
        return [&made, colour] {
            ++made;
            return Texture::Solid(4, 2, colour);
        };
    };
    textures.AddMadeOnUse("icon", maker(Color::Red()));
    EXPECT_TRUE(textures.Contains("icon"));
    EXPECT_EQ(made, 0) << "nothing made before it is looked up";
    const UiTextures::Entry* entry = textures.Find("icon");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->texture, nullptr);
    EXPECT_EQ(entry->Width(), 4);
    EXPECT_EQ(entry->texture->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(textures.Find("icon"), entry);
    EXPECT_EQ(made, 1);

    // Replaced before it was made: the first maker never runs.
    textures.AddMadeOnUse("badge", maker(Color::Green()));
    textures.Add("badge", Texture::Solid(1, 1, Color::Blue()));
    EXPECT_EQ(textures.Find("badge")->texture->GetPixel(0, 0), Color::Blue());
    textures.AddMadeOnUse("badge", maker(Color::Black()));
    EXPECT_EQ(textures.Find("badge")->texture->GetPixel(0, 0), Color::Black());
    EXPECT_EQ(made, 2);

    textures.AddMadeOnUse("gone", maker(Color::White()));
    textures.Remove("gone");
    EXPECT_FALSE(textures.Contains("gone"));
    EXPECT_EQ(textures.Find("gone"), nullptr);
    EXPECT_EQ(made, 2);

    // A maker that makes nothing leaves the name standing for nothing (logged).
    textures.AddMadeOnUse("empty", [] { return std::shared_ptr<Texture>(); });
    EXPECT_EQ(textures.Find("empty"), nullptr);
    EXPECT_FALSE(textures.Contains("empty"));
}

}  // namespace
