#include "game/GUIComboCounter.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"

namespace {
constexpr float kFlashSeconds = 0.4f;
constexpr float kFlashBackSeconds = 0.2f;
constexpr float kFadeStep = 0.05f;
}  // namespace

void GUIComboCounter::Start() {
    comboCount = 0;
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
    comboCount = gap > comboCooldown ? 1 : comboCount + 1;
    GameState& state = *GameState::instance;
    state.SetScores(state.Scores() + scores * comboCount);
    ShowTotal();
    comboHitGameobject->SetActive(true);
    comboText->SetText(std::to_string(comboCount));
    StopRoutine(fade);
    fade = StartRoutine(FadeInComboInfo());
}

void GUIComboCounter::ShowTotal() {
    totalScores->SetText(std::to_string(GameState::instance->Scores()));
    engine::Ref<engine::Text> text = totalScores;
    const engine::Color startColor = totalScoresStartColor;
    engine::Tween::Color(*totalScores, engine::Color::Green(), kFlashSeconds).OnComplete([=] {
        if (text) engine::Tween::Color(*text, startColor, kFlashBackSeconds);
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
