/*
 * Start hides the map and wires the buttons. Pausing and resuming sit in the click handlers, so
 * EnableMap itself does not touch game time.
 */
#include "world/MapController.h"

namespace vantry {

void MapController::Start() {
    EnableMap(false);
    openButton->onClick.AddListener([this] {
        EnableMap(true);
        time->Pause();
    });
    closeButton->onClick.AddListener([this] {
        EnableMap(false);
        time->Resume();
    });
}

void MapController::EnableMap(bool enable) {
    mapGameobject->SetActive(enable);
    renderCamera->SetEnabled(enable);
}

}  // namespace vantry
