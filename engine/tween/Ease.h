#pragma once

namespace engine {

// The shape of a tween's progress over one loop. ElasticOut overshoots the target and rings
// back; OutBack overshoots once; OutBounce bounces on the target.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    ElasticOut,
    OutBounce,
};

// Eased progress for linear progress `t` in 0..1 (clamped). Every ease maps 0 to exactly 0 and
// 1 to exactly 1; between them the result may leave 0..1 (overshooting eases).
float EaseValue(Ease ease, float t);

}  // namespace engine
