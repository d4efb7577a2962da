#pragma once

namespace engine {

// Where text sits: relative to its origin for a text mesh (UpperLeft puts the origin at the
// block's top-left corner), in its rect for a UI text, or where a layout group puts its
// children. Rows from the top. One definition for world and UI text alike.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
