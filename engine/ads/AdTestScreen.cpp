/*
 * Builds a fixed column of text rows with a close button, then only rewrites the rows' text. The
 * constructor keeps references to the widgets, and the other methods check them before use because
 * the objects can be destroyed from elsewhere. Dismiss and the destructor both take the screen
 * down by destroying its root.
 */
#include "engine/ads/AdTestScreen.h"

#include "engine/ads/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

AdTestScreen::AdTestScreen(int sortOrder, std::function<void()> closeClicked) {
    BuildScope build;
    SceneObject& root = ads_widgets::MakeOverlay("AdTestScreen", sortOrder);
    root_ = &root;
    ads_widgets::MakeFill(root, "Backdrop", Color{0.05f, 0.05f, 0.1f, 0.92f}, true);
    ads_widgets::MakeLabel(root, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {1600.0f, 100.0f}, 72,
                           "Advertising SDK test screen");
    for (int i = 0; i < kMaxLines; ++i) {
        // Row 0 sits at -200 and row 9 at -848; a step of 72 for a height of 66 keeps neighbours
        // apart.
        Text& line = ads_widgets::MakeLabel(root, "Line" + std::to_string(i), {0.5f, 1.0f},
                                            {0.0f, -200.0f - 72.0f * static_cast<float>(i)},
                                            {1500.0f, 66.0f}, 48, "");
        line.alignment = TextAnchor::MiddleLeft;
        lines_.emplace_back(&line);
    }
    Button& close = ads_widgets::MakeTextButton(root, "Close", {0.5f, 0.0f}, {0.0f, 110.0f},
                                                {360.0f, 110.0f}, "Close");
    close.onClick.AddListener(std::move(closeClicked));
    close_ = &close;
}

AdTestScreen::~AdTestScreen() {
    Dismiss();
}

bool AdTestScreen::IsOnScreen() const {
    return root_ && !root_->IsDestroyPending();
}

void AdTestScreen::SetLines(const std::vector<std::string>& lines) {
    // Goes by rows, not by input: nine lines blank the tenth row, and an eleventh line is ignored.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i]) lines_[i]->SetText(i < lines.size() ? lines[i] : std::string());
    }
}

void AdTestScreen::Dismiss() {
    // The destructor comes here too, perhaps after the engine has gone or after an earlier
    // Dismiss; either makes this a no-op.
    if (root_ && Engine::Exists() && !root_->IsDestroyPending()) Destroy(*root_);
}

std::vector<std::string> AdTestScreen::Lines() const {
    std::vector<std::string> out;
    for (const Ref<Text>& line : lines_) {
        if (line && !line->GetText().empty()) out.push_back(line->GetText());
    }
    return out;
}

}  // namespace engine
