/*
 * Stays registered with the UiSystem only while enabled; Awake fills an empty target from its own
 * object and keeps a set one.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ButtonShortcut::Awake() {
    if (!target) target = GetComponent<Button>();
}

void ButtonShortcut::OnEnable() {
    UiSystem::Get().AddShortcut(*this);
}

void ButtonShortcut::OnDisable() {
    UiSystem::Get().RemoveShortcut(*this);
}

}  // namespace engine
