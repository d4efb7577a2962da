/*
 * Prepares an engine for tests that go from the look menu into a mission, and gives them helpers
 * to drive it. The constructor stores the test catalogue and a fake ad network and registers the
 * mission scene. BuildMenu has to run before the helpers that open screens, because they press
 * buttons found in the menu it returns. Input goes through the pointer and key dispatch, while the
 * saved state is read back from the log and the save file.
 */
#include "LooksTest.h"

#include <stdexcept>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "data/SaveFileFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/customization/TestCatalogue.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/customization/CustomizationCatalogue.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/mission/MissionRig.h"
#include "support/FakeAdNetwork.h"
#include "support/UiClicks.h"
#include "utils/EventTriggerCallbacks.h"
#include "world/Player.h"

namespace vantry::test {

using Quillmarsh::Menu::Customization::CustomizationCatalogue;

LooksTest::LooksTest() : keys(InputService().AddSource<engine::ScriptedInput>()) {
    engine::UiSystem::Get().SetScreenSize({1920.0f, 1080.0f});
    // In place of assets/ catalogue: the boot takes the one already in the store.
    auto r = CustomizationCatalogue::FromJson(kTestLooks, GetEngine().Assets(),
                                              std::string(scenes::kCustomizationCatalogueAsset));
    // Setup failures throw because gtest's fatal assertions cannot be used in a constructor.
    if (!r.catalogue) throw std::runtime_error("test look catalogue rejected: " + r.error);

    ads = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
    // The body runs when the scene is loaded, so LoadRunData is called after whatever the test did
    // in the menu.
    GetEngine().Scenes().Register("mission", [ads = ads](engine::Scene& scene) {
        engine::BuildScope build;
        engine::SceneObject& ground = scene.CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
        scenes::MissionRigOptions options;
        options.data = scenes::LoadRunData();
        options.adNetwork = ads;
        scenes::BuildMissionRig(scene, options);
    });
}

LooksTest::~LooksTest() {
    // The time scale is global, so a test that ends while paused would otherwise pass its 0 on to
    // the next one.
    engine::Time::SetTimeScale(1.0f);
}

void LooksTest::BuildMenu() {
    scenes::MenuSceneOptions options;
    options.adNetwork = ads;
    menu = scenes::BuildMenuScene(ActiveScene(), options);
    if (!menu.gameData) throw std::runtime_error("the menu could not boot the game's data");
}

engine::SceneObject& LooksTest::LoadMission(int frames) {
    if (!GetEngine().Scenes().LoadSceneNow("mission"))
        throw std::runtime_error("the mission scene did not load");
    StepFrames(frames);
    Player* player = engine::FindObjectOfType<Player>();
    if (!player) throw std::runtime_error("the mission has no hero");
    return player->GetSceneObject();
}

void LooksTest::Click(engine::Button& button) {
    ClickButton(button);
}

// Leaves the pointer down, so a Release with the same pointer number has to follow. The layout is
// updated first so that the centre is the button's present one.
void LooksTest::Press(EventTriggerCallbacks& button, int pointer) {
    engine::UiSystem& ui = engine::UiSystem::Get();
    ui.UpdateLayout();
    ui.Events().PointerDown(
        pointer, engine::RectTransform::Require(button.GetSceneObject()).ScreenRect().Center());
}

void LooksTest::Release(EventTriggerCallbacks& button, int pointer) {
    engine::UiSystem& ui = engine::UiSystem::Get();
    ui.Events().PointerUp(
        pointer, engine::RectTransform::Require(button.GetSceneObject()).ScreenRect().Center());
}

void LooksTest::PressBack() {
    keys.Press(engine::InputNames::Cancel);
    StepFrames(1);
    keys.Release(engine::InputNames::Cancel);
    StepFrames(1);
}

// The hub is opened only if it is closed, so this works from the main screen and from the hub.
void LooksTest::OpenSkins() {
    if (!menu.customizationScreen->IsOpen()) Click(*menu.customizeButton);
    Click(*menu.skinsButton);
    StepFrames(1);
}

void LooksTest::OpenHats() {
    if (!menu.customizationScreen->IsOpen()) Click(*menu.customizeButton);
    Click(*menu.hatsButton);
    StepFrames(1);
}

void LooksTest::OpenBody() {
    if (!menu.customizationScreen->IsOpen()) Click(*menu.customizeButton);
    Click(*menu.bodyButton);
    StepFrames(1);
}

// Needs the game's data to have been booted, which BuildMenu makes sure of.
CustomizationData& LooksTest::Looks() {
    return *GameData::Instance()->customiztionData;
}

MoneyData& LooksTest::Money() {
    return *GameData::Instance()->moneyData;
}

int LooksTest::Saves() const {
    return log.Count(engine::Log::Level::Info, "File saved at");
}

nlohmann::ordered_json LooksTest::SavedLook() {
    const auto bytes = ReadFile(SaveData::FilePath());
    if (!bytes) throw std::runtime_error("no save file");
    // Records are found by their place in the file, the look at 1 and the money at 3, so a change
    // in the order of saving has to be followed here and in SavedGold. A missing record makes at()
    // throw.
    return SaveFileFormat::Read(*bytes).at(1).at("fields");
}

int LooksTest::SavedGold() {
    return SaveFileFormat::Read(ReadFile(SaveData::FilePath()).value())
        .at(3)
        .at("fields")
        .at("gold")
        .get<int>();
}

engine::Texture* LooksTest::SkinOn(engine::SkinnedMeshRenderer& renderer) {
    const auto material = renderer.GetSharedMaterial();
    // The result is a bare pointer that keeps nothing alive, meant for comparing with SkinTexture.
    // It is null when the renderer has no material.
    return material ? material->GetMainTexture().get() : nullptr;
}

engine::Texture* LooksTest::SkinTexture(int skin) {
    // An index out of range throws, and so does a negative one, since -1 turns into a huge size_t.
    return Looks().skins.at(static_cast<std::size_t>(skin)).playerSkin.get();
}

}  // namespace vantry::test
