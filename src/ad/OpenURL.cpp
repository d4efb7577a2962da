/*
 * Registers a click handler that reads url at each click, not at Start.
 */
#include "ad/OpenURL.h"

#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"

namespace vantry {

void OpenURL::Start() {
    button->onClick.AddListener([this] { engine::Browser::Open(url); });
}

}  // namespace vantry
