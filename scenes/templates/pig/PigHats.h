#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace vantry::scenes::pig {

// The hats of the pig's "Husks" object, by the child names the hat catalogue uses. Each sits
// on the hat mount (its origin on the crown of the head, +Z the way the pig looks).
inline constexpr std::string_view kHatNames[] = {"Cap", "Bowler", "Crown", "Viking", "Halo"};

// A hat's mesh is white where its material's colour shows and coloured by its vertices where
// it has details of its own (a band, gems, horns); its material gives the colour a hat wears
// unless the catalogue gives it another.
struct PigHat {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

// One hat per name above, in that order.
std::vector<PigHat> MakePigHats();

}  // namespace vantry::scenes::pig
