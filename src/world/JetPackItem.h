#pragma once

#include "world/InterractibleItem.h"

namespace vantry {

// A jetpack pick-up: switches the hero's jetpack on with the full jetpack time (restarting a
// running count-down) and pays 15 points.
class JetPackItem : public InterractibleItem {
public:
    void Interract() override;
};

}  // namespace vantry
