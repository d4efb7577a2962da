#pragma once

#include <string>

namespace engine {

// What the advertising SDK tells the game about rewarded videos, in the order of a video's life.
// The SDK calls these on the main thread, from inside its own frame step or from a call the
// game made (a show that fails at once reports before Show returns).
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    // A video is ready; `isPrecache` marks a cheap fallback video loaded ahead of a real one.
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    // Show was asked for with nothing loaded, or while another advert covered the screen.
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    // Watched to the end: the only callback that means the player earned the reward.
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    // The video left the screen; `finished` says whether OnRewardedVideoFinished came first.
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    // A loaded video went stale unshown; another one is being loaded.
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};

}  // namespace engine
