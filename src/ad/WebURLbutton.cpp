/*
 * Takes the press with an empty handler; url stays unread here.
 */
#include "ad/WebURLbutton.h"

namespace vantry {

void WebURLbutton::OnPointerDown(engine::PointerEventData&) {}

}  // namespace vantry
