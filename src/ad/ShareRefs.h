#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

// The share buttons of the menu: Twitter opens the maker's profile, Facebook and VK share this
// game's store page. Any of the buttons may be missing.
class ShareRefs final : public engine::Behaviour {
public:
    // Store page prefixes: the store's address followed by the application's identifier.
    static constexpr const char* ANDROID_URL_CONSTANT_PART =
        "https://play.google.com/store/apps/details?id=";
    static constexpr const char* IOS_URL_CONSTANT_PART = "https://apps.apple.com/ru/app/id";

    // Scene data.
    std::string ios_identifier;  // not read
    std::string title;           // VK share title; may be empty
    std::string description;     // VK share description; may be empty
    engine::Ref<engine::Button> facebookButton;
    engine::Ref<engine::Button> vkButton;
    engine::Ref<engine::Button> twitterButton;
    std::string privacyButtonURL;  // not read

    // The application identifier, taken before the first frame.
    std::string bundle;

    // Facebook's share page for this game's store page.
    std::string GetFacebookURL() const;
    // VK's share page for this game's store page, with the title and description when set.
    // The values go in as they are, unescaped, as VK's page reads them.
    std::string GetVkURL() const;
    // The maker's profile page.
    std::string GetTwitterURL() const;

protected:
    void Start() override;

private:
    // A click on `button` opens `url`; a missing button is skipped.
    static void SetUpButton(const engine::Ref<engine::Button>& button, const std::string& url);
};

}  // namespace vantry
