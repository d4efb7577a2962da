/*
 * Finds the windows lying over the game and answers them with taps, one at most per call. Play
 * means nothing here blocks the bot, Waiting that something does but took no tap, and Tapped that
 * a press went out and was counted. FindWindows must run in the mission scene before the end
 * screens and mission windows can be seen; the advert and consent answers look up their own
 * targets on each call.
 */
#include "bot/BotScreen.h"

#include "ad/AdBreakScreen.h"
#include "ad/GDPRConsentPages.h"
#include "bot/BotPointer.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameStateFinish.h"
#include "game/PauseState.h"
#include "game/Tutorial.h"

namespace vantry::bot {
namespace {

bool Shows(const engine::Ref<engine::SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

}  // namespace

void BotScreen::FindWindows() {
    message_ = engine::FindObjectOfType<GameMessage>();
    adBreak_ = engine::FindObjectOfType<AdBreakScreen>();
    pause_ = engine::FindObjectOfType<PauseState>();
    tutorial_ = engine::FindObjectOfType<Tutorial>();
    finish_ = engine::FindObjectOfType<GameStateFinish>();
    gameOver_ = engine::FindObjectOfType<GameOverState>();
}

ScreenState BotScreen::Tapped() {
    ++taps_;
    return ScreenState::Tapped;
}

ScreenState BotScreen::AnswerAdvert() {
    auto* sdk = engine::Engine::Current().GetSystem<engine::OnScreenAdSdk>();
    const engine::AdvertCard* card = sdk ? sdk->Card() : nullptr;
    // No SDK, no card and a card off screen all count as nothing in the way.
    if (!card || !card->IsOnScreen()) return ScreenState::Play;
    const engine::Ref<engine::Button> close = card->CloseButton();
    if (close && close->GetSceneObject().ActiveInHierarchy() && BotPointer::Tap(*close)) {
        return Tapped();
    }
    // The card still covers the game here: its close button is missing, hidden, or refused the
    // tap.
    return ScreenState::Waiting;
}

ScreenState BotScreen::AnswerConsent() {
    const std::vector<engine::Ref<GDPRConsentPages>> showing = GDPRConsentPages::Showing();
    if (showing.empty()) return ScreenState::Play;
    // With several dialogs showing, the last one listed is answered; the others wait for later
    // calls.
    GDPRConsentPages& dialog = *showing.back();
    engine::Button* button = nullptr;
    // The main page is tested first, then the page that follows an answer. If none of the three
    // shows, the button stays null and the result is Waiting.
    if (Shows(dialog.mainContent)) {
        button = dialog.noMainPageButton.Get();
    } else if (Shows(dialog.noWindow)) {
        button = dialog.noPageCloseButton.Get();
    } else if (Shows(dialog.yesWindow)) {
        button = dialog.yesPageCloseButton.Get();
    }
    if (button && BotPointer::Tap(*button)) return Tapped();
    return ScreenState::Waiting;
}

ScreenState BotScreen::AnswerOverlays() {
    // Consent is looked at only once no advert is on screen, so one call cannot tap both.
    if (const ScreenState s = AnswerAdvert(); s != ScreenState::Play) return s;
    return AnswerConsent();
}

bool BotScreen::EndShown() const {
    return (finish_ && Shows(finish_->winMenu)) || (gameOver_ && Shows(gameOver_->gameOverScreen));
}

ScreenState BotScreen::AnswerEnd(WayOut way) {
    engine::Button* button = nullptr;
    if (finish_ && Shows(finish_->winMenu)) {
        engine::Button* next = finish_->nextLevelButton.Get();
        const bool nextShown = next && next->IsActiveAndEnabled();
        // Next needs both the wish and a visible button. With WayOut::Next and the button hidden,
        // the menu button is taken, so the bot still has a way out.
        button = way == WayOut::Next && nextShown ? next : finish_->menuButton.Get();
    } else if (gameOver_ && Shows(gameOver_->gameOverScreen)) {
        button = gameOver_->menuButton.Get();
    }
    if (button && BotPointer::Tap(*button)) return Tapped();
    // Also the result when neither end screen is up, so this does not tell whether the mission
    // ended; EndShown does.
    return ScreenState::Waiting;
}

ScreenState BotScreen::Answer() {
    if (adBreak_ && Shows(adBreak_->window)) return ScreenState::Waiting;
    if (message_ && Shows(message_->messageObject)) {
        if (message_->closeButton && BotPointer::Tap(*message_->closeButton)) return Tapped();
        return ScreenState::Waiting;
    }
    if (pause_ && Shows(pause_->gamePauseScreen)) {
        if (pause_->continueButton && BotPointer::Tap(*pause_->continueButton)) return Tapped();
        return ScreenState::Waiting;
    }
    // Unlike the windows above, a tutorial button that refuses the tap does not block: the result
    // is Play and the bot carries on.
    if (tutorial_ && tutorial_->nextStepButton &&
        tutorial_->nextStepButton->GetSceneObject().ActiveInHierarchy() &&
        BotPointer::Tap(*tutorial_->nextStepButton)) {
        return Tapped();
    }
    return ScreenState::Play;
}

}  // namespace vantry::bot
