/*
 * Enabled dialogs register in a shared list and leave it when disabled. InitQuestion wires the
 * question page; an answer swaps pages, stores the choice in the network and starts the SDK, while
 * the derived dialogs decide what the answer pages' close buttons do.
 */
#include "ad/GDPRConsentPages.h"

#include "ad/MobileAdNetwork.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace vantry {

namespace {

std::vector<engine::Ref<GDPRConsentPages>>& Dialogs() {
    static std::vector<engine::Ref<GDPRConsentPages>> dialogs;
    return dialogs;
}

}  // namespace

std::vector<engine::Ref<GDPRConsentPages>> GDPRConsentPages::Showing() {
    std::vector<engine::Ref<GDPRConsentPages>>& dialogs = Dialogs();
    // References to destroyed dialogs read as null and are dropped here, so callers get live ones
    // only. The result is a copy, which stays valid if a dialog closes while the caller loops over
    // it.
    std::erase_if(dialogs, [](const engine::Ref<GDPRConsentPages>& d) { return !d; });
    return dialogs;
}

void GDPRConsentPages::OnEnable() {
    Dialogs().emplace_back(this);
}

void GDPRConsentPages::OnDisable() {
    std::erase_if(Dialogs(),
                  [this](const engine::Ref<GDPRConsentPages>& d) { return !d || d.Get() == this; });
}

void GDPRConsentPages::InitQuestion(engine::Ref<MobileAdNetwork> network) {
    mobileAdNetwork = std::move(network);
    mainContent->SetActive(true);
    yesMainPageButton->onClick.AddListener([this] { Answer(true); });
    noMainPageButton->onClick.AddListener([this] { Answer(false); });
    learnMoreButton->onClick.AddListener(
        [] { engine::Browser::Open(engine::AdSdk::Current().PrivacyPolicyUrl()); });
}

void GDPRConsentPages::TurnPage(const engine::Ref<engine::SceneObject>& from,
                                const engine::Ref<engine::SceneObject>& to) {
    from->SetActive(false);
    to->SetActive(true);
    contentTransform->SetAnchoredPosition(kAnswerPagePosition);
}

void GDPRConsentPages::CloseDialog() {
    engine::Destroy(GetSceneObject());
}

void GDPRConsentPages::Answer(bool accepted) {
    using State = MobileAdNetwork::GDPRConsentState;
    mainContent->SetActive(false);
    (accepted ? yesWindow : noWindow)->SetActive(true);
    // The answer must be stored before InitializeAd, which reads it back to tell the SDK whether
    // consent was given.
    mobileAdNetwork->SetGDPRConsent(accepted ? State::Accepted : State::Declined);
    mobileAdNetwork->InitializeAd();
    contentTransform->SetAnchoredPosition(kAnswerPagePosition);
}

}  // namespace vantry
