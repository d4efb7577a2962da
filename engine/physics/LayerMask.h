#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers are the scene object's layer, 0..31; a layer mask is a 32-bit set with bit n for
// layer n. Physics queries take a mask; the collision matrix says which layer pairs touch.
struct LayerMask {
    static constexpr std::uint32_t kNothing = 0u;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;
    // What rays see unless told otherwise: every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    // The bit of `layer`; 0 for a layer outside 0..31.
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)); }

    // Named layers, from the running PhysicsSystem's table (or the built-in names when there is
    // none). -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

// The names of the 32 layers. Starts with the built-in ones: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names the rest.
class LayerNames {
public:
    LayerNames();

    // Names `layer` (0..31; others are logged and ignored). An empty name unnames it.
    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    int Find(std::string_view name) const;

private:
    std::array<std::string, 32> names_;
};

// Which pairs of layers collide (and report trigger contacts). Everything collides until told
// otherwise; the relation is symmetric.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(LayerMask::kEverything); }

    void SetCollides(int a, int b, bool collide);
    bool Collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 &&
               (rows_[static_cast<std::size_t>(a)] >> b & 1u);
    }

private:
    std::array<std::uint32_t, 32> rows_{};
};

}  // namespace engine
