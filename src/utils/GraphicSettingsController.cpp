/*
 * Steps the engine's quality level and remembers it in the preferences. An arrow press reads the
 * stored index, moves it by one, lets SetQualityLevel wrap, apply and show it, then stores the
 * index that comes back. ApplyStored touches no widgets, so it works without the screen.
 */
#include "utils/GraphicSettingsController.h"

#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantry {

int GraphicSettingsController::IndexCurrentQuality() const {
    return engine::Prefs::GetInt(kQualityKey, engine::QualitySettings::GetQualityLevel());
}

void GraphicSettingsController::SetIndexCurrentQuality(int index) {
    engine::Prefs::SetInt(kQualityKey, index);
}

void GraphicSettingsController::Start() {
    // Has to come before SetQualityLevel, whose text lookup uses at() and would throw on an empty
    // list.
    namesQualitySettings = engine::QualitySettings::Names();
    SetQualityLevel(IndexCurrentQuality());
    moveRightButton->onClick.AddListener(
        [this] { SetIndexCurrentQuality(SetQualityLevel(IndexCurrentQuality() + 1)); });
    moveLeftButton->onClick.AddListener(
        [this] { SetIndexCurrentQuality(SetQualityLevel(IndexCurrentQuality() - 1)); });
}

int GraphicSettingsController::SetQualityLevel(int index) {
    const int applied = ApplyQualityLevel(index);
    SetCurrentQualityText(applied);
    return applied;
}

// Returns the wrapped index so that callers store a valid one: with four levels, a step right from
// 3 asks for 4 and gets 0, and a step left from 0 gets 3.
int GraphicSettingsController::ApplyQualityLevel(int index) {
    const int count = static_cast<int>(engine::QualitySettings::Names().size());
    if (index >= count) {
        index = 0;
    } else if (index < 0) {
        index = count - 1;
    }
    engine::QualitySettings::SetQualityLevel(index);
    return index;
}

void GraphicSettingsController::ApplyStored() {
    if (engine::Prefs::HasKey(kQualityKey)) {
        ApplyQualityLevel(engine::Prefs::GetInt(kQualityKey, 0));
    } else {
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kDefaultLevel);
    }
}

void GraphicSettingsController::SetCurrentQualityText(int index) {
    textCurrentQuailty->SetText(
        engine::Localization::Get(namesQualitySettings.at(static_cast<std::size_t>(index))));
}

}  // namespace vantry
