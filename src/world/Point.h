#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

// One point of a path network. Paths are closed chains: cars follow `nextPoint`, pedestrians
// `nextPoint` or `previousPoint` by their walking direction. Both links are scene data.
class Point : public engine::Component {
public:
    engine::Ref<Point> nextPoint;
    engine::Ref<Point> previousPoint;
};

}  // namespace vantry
