#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Marks an object a web-portal build has no use for (rate and share buttons, say): in that
// build it hides itself before its first frame; in every other build it does nothing.
class WEB_DisableGameobject final : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace vantry
