/*
 * Polls the cancel button each frame and asks the engine to quit unless that is already requested.
 */
#include "scenes/lookaround/QuitOnCancel.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace vantry {

void QuitOnCancel::Update() {
    if (!engine::Input::GetButtonDown(engine::InputNames::Cancel)) return;
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.QuitRequested()) engine.Quit();
}

}  // namespace vantry
