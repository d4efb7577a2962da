/*
 * Works out one mission's state from its flags in the shared level data, once at start, and sets
 * the button's colour, icons, text and default focus from it. Later changes to the flags are not
 * followed by this component.
 */
#include "menu/LevelButtonState.h"

#include "data/GameData.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"

namespace vantry {

void LevelButtonState::Start() {
    const LevelData& levels = *GameData::Instance()->levelData;
    // A button without a mission hides itself; returning here also keeps the index off the list.
    if (levelIndex < 0 || levelIndex >= levels.Count()) {
        GetSceneObject().SetActive(false);
        return;
    }
    const Level& level = *levels[levelIndex];
    // `completed` is tested first, so a won mission shows as won whatever `opened` says.
    shown_ = level.completed ? State::Completed : level.opened ? State::Open : State::Locked;
    face->color = shown_ == State::Completed ? completedFace
                  : shown_ == State::Open    ? openFace
                                             : lockedFace;
    lockIcon->SetActive(shown_ == State::Locked);
    tick->SetActive(shown_ == State::Completed);
    stateText->SetText(shown_ == State::Locked ? engine::Localization::Get("menuLocked") : "");

    // The next mission to play: the first one open and not yet won.
    bool next = shown_ == State::Open;
    // With mission 0 won and 1 and 2 open, button 1 keeps the focus, while button 2 meets mission
    // 1 and gives it up.
    for (int i = 0; next && i < levelIndex; ++i) {
        if (levels[i]->opened && !levels[i]->completed) next = false;
    }
    button->defaultFocus = next;
}

}  // namespace vantry
