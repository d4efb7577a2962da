#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace vantry::scenes::pig {

// The skins a pig can wear, drawn at start: textures for "_MainTex" of the skin material,
// 128 × 64 pixels, u round the body (it wraps) and v along it.
inline constexpr std::string_view kSkinNames[] = {"skinPink", "skinSpotted", "skinSaddleback",
                                                  "skinGolden", "skinStriped"};

// One texture per name above, in that order, each named so.
std::vector<std::shared_ptr<engine::Texture>> MakePigSkins();

}  // namespace vantry::scenes::pig
