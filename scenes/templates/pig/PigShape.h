#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vantry::scenes::pig {

// The blend shapes of every pig mesh, by index; the body-shape sliders of the customization
// screens address them by these numbers.
enum PigBlendShape : int {
    Eyes = 0,      // eye size
    Ears = 1,      // ear size; big ears tip forwards
    Face1 = 2,     // snout length (0: a flat face)
    Face2 = 3,     // round cheeks and a wider, upturned snout
    Wither = 4,    // a hump over the shoulders
    Legs = 5,      // leg length (0: stubby legs, the body sits low)
    Fat = 6,       // a wider, deeper body and thicker legs
    Skinny = 7,    // a narrower body and thinner legs
    EyesDist = 8,  // eyes set wide apart
};
inline constexpr int kBlendShapeCount = 9;
inline constexpr std::array<std::string_view, kBlendShapeCount> kBlendShapeNames = {
    "Eyes", "Ears", "Face1", "Face2", "Wither", "Legs", "Fat", "Skinny", "EyesDist"};

// A pig's body shape: each blend shape's amount, 0..1 (a weight of 100 is 1). The meshes are
// modelled as functions of it; a blend shape is the change from all-zero to that one at 1.
struct PigShape {
    std::array<float, kBlendShapeCount> amount{};

    float operator[](PigBlendShape shape) const { return amount[shape]; }
    // All zero but `shape`, which is 1.
    static PigShape Only(int shape) {
        PigShape s;
        s.amount[static_cast<std::size_t>(shape)] = 1.0f;
        return s;
    }
};

}  // namespace vantry::scenes::pig
