/*
 * Wires the buttons on waking; confirming closes the window before invoking onConfirm, so a
 * callback that calls Open leaves it showing.
 */
#include "menu/ConfirmWindow.h"

#include "engine/ui/Button.h"

namespace vantry {

void ConfirmWindow::Awake() {
    if (openButton) openButton->onClick.AddListener([this] { Open(); });
    confirmButton->onClick.AddListener([this] {
        Close();
        onConfirm.Invoke();
    });
    cancelButton->onClick.AddListener([this] { Close(); });
}

void ConfirmWindow::Open() {
    window->SetActive(true);
}

void ConfirmWindow::Close() {
    window->SetActive(false);
}

}  // namespace vantry
