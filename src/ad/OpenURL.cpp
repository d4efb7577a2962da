#include "ad/OpenURL.h"

#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"

void OpenURL::Start() {
    button->onClick.AddListener([this] { engine::Browser::Open(url); });
}
