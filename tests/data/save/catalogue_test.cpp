/*
 * Tests the readers that turn catalogue JSON into upgrade and customization assets. Good input is
 * checked field by field, including the values used for omitted fields. Bad input goes through
 * tables of cases, each pairing a file with a part of the error it must give, and must leave no
 * asset behind. The last test loads the shipped catalogues through the boot code, looks up their
 * texts in each language and loads them again to see that the assets are shared.
 */
#include <climits>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "game/levels/LevelData.h"
#include "menu/UpgradeCatalogue.h"
#include "menu/UpgradeData.h"
#include "menu/customization/CustomizationCatalogue.h"
#include "scenes/boot/GameBoot.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationCatalogue;
using Quillmarsh::Menu::Customization::CustomizationCatalogueResult;
using Quillmarsh::Menu::Customization::CustomizationData;

// The five upgrades the hero needs, with `extra` spliced into the first one's object.
std::string Upgrades(const std::string& extra = "", const std::string& more = "") {
    // Doubled braces are literal ones for fmt; the two single pairs take the arguments. Both
    // arguments must begin with a comma, since they continue an object and a list. Text in `extra`
    // may repeat a key given earlier in the object, and the rejection cases rely on the later
    // value winning: a second "maxUpgradeLevel" of 0 replaces the 5.
    return fmt::format(R"({{"upgrades": [
      {{"name": "lifeUpgradeName", "description": "lifeUpgradeDescription",
        "sprite": {{"texture": "ui/upgrades", "rect": [128, 0, 64, 32]}},
        "maxUpgradeLevel": 5, "startPrice": 100{}}},
      {{"name": "timeUpgrName", "description": "d", "sprite": {{"texture": "t"}},
        "maxUpgradeLevel": 5, "startPrice": 120}},
      {{"name": "steelSnoutUpgrName", "description": "d", "sprite": {{"texture": "t"}},
        "maxUpgradeLevel": 5, "startPrice": 150}},
      {{"name": "greenBottleUpgrName", "description": "d", "sprite": {{"texture": "t"}},
        "maxUpgradeLevel": 4, "startPrice": 150}},
      {{"name": "yellowBottleUpgrName", "description": "d", "sprite": {{"texture": "t"}},
        "maxUpgradeLevel": 3, "startPrice": 250}}{}]}})",
                       extra, more);
}

class CatalogueTest : public EngineTest {};

TEST_F(CatalogueTest, AnUpgradeCatalogueReadsEveryField) {
    UpgradeCatalogueResult r = UpgradeCatalogue::FromJson(Upgrades(), GetEngine().Assets());
    ASSERT_EQ(r.error, "");
    UpgradeData& data = *r.catalogue;
    ASSERT_EQ(data.Count(), 5);
    const UpgradeData::UpgradeInfo& life = data[0];
    EXPECT_EQ(life.Name(), "lifeUpgradeName");
    EXPECT_EQ(life.Description(), "lifeUpgradeDescription");
    EXPECT_EQ(life.MaxUpgradeLevel(), 5);
    EXPECT_EQ(life.CurrentUpgradeLevel(), 0);
    // Fatal, because the lines below dereference the sprite.
    ASSERT_TRUE(life.Sprite());
    EXPECT_EQ(life.Sprite()->textureName, "ui/upgrades");
    EXPECT_EQ(life.Sprite()->rect.x, 128.0f);
    EXPECT_EQ(life.Sprite()->rect.width, 64.0f);
    // The second upgrade gives a texture but no rect.
    EXPECT_EQ(data[1].Sprite()->rect.width, 128.0f);  // the default cell
    // Range iteration must follow the order of the file, as indexing does.
    std::vector<std::string> names;
    for (const auto& info : data)
        names.push_back(info.Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"lifeUpgradeName", "timeUpgrName", "steelSnoutUpgrName",
                                        "greenBottleUpgrName", "yellowBottleUpgrName"}));
}

TEST_F(CatalogueTest, PricesGrowWithTheLevelAndNamesAreLookedUpExactly) {
    UpgradeData& data = *UpgradeCatalogue::FromJson(Upgrades(), GetEngine().Assets()).catalogue;
    UpgradeData::UpgradeInfo& life = data[0];
    std::vector<int> prices;
    // The price is the start price times the level plus one: 100 at level 0, 200 at level 1, 300
    // at level 2.
    for (int level = 0; level < 3; ++level) {
        life.SetCurrentUpgradeLevel(level);
        prices.push_back(life.Price());
    }
    EXPECT_EQ(prices, (std::vector<int>{100, 200, 300}));
    life.SetCurrentUpgradeLevel(5);  // at the maximum the next price is still quoted
    EXPECT_EQ(life.Price(), 600);
    // The level is still 5, so the plain product would be 6 * 1073741824 = 6442450944, far above
    // the int maximum of 2147483647.
    life.startPrice = 1 << 30;  // a dear catalogue: the price stops at the top, never wraps
    EXPECT_EQ(life.Price(), INT_MAX);

    EXPECT_EQ(data.GetUpgradeByName("timeUpgrName"), &data[1]);
    // The lookup is case-sensitive, and the next line shows that a prefix does not match either. A
    // miss gives a null pointer, not an error.
    EXPECT_EQ(data.GetUpgradeByName("TimeUpgrName"), nullptr);
    EXPECT_EQ(data.GetUpgradeByName("timeUpgr"), nullptr);
    EXPECT_EQ(data.GetUpgradeByName(""), nullptr);
}

TEST_F(CatalogueTest, ABadUpgradeCatalogueIsRejectedNamingTheUpgradeAndTheField) {
    struct Case {
        std::string json;
        // Only a part of the message, searched for inside the full error, so a case can leave out
        // the beginning or the end.
        const char* mentions;
    };
    // Most cases spoil one field of an otherwise valid file, so the reported field can only be
    // that one. Entries added through `more` follow the five standard ones and are therefore
    // reported as upgrade 5. The level of 6 is judged against that upgrade's own maximum of 5. The
    // rect with 1e300 is valid JSON and a finite double, but lies beyond the range of a float. The
    // file with a single upgrade is well formed and fails only because the hero's other upgrades
    // are absent.
    const Case cases[] = {
        {R"({"upgrades": [{"name": "lifeUpgradeName", "description": "d",
             "sprite": {"texture": "t"}, "maxUpgradeLevel": 1, "startPrice": "cheap"}]})",
         "upgrade 0 'lifeUpgradeName': field 'startPrice' must be a whole number"},
        {Upgrades(R"(, "maxUpgradeLevel": 0)"),
         "upgrade 0 'lifeUpgradeName': field 'maxUpgradeLevel' must be at least 1"},
        {Upgrades(R"(, "currentUpgradeLevel": 6)"),
         "'lifeUpgradeName': field 'currentUpgradeLevel' must lie between 0 and 5"},
        {Upgrades(R"(, "sprite": {"rect": [0, 0, 1, 1]})"),
         "'lifeUpgradeName': field 'sprite.texture' is missing"},
        {Upgrades(R"(, "sprite": {"texture": "t", "rect": [0, 0, 0, 4]})"),
         "'lifeUpgradeName': field 'sprite.rect' must be"},
        {Upgrades(R"(, "sprite": {"texture": "t", "rect": [0, 0, 1e300, 4]})"),
         "'lifeUpgradeName': field 'sprite.rect' must be"},
        {Upgrades(R"(, "startPrice": -100)"),
         "'lifeUpgradeName': field 'startPrice' must not be negative (-100)"},
        {Upgrades(R"(, "sprite": "t")"), "'lifeUpgradeName': field 'sprite' must be an object"},
        {Upgrades("", R"(, {"name": "lifeUpgradeName", "description": "d",
             "sprite": {"texture": "t"}, "maxUpgradeLevel": 1, "startPrice": 1})"),
         "upgrade 5 'lifeUpgradeName': field 'name' repeats"},
        {Upgrades("", R"(, {"description": "d"})"), "upgrade 5: field 'name' is missing"},
        {R"({"upgrades": [{"name": "lifeUpgradeName", "description": "d",
             "sprite": {"texture": "t"}, "maxUpgradeLevel": 1, "startPrice": 1}]})",
         "the upgrade 'greenBottleUpgrName' is missing"},
        {R"({"upgrades": []})", "the \"upgrades\" list is empty"},
        {R"([1, 2])", "not an object"},
        {R"({"upgrades": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        UpgradeCatalogueResult r = UpgradeCatalogue::FromJson(c.json, GetEngine().Assets());
        // A rejected file yields no partial catalogue, so callers can test the pointer alone and
        // read the error for the reason.
        EXPECT_EQ(r.catalogue, nullptr);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
    // Nothing of a rejected file is left among the assets.
    EXPECT_EQ(GetEngine().Assets().Find<UpgradeData>("upgrades"), nullptr);
    // Sprites are stored under the catalogue's name, a # and the upgrade's name. Some cases fail
    // at an upgrade after the first, so the first one's sprite is the likely leftover.
    EXPECT_EQ(GetEngine().Assets().Find<engine::Sprite>("upgrades#lifeUpgradeName"), nullptr);
}

TEST_F(CatalogueTest, ACustomizationCatalogueDrawsItsSkinsAndReadsItsHats) {
    CustomizationCatalogueResult r = CustomizationCatalogue::FromJson(R"({
      "skins": [
        {"price": 0, "bought": true,
         "texture": {"name": "plain", "pattern": "solid", "colors": ["#ff8000"], "size": 8}},
        {"price": 150,
         "texture": {"name": "squares", "pattern": "checker", "colors": ["#000000", "#ffffff"],
                     "cellSize": 2}}],
      "tusks": [
        {"price": 0, "dressName": ""},
        {"price": 120, "dressName": "Cap", "material": {"shader": "Unlit", "color": "#ff000080"}}]
    })",
                                                                      GetEngine().Assets());
    ASSERT_EQ(r.error, "");
    CustomizationData& data = *r.catalogue;
    ASSERT_EQ(data.skins.size(), 2u);
    EXPECT_TRUE(data.skins[0].bought);
    // This skin has no "bought" field, and a missing one means not owned.
    EXPECT_FALSE(data.skins[1].bought);
    EXPECT_EQ(data.skins[1].price, 150);
    ASSERT_TRUE(data.skins[0].playerSkin);
    EXPECT_EQ(data.skins[0].playerSkin->Name(), "plain");
    EXPECT_EQ(data.skins[0].playerSkin->Width(), 8);
    // The pattern is solid, so any pixel would do. #ff8000 gives red 255, green 128 and blue 0,
    // each divided by 255.
    const engine::Color orange = data.skins[0].playerSkin->GetPixel(3, 5);
    EXPECT_NEAR(orange.r, 1.0f, 1e-3);
    EXPECT_NEAR(orange.g, 128.0f / 255.0f, 1e-2);
    EXPECT_NEAR(orange.b, 0.0f, 1e-3);
    // No size is given for this texture, so it gets the default width of 64.
    EXPECT_EQ(data.skins[1].playerSkin->Width(), 64);
    // With a cell size of 2, pixels 0 and 1 share the first cell and pixel 2 starts the next,
    // which has the other colour.
    EXPECT_NE(data.skins[1].playerSkin->GetPixel(0, 0), data.skins[1].playerSkin->GetPixel(2, 0));

    ASSERT_EQ(data.tusks.size(), 2u);
    EXPECT_EQ(data.tusks[0].dressName, "");
    // A hat without a material entry keeps a null pointer, so users of the list must check for it.
    EXPECT_EQ(data.tusks[0].material, nullptr);
    EXPECT_EQ(data.tusks[1].dressName, "Cap");
    EXPECT_EQ(data.tusks[1].price, 120);
    ASSERT_NE(data.tusks[1].material, nullptr);
    EXPECT_EQ(data.tusks[1].material->ShaderName(), "Unlit");
    // The last two digits of #ff000080 are the alpha: hexadecimal 80 is 128, about 0.502 of 255.
    EXPECT_NEAR(data.tusks[1].material->GetColor().a, 128.0f / 255.0f, 1e-3);
    // A new body shape is all zeros until a save or the defaults fill it.
    EXPECT_EQ(data.phenotype, CustomizationData::Phenotype());
}

TEST_F(CatalogueTest, ABadCustomizationCatalogueIsRejectedNamingTheItemAndTheField) {
    const std::string skin =
        R"({"price": 0, "texture": {"name": "s", "pattern": "solid", "colors": ["#ffffff"]}})";
    const std::string hat = R"({"price": 0, "dressName": ""})";
    // Takes the contents of the two lists without their brackets; several items must already be
    // joined by commas.
    auto file = [&](const std::string& skins, const std::string& hats) {
        return R"({"skins": [)" + skins + R"(], "tusks": [)" + hats + "]}";
    };
    struct Case {
        std::string json;
        const char* mentions;
    };
    // Positions count from 0 within each list, so a bad item placed after the good one is number 1
    // and a bad item alone is number 0. In the case with the price of -5 the empty texture is
    // wrong too, but the price is what must be reported. A checker pattern needs two colours and
    // is given one, and "#12345" is a digit short of a colour.
    const Case cases[] = {
        {file("", hat), "the \"skins\" list is empty"},
        {file(skin, ""), "the \"tusks\" list is empty"},
        {file(skin + R"(, {"price": -5, "texture": {}})", hat),
         "skin 1: field 'price' must not be negative (-5)"},
        {file(skin + R"(, {"price": 1, "texture": {"name": "x", "pattern": "stripes",
              "colors": ["#ffffff"]}})",
              hat),
         "skin 1: field 'texture.pattern' names no pattern ('stripes')"},
        {file(R"({"price": 1, "texture": {"name": "x", "pattern": "checker",
              "colors": ["#ffffff"]}})",
              hat),
         "skin 0: field 'texture.colors' must list 2 colour(s)"},
        {file(R"({"price": 1, "texture": {"name": "x", "pattern": "solid",
              "colors": ["white"]}})",
              hat),
         "skin 0: field 'texture.colors' must hold colours"},
        {file(skin, hat + R"(, {"price": 1})"), "hat 1: field 'dressName' is missing"},
        {file(skin, hat + R"(, {"price": 1, "dressName": "Cap", "bought": "yes"})"),
         "hat 1: field 'bought' must be true or false"},
        {file(skin, hat + R"(, {"price": 1, "dressName": "Cap",
              "material": {"shader": "Glossy"}})"),
         "hat 1: field 'material.shader' names no shader ('Glossy')"},
        {file(skin, hat + R"(, {"price": 1, "dressName": "Cap",
              "material": {"color": "#12345"}})"),
         "hat 1: field 'material.color' must be a colour"},
        {R"({"skins": []})", "\"skins\""},
    };
    for (const Case& c : cases) {
        CustomizationCatalogueResult r =
            CustomizationCatalogue::FromJson(c.json, GetEngine().Assets());
        EXPECT_EQ(r.catalogue, nullptr) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
    // A catalogue that failed must not be found later under its name, where it could pass for a
    // loaded one.
    EXPECT_EQ(GetEngine().Assets().Find<CustomizationData>("customization"), nullptr);
}

TEST_F(CatalogueTest, TheShippedCataloguesLoad) {
    engine::LogCapture log;
    const scenes::RunData data = scenes::LoadRunData();
    EXPECT_EQ(log.Count(engine::Log::Level::Error, ""), 0);
    // Fatal, since each check below dereferences one of the catalogues.
    ASSERT_TRUE(data.Complete());
    EXPECT_EQ(data.upgrades->Count(), 5);
    EXPECT_GE(data.customization->skins.size(), 2u);
    EXPECT_GE(data.customization->tusks.size(), 2u);
    EXPECT_EQ(data.customization->tusks[0].dressName, "");  // a new hero wears no hat
    // Missions of every kind.
    std::set<std::string> kinds;
    for (int i = 0; i < data.levels->Count(); ++i) {
        const auto& level = *(*data.levels)[i];
        // The reference is to a polymorphic class, so typeid names the mission's actual class and
        // not the base. The set then counts distinct kinds.
        kinds.insert(typeid(level).name());
    }
    EXPECT_EQ(kinds.size(), 8u);
    // Every text the catalogues name is in every language.
    std::vector<std::string> keys;
    // Upgrades store text keys as their name and description, so both are looked up. Missions add
    // only their description pages.
    for (const auto& info : *data.upgrades) {
        keys.push_back(info.Name());
        keys.push_back(info.Description());
    }
    for (int i = 0; i < data.levels->Count(); ++i) {
        for (const std::string& page : (*data.levels)[i]->description)
            keys.push_back(page);
    }
    for (const std::string& language : engine::Localization::Languages()) {
        engine::Localization::SetLanguage(language);
        for (const std::string& key : keys)
            EXPECT_NE(engine::Localization::Get(key), key) << language;
    }
    // The loop leaves the last language selected; this undoes it before the catalogues are loaded
    // again.
    engine::Localization::ResetForTests();
    // Loading again finds the same assets instead of making new ones.
    const scenes::RunData again = scenes::LoadRunData();
    // These compare addresses, not contents: a second load must return the very same objects, so
    // progress already held in them is not replaced by fresh copies.
    EXPECT_EQ(again.upgrades, data.upgrades);
    EXPECT_EQ(again.customization, data.customization);
    EXPECT_EQ(again.levels, data.levels);
    EXPECT_EQ(again.money, data.money);
}

}  // namespace
}  // namespace vantry::test
