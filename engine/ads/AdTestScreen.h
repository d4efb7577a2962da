#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Text;
class Button;

// The SDK's diagnostics screen: one line per fact of the SDK's state, refreshed by the SDK while
// open, and a close button. Like the advert card it lies over everything and survives loads.
class AdTestScreen {
public:
    AdTestScreen(int sortOrder, std::function<void()> closeClicked);
    ~AdTestScreen();
    AdTestScreen(const AdTestScreen&) = delete;
    AdTestScreen& operator=(const AdTestScreen&) = delete;

    bool IsOnScreen() const;
    void SetLines(const std::vector<std::string>& lines);
    void Dismiss();

    // The lines shown, for tests and tools.
    std::vector<std::string> Lines() const;
    Ref<Button> CloseButton() const { return close_; }

private:
    static constexpr int kMaxLines = 10;
    Ref<SceneObject> root_;
    std::vector<Ref<Text>> lines_;
    Ref<Button> close_;
};

}  // namespace engine
