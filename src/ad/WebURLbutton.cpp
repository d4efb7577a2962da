#include "ad/WebURLbutton.h"

void WebURLbutton::OnPointerDown(engine::PointerEventData&) {}
