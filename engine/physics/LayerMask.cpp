/*
 * Implements layer names, masks built from them, and the table of colliding layer pairs. Name
 * lookups use the running PhysicsSystem's table, or a built-in one when there is no engine or no
 * such system, so the same name can give another result once a system runs.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
const LayerNames& CurrentNames() {
    static const LayerNames builtIn;
    if (Engine::Exists()) {
        if (const PhysicsSystem* physics = Engine::Current().GetSystem<PhysicsSystem>()) {
            return physics->Layers();
        }
    }
    return builtIn;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return CurrentNames().Find(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return CurrentNames().Name(layer);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives layer -1, whose bit is 0. "Default" and "Water" under the built-in
    // names give 1 | 16 = 17.
    for (std::string_view name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

LayerNames::LayerNames() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerNames::SetName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer {} is outside 0..31; name '{}' not set", layer, name);
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerNames::Name(int layer) const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return names_[static_cast<std::size_t>(layer)];
}

int LayerNames::Find(std::string_view name) const {
    // Unnamed layers hold empty strings; without this test an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    // If two layers share a name, the lower number is found.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void CollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("layer pair ({}, {}) is outside 0..31; collision matrix unchanged", a, b);
        return;
    }
    // Both rows are written to keep the relation symmetric. Turning off (2, 5) clears bit 5 in row
    // 2 and bit 2 in row 5.
    auto set = [&](int row, int column) {
        auto& bits = rows_[static_cast<std::size_t>(row)];
        bits = collide ? (bits | (1u << column)) : (bits & ~(1u << column));
    };
    set(a, b);
    set(b, a);
}

}  // namespace engine
