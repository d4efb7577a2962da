#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Text;
class Button;

// The full-screen card the on-screen SDK shows for one advert: a procedural picture, a
// count-down line and a close button that appears when the SDK allows closing. The card only
// draws and reports clicks; the SDK keeps the timing. It lives in a canvas of its own above
// the game's, survives scene loads, and catches every press so nothing behind it is hit.
class AdvertCard {
public:
    struct Callbacks {
        std::function<void()> closeClicked;
        std::function<void()> pictureClicked;
    };

    // Builds the card on screen. `serial` picks the picture, so successive adverts differ but a
    // run is repeatable.
    AdvertCard(AdType type, int serial, int sortOrder, Callbacks callbacks);
    ~AdvertCard();
    AdvertCard(const AdvertCard&) = delete;
    AdvertCard& operator=(const AdvertCard&) = delete;

    AdType Type() const { return type_; }
    // False once someone else destroyed the card's objects.
    bool IsOnScreen() const;
    // Shows the count-down line (empty hides it) and the close button.
    void Refresh(const std::string& countdownLine, bool closable);
    // Takes the card off the screen (its objects go at the end of the frame).
    void Dismiss();

    // What is on screen, for tests and tools.
    Ref<SceneObject> Root() const { return root_; }
    Ref<Button> CloseButton() const { return close_; }
    Ref<Button> Picture() const { return picture_; }
    std::string CountdownLine() const;
    std::string Headline() const;

private:
    AdType type_;
    Ref<SceneObject> root_;
    Ref<Text> countdown_;
    Ref<Text> headline_;
    Ref<Button> close_;
    Ref<Button> picture_;
};

}  // namespace engine
