#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace vantry {

class MobileAdNetwork;

// What the first-run consent dialog and the one reopened from the settings share: the question
// page with its two answers and the privacy-policy link, and the answer pages. An answer is
// stored and the SDK started again the moment its button is pressed, not when the page closes.
class GDPRConsentPages : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::RectTransform> contentTransform;  // moved down when an answer page opens
    engine::Ref<engine::SceneObject> commonWindow;        // not read
    engine::Ref<engine::SceneObject> mainContent;         // the question
    engine::Ref<engine::SceneObject> yesWindow;           // after accepting
    engine::Ref<engine::SceneObject> noWindow;            // after declining
    engine::Ref<engine::Button> yesMainPageButton;
    engine::Ref<engine::Button> noMainPageButton;
    engine::Ref<engine::Button> yesPageCloseButton;
    engine::Ref<engine::Button> noPageCloseButton;
    engine::Ref<engine::Button> learnMoreButton;
    // Runtime: the network passed to Init.
    engine::Ref<MobileAdNetwork> mobileAdNetwork;

    // Where the content panel goes while an answer page (or the final notice) shows.
    static constexpr engine::Vector2 kAnswerPagePosition{0.0f, -125.0f};

    // The dialogs on screen now, in the order they opened (the last one drawn on top), so that
    // whoever must answer one finds it without walking the scene.
    static std::vector<engine::Ref<GDPRConsentPages>> Showing();

protected:
    GDPRConsentPages() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Keeps `network`, shows the question and wires the two answers and the link.
    void InitQuestion(engine::Ref<MobileAdNetwork> network);
    // Hides the page `from`, shows `to` and moves the content panel down.
    void TurnPage(const engine::Ref<engine::SceneObject>& from,
                  const engine::Ref<engine::SceneObject>& to);
    // The whole dialog goes (it is the root of its own instance).
    void CloseDialog();

private:
    void Answer(bool accepted);
};

}  // namespace vantry
