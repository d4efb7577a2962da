/*
 * Start wires the three buttons once, and each handler looks up the network instance when pressed,
 * not when wired. A show button writes the loaded flag to its text and then calls the network.
 */
#include "ad/AdNetworkTest.h"

#include <string>

#include "ad/MobileAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantry {

namespace {

// The runtime's text form of a flag.
std::string BooleanText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void AdNetworkTest::Start() {
    showTestScreenButton->onClick.AddListener(
        [] { MobileAdNetwork::Instance()->ShowTestscreen(); });
    interstitialButton->onClick.AddListener([this] {
        engine::Ref<MobileAdNetwork> network = MobileAdNetwork::Instance();
        // Read before the show call, so the text tells the state the advert was asked for in, such
        // as "Interstitial Loaded: False". It is not refreshed afterwards.
        interstitialText->SetText("Interstitial Loaded: " +
                                  BooleanText(network->InterstitialLoaded()));
        network->ShowInterstitial();
    });
    incentivizedButton->onClick.AddListener([this] {
        engine::Ref<MobileAdNetwork> network = MobileAdNetwork::Instance();
        incentivizedText->SetText("Incentivized Loaded: " +
                                  BooleanText(network->IncentivizedLoaded()));
        network->ShowIncentivized();
    });
}

}  // namespace vantry
