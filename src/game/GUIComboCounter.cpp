/*
 * Listens to the game state's ScoresChanged and, for each report, updates the combo count, adds
 * the multiplied points to the score and refreshes both displays. The flash and swell run as
 * tweens, while the combo group fades in a routine that every report restarts.
 */
#include "game/GUIComboCounter.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"

namespace vantry {

namespace {
// The swell shares these times: it grows for half the flash, 0.2 s, and shrinks in the 0.2 s of
// the flash back.
constexpr float kFlashSeconds = 0.4f;
constexpr float kFlashBackSeconds = 0.2f;
constexpr float kFadeStep = 0.05f;
constexpr float kPulseScale = 1.25f;
}  // namespace

void GUIComboCounter::Start() {
    comboCount = 0;
    // Must be read before ShowTotal starts tinting the text, as this is the colour each flash
    // returns to.
    totalScoresStartColor = totalScores->color;
    ShowTotal();
    comboText->SetText("");
    comboHitGameobject->SetActive(false);
    lastTimeBotDied = engine::Time::GameClock();
    GameState::instance->ScoresChanged.Subscribe(this, &GUIComboCounter::ChangeComboCounter);
}

void GUIComboCounter::OnDestroy() {
    if (GameState::instance) {
        GameState::instance->ScoresChanged.Unsubscribe(this, &GUIComboCounter::ChangeComboCounter);
    }
}

void GUIComboCounter::ChangeComboCounter(int scores) {
    const float now = engine::Time::GameClock();
    const float gap = now - lastTimeBotDied;
    lastTimeBotDied = now;
    // With a cooldown of 2, reports at 10, 11.5, 13.5 and 15.6 s count 1, 2, 3 and 1: a gap of
    // exactly 2 continues the combo, 2.1 ends it. Ten points each then add 10, 20, 30 and 10.
    comboCount = gap > comboCooldown ? 1 : comboCount + 1;
    GameState& state = *GameState::instance;
    state.SetScores(state.Scores() + scores * comboCount);
    ShowTotal();
    comboHitGameobject->SetActive(true);
    comboText->SetText(std::to_string(comboCount));
    if (comboCount > 1) Pulse(comboText->GetTransform());
    // A fade left running would hide the group in the middle of the new one.
    StopRoutine(fade);
    fade = StartRoutine(FadeInComboInfo());
}

void GUIComboCounter::ShowTotal() {
    totalScores->SetText(std::to_string(GameState::instance->Scores()));
    engine::Ref<engine::Text> text = totalScores;
    const engine::Color startColor = totalScoresStartColor;
    engine::Tween::Color(*totalScores, engine::Color::Green(), kFlashSeconds).OnComplete([=] {
        // The text may be destroyed before the flash ends, so the reference is tested first.
        if (text) engine::Tween::Color(*text, startColor, kFlashBackSeconds);
    });
    Pulse(totalScores->GetTransform());
}

void GUIComboCounter::Pulse(engine::Transform& target) {
    // A swell beside the flash, for eyes that do not tell its green.
    engine::Tween::KillAll(target);
    // A swell cut short leaves an in-between size, so each one starts again from 1.
    target.SetLocalScale(engine::Vector3(1.0f));
    engine::Ref<engine::Transform> ref = &target;
    engine::Tween::Scale(target, kPulseScale, kFlashSeconds * 0.5f).OnComplete([ref] {
        if (ref) engine::Tween::Scale(*ref, 1.0f, kFlashBackSeconds);
    });
}

void GUIComboCounter::SetComboAlpha(float alpha) {
    comboHitImage->color = comboHitImage->color.WithAlpha(alpha);
    comboText->color = comboText->color.WithAlpha(alpha);
    comboTextStatic->color = comboTextStatic->color.WithAlpha(alpha);
}

engine::Routine GUIComboCounter::FadeInComboInfo() {
    SetComboAlpha(1.0f);
    float step = 0.0f;
    while (step < comboCooldown) {
        SetComboAlpha(1.0f - step);
        co_await engine::WaitSeconds{kFadeStep};
        step += kFadeStep;
    }
    comboHitGameobject->SetActive(false);
}

}  // namespace vantry
