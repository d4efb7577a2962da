/*
 * Wires the menu's mission buttons once, in Start, each to the catalogue entry with its own index.
 * A press records that index as the current mission and then loads its scene.
 */
#include "game/levels/LevelController.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"

namespace vantry {

namespace {
void Tint(engine::Button& button, const engine::Color& color) {
    if (auto* image = button.GetComponent<engine::Image>()) image->color = color;
    if (auto* text = button.GetComponentInChildren<engine::Text>(true)) text->color = color;
}
}  // namespace

void LevelController::Start() {
    levelData = GameData::Instance()->levelData;
    for (std::size_t i = 0; i < startLevelButtons.size(); ++i) {
        engine::Button& button = *startLevelButtons[i];
        const int index = static_cast<int>(i);
        if (index < levelData->Count()) {
            button.SetInteractable((*levelData)[index]->opened);
            Tint(button, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        } else {
            button.SetInteractable(false);
            Tint(button, engine::Color{1.0f, 1.0f, 1.0f, 0.5f});
        }
        // Buttons past the catalogue get a listener too: with 3 missions, only being
        // non-interactable keeps button 3 from reaching CurrentLevel, whose at() would throw.
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([this, index] {
            // A second tap while the first mission loads must not change which one is played.
            if (sceneLoader->IsLoading()) return;
            // The index goes first: CurrentLevel reads it on the next line, and
            // StartLevelPositions reads it again in the new scene.
            levelData->SetCurrentLevelIndex(index);
            sceneLoader->Load(levelData->CurrentLevel()->sceneName);
        });
    }
}

}  // namespace vantry
