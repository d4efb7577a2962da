#pragma once

#include <string>

#include "engine/core/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A line or block of text drawn in its rect. `font` names a font the renderer knows (the
// localization service picks one per language).
class Text final : public Graphic {
public:
    // Scene data.
    std::string font = "DejaVuSans";
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine
