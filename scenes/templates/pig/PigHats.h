#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
}

namespace vantry::scenes::pig {

// The hats of the pig's "Husks" object, by the child names the hat catalogue uses. Each sits
// on the hat mount (its origin on the crown of the head, +Z the way the pig looks) and is
// coloured by its vertices, so a plain white material shows it as designed.
inline constexpr std::string_view kHatNames[] = {"Cap", "TopHat", "Crown", "Horns"};

// One mesh per name above, in that order.
std::vector<std::shared_ptr<engine::Mesh>> MakeHatMeshes();

}  // namespace vantry::scenes::pig
