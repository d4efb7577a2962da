#include "scenes/ui/UiKit.h"

namespace vantry::scenes::ui {

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label) {
    return engine::widgets::MakeButton(parent, name, anchor, offset, size, label, kButtonFace);
}

}  // namespace vantry::scenes::ui
