#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "menu/customization/CustomizationData.h"
#include "scenes/menu/MenuScene.h"
#include "support/EngineFixture.h"

namespace engine {
class Button;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace vantry {

class EventTriggerCallbacks;
class MoneyData;

}  // namespace vantry
namespace vantry::test {
class FakeAdNetwork;
}

namespace vantry::test {

using Quillmarsh::Menu::Customization::CustomizationData;

// The menu scene in a headless engine with the look catalogue of TestCatalogue.h, the save
// file in the test's own data folder (a first run) and physics, so the test can go on into a
// mission scene ("mission": the game's rig on a flat ground) and look at the hero there.
class LooksTest : public EngineTest {
protected:
    LooksTest();
    ~LooksTest() override;

    // Builds the menu in the active scene; the first frame is the test's.
    void BuildMenu();
    // Loads the stand-in mission scene and runs `frames` frames; returns the hero's root.
    engine::SceneObject& LoadMission(int frames = 2);

    // Presses and releases a button through the pointer dispatch, at its centre.
    void Click(engine::Button& button);
    // Pointer `pointer` down (held) and up on a button, at its centre.
    void Press(EventTriggerCallbacks& button, int pointer = 0);
    void Release(EventTriggerCallbacks& button, int pointer = 0);
    // One press of the back key ("Cancel"), a frame down and a frame up.
    void PressBack();
    // Through the looks hub (from the main screen or the hub), then one frame, so the screen's
    // parts start.
    void OpenSkins();
    void OpenHats();
    void OpenBody();

    CustomizationData& Looks();
    MoneyData& Money();
    // Times "File saved at" was logged since the start of the test.
    int Saves() const;
    // The customization record of the save file as it is now.
    static nlohmann::ordered_json SavedLook();
    static int SavedGold();

    // The texture on a renderer's first material, as drawn.
    static engine::Texture* SkinOn(engine::SkinnedMeshRenderer& renderer);
    engine::Texture* SkinTexture(int skin);

    scenes::MenuScene menu;
    FakeAdNetwork* ads = nullptr;
    engine::ScriptedInput& keys;
    engine::LogCapture log;
};

}  // namespace vantry::test
