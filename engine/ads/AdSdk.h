#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class IRewardedVideoListener;

// Kinds of advert, combined as flags in AdTypes.
enum class AdType : std::uint8_t {
    Interstitial = 1,   // a full-screen advert the player closes
    RewardedVideo = 2,  // a video that pays when watched to the end
};
using AdTypes = std::uint8_t;
constexpr AdTypes operator|(AdType a, AdType b) {
    return static_cast<AdTypes>(static_cast<AdTypes>(a) | static_cast<AdTypes>(b));
}
constexpr bool Has(AdTypes types, AdType type) {
    return (types & static_cast<AdTypes>(type)) != 0;
}

// The phone advertising SDK as the game uses it. The running engine has one (Current), made
// with its other systems: the game's shows its adverts on screen as full-screen cards
// (OnScreenAdSdk); tests put a scripted one in its place. Main thread only.
//
// Nothing loads before Initialize. Initialize may be called again (the player changed the
// consent): the latest consent flag holds from then on and newly named types start loading.
// Show* never block; what happens is told through the rewarded-video listener.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    // The running engine's SDK: the system that implements AdSdk. Requires a running engine;
    // without an SDK, std::logic_error (Engine::RequireSystem).
    static AdSdk& Current();

    // `appKey` identifies the game to the advertising network; it is configuration, not code,
    // and is only ever logged masked (MaskAppKey). `consent` allows personalised adverts.
    virtual void Initialize(std::string_view appKey, AdTypes types, bool consent) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoaded(AdType type) const = 0;
    // Returns whether an advert went on screen.
    virtual bool Show(AdType type) = 0;
    // One listener at a time; a new one replaces the old. It reads as gone once its engine
    // object is destroyed.
    virtual void SetRewardedVideoListener(Ref<IRewardedVideoListener> listener) = 0;
    // The SDK's own diagnostics screen (state, key, what is loaded).
    virtual void ShowTestScreen() = 0;
    // The privacy policy of the advertising network, for the consent dialog's "learn more".
    virtual std::string PrivacyPolicyUrl() const = 0;
};

// `key` as it may appear in logs and on screen: every character but the last four replaced by
// '*', and all of it for keys of eight characters or fewer (too short to show any of).
std::string MaskAppKey(std::string_view key);

}  // namespace engine
