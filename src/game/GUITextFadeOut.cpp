/*
 * Shows a text at full opacity and fades it out in a routine that each Write restarts.
 */
#include "game/GUITextFadeOut.h"

#include "engine/ui/Text.h"

namespace vantry {

void GUITextFadeOut::Write(const std::string& text) {
    objectToFade->SetActive(true);
    textUI->SetText(text);
    // The earlier fade would otherwise hide the new text when it reached its end.
    StopRoutine(fade);
    fade = StartRoutine(FadeInComboInfo());
}

engine::Routine GUITextFadeOut::FadeInComboInfo() {
    textUI->color = textUI->color.WithAlpha(1.0f);
    float step = 0.0f;
    // 32-bit steps of 0.01 reach 1 after 101 waits (about 4.04 s).
    while (step < 1.0f) {
        textUI->color = textUI->color.WithAlpha(1.0f - step);
        co_await engine::WaitSeconds{0.04f};
        step += 0.01f;
    }
    objectToFade->SetActive(false);
}

}  // namespace vantry
