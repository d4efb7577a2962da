#include "scenes/ad/ConsentTemplates.h"

#include "ad/GDPRConsent.h"
#include "ad/GDPRConsentSettingsButton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Localization::Get;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakePanel;
using ui::MakeText;

// Above the game's screens and the message window, below the advertising SDK's own screens.
constexpr int kDialogSortOrder = 1000;
const engine::Vector2 kContentSize{1100.0f, 640.0f};

engine::Text& MakeDarkText(SceneObject& parent, const std::string& name, float y, float height,
                           int fontSize, const std::string& text) {
    engine::Text& t =
        MakeText(parent, name, {0.5f, 0.5f}, {0.0f, y}, {980.0f, height}, fontSize, text);
    t.color = Color{0.1f, 0.1f, 0.12f, 1.0f};
    return t;
}

// An answer page: a line of text and its close button.
SceneObject& MakeNoticePage(SceneObject& content, const std::string& name, const std::string& text,
                            engine::Ref<engine::Button>& closeButton) {
    SceneObject& page = MakePanel(content, name);
    MakeDarkText(page, "Text", 60.0f, 300.0f, 44, text);
    closeButton = &MakeButton(page, "Close", {0.5f, 0.5f}, {0.0f, -200.0f}, {340.0f, 110.0f},
                              Get("gdprClose"));
    closeButton->defaultFocus = true;
    // The answer is given; the back key closes its page as well.
    closeButton->GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons = {
        std::string(engine::InputNames::Cancel)};
    page.SetActive(false);
    return page;
}

// Everything both dialogs have; returns the content panel for the settings dialog's extra page.
SceneObject& BuildQuestionAndAnswers(SceneObject& root, GDPRConsentPages& pages) {
    engine::Canvas& canvas = ui::MakeCanvas(root, kDialogSortOrder);
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // Upright (a phone): as large as the dialog's width allows, a margin either side.
    canvas.portraitReferenceResolution = {kContentSize.x + 100.0f, 1920.0f};
    // Nothing under the question takes input, keys included (Esc must not pause a mission).
    root.AddComponent<engine::ModalScreen>();
    engine::Image& shade = MakeImage(root, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f},
                                     Color{0.0f, 0.0f, 0.0f, 0.6f});
    engine::RectTransform::Require(shade.GetSceneObject()).FillParent();

    SceneObject& content = root.CreateChild("Content");
    engine::RectTransform& contentRect = engine::RectTransform::Require(content);
    contentRect.PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, kContentSize);
    pages.contentTransform = &contentRect;
    engine::Image& window = ui::MakeWindowPanel(content, "Window", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                kContentSize, Color{0.97f, 0.97f, 0.95f, 1.0f});
    pages.commonWindow = &window.GetSceneObject();
    MakeDarkText(content, "Title", 250.0f, 90.0f, 60, Get("gdprTitle"));

    SceneObject& main = MakePanel(content, "Question");
    MakeDarkText(main, "Text", 70.0f, 260.0f, 40, Get("gdprQuestion"));
    pages.learnMoreButton = &MakeButton(main, "LearnMore", {0.5f, 0.5f}, {0.0f, -110.0f},
                                        {460.0f, 80.0f}, Get("gdprLearnMore"));
    pages.noMainPageButton =
        &MakeButton(main, "No", {0.5f, 0.5f}, {-240.0f, -230.0f}, {420.0f, 110.0f}, Get("gdprNo"));
    // Keys start on the answer that shares the least; the player moves to the other freely.
    pages.noMainPageButton->defaultFocus = true;
    pages.yesMainPageButton =
        &MakeButton(main, "Yes", {0.5f, 0.5f}, {240.0f, -230.0f}, {420.0f, 110.0f}, Get("gdprYes"));
    // Shown by Init, so the question only appears once the dialog knows its network.
    main.SetActive(false);
    pages.mainContent = &main;

    pages.yesWindow =
        &MakeNoticePage(content, "Accepted", Get("gdprAccepted"), pages.yesPageCloseButton);
    pages.noWindow =
        &MakeNoticePage(content, "Declined", Get("gdprDeclined"), pages.noPageCloseButton);
    return content;
}

}  // namespace

void RegisterConsentTemplates(engine::TemplateRegistry& templates) {
    if (!templates.Find(kConsentWindowTemplate)) {
        templates.Register(kConsentWindowTemplate, [](SceneObject& root) {
            BuildQuestionAndAnswers(root, root.AddComponent<GDPRConsent>());
        });
    }
    if (!templates.Find(kConsentSettingsWindowTemplate)) {
        templates.Register(kConsentSettingsWindowTemplate, [](SceneObject& root) {
            auto& dialog = root.AddComponent<GDPRConsentSettingsButton>();
            SceneObject& content = BuildQuestionAndAnswers(root, dialog);
            engine::Ref<engine::Button> close;
            dialog.lastWindow = &MakeNoticePage(content, "Saved", Get("gdprSaved"), close);
            dialog.closeLastWindow = close;
        });
    }
}

}  // namespace vantry::scenes
