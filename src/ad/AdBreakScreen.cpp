/*
 * Show opens the window and starts StartingAd, which freezes game time, steps through three texts
 * in 2.7 s, and only then calls the caller's advert callback.
 */
#include "ad/AdBreakScreen.h"

#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"

namespace vantry {

void AdBreakScreen::Init() {
    if (init) return;
    init = true;
    window->SetActive(false);
    showAdWarningText->SetText(engine::Localization::Get("showAdWarningText"));
    const std::string font = engine::Localization::CurrentFont();
    showAdWarningText->font = font;
    countdownText->font = font;
}

void AdBreakScreen::Show(std::function<void()> showAd) {
    window->SetActive(true);
    StartRoutine(StartingAd(std::move(showAd)));
}

// The callback is taken by value, so it lives in the routine's own frame across the waits.
engine::Routine AdBreakScreen::StartingAd(std::function<void()> showAd) {
    const float savedScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    for (const char* dots : {"...", "..", "."}) {
        countdownText->SetText(dots);
        // Real seconds are needed: with the time scale at 0, a wait in game time would not end.
        co_await engine::WaitRealSeconds{kDotSeconds};
    }
    window->SetActive(false);
    engine::Time::SetTimeScale(savedScale);
    showAd();
}

}  // namespace vantry
