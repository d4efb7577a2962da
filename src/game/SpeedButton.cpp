/*
 * Switches the global time scale between normal and fast and keeps the label in step with it.
 * `shownFast` only remembers what the label last showed, so Update rewrites the text just when
 * that differs.
 */
#include "game/SpeedButton.h"

#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantry {

bool SpeedButton::IsFast() const {
    // An exact compare works because Toggle sets this very constant and does not compute the
    // scale.
    return engine::Time::TimeScale() == kFastScale;
}

void SpeedButton::Toggle() {
    if (IsFast()) {
        engine::Time::SetTimeScale(1.0f);
    } else if (engine::Time::TimeScale() == 1.0f) {
        engine::Time::SetTimeScale(kFastScale);
    }
    ShowState();
}

void SpeedButton::Start() {
    button->onClick.AddListener([this] { Toggle(); });
    ShowState();
}

void SpeedButton::Update() {
    // A pause or a resume elsewhere changed the scale: show what it is now.
    if (IsFast() != shownFast) ShowState();
}

void SpeedButton::ShowState() {
    shownFast = IsFast();
    if (label) label->SetText(engine::Localization::Get(shownFast ? "speedOn" : "speedOff"));
}

}  // namespace vantry
