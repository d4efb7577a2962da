#include "engine/input/WidgetInput.h"

#include "engine/input/InputSystem.h"

namespace engine {

WidgetInput* WidgetInputLease::Get() {
    InputSystem* system = InputSystem::Find();
    if (system != system_) {
        // Another engine, or none: the old source went with its system.
        system_ = system;
        source_ = system ? &system->AddSource<WidgetInput>() : nullptr;
    }
    return source_;
}

void WidgetInputLease::Return() {
    if (source_ && InputSystem::Find() == system_) system_->RemoveSource(*source_);
    system_ = nullptr;
    source_ = nullptr;
}

}  // namespace engine
