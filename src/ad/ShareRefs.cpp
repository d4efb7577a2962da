/*
 * Builds the three addresses once, at Start, and binds each to its button. Later changes to title
 * or description do not reach the click handlers, which keep copies.
 */
#include "ad/ShareRefs.h"

#include "engine/platform/Browser.h"
#include "engine/platform/BuildInfo.h"
#include "engine/ui/Button.h"

namespace vantry {

namespace {

constexpr const char* kFacebookShare = "https://m.facebook.com/sharer.php?u=";
constexpr const char* kVkShare = "https://vk.com/share.php?";
constexpr const char* kMakerProfile = "https://twitter.com/vantrygame";

}  // namespace

void ShareRefs::Start() {
    // Must come before the Get calls below, which append bundle to the store prefix.
    bundle = std::string(engine::BuildInfo::ApplicationIdentifier());
    SetUpButton(twitterButton, GetTwitterURL());
    SetUpButton(facebookButton, GetFacebookURL());
    SetUpButton(vkButton, GetVkURL());
}

std::string ShareRefs::GetFacebookURL() const {
    // The parentheses make the first sum a std::string; two raw character pointers cannot be
    // added.
    return kFacebookShare + (ANDROID_URL_CONSTANT_PART + bundle);
}

std::string ShareRefs::GetVkURL() const {
    std::string url = std::string(kVkShare) + "url=" + ANDROID_URL_CONSTANT_PART + bundle;
    // With a title and no description, the address ends in the title parameter alone.
    if (!title.empty()) url += "&title=" + title;
    if (!description.empty()) url += "&description=" + description;
    return url;
}

std::string ShareRefs::GetTwitterURL() const {
    return kMakerProfile;
}

void ShareRefs::SetUpButton(const engine::Ref<engine::Button>& button, const std::string& url) {
    if (!button) return;
    button->onClick.AddListener([url] { engine::Browser::Open(url); });
}

}  // namespace vantry
