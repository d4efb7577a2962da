#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace vantry {

// A text that is written, shown and faded out over about four seconds of scaled time.
class GUITextFadeOut : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textUI;
    engine::Ref<engine::SceneObject> objectToFade;

    void Write(const std::string& text);

private:
    engine::Routine FadeInComboInfo();
    engine::RoutineHandle fade;
};

}  // namespace vantry
