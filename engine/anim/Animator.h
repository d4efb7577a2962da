#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Animation controller parameters (float, integer, bool, trigger) addressed by hashed ids.
// Game code writes them; the procedural animation of a creature reads them each frame.
// Unknown parameters read as 0 / false.
class Animator : public Behaviour {
public:
    // A stable 32-bit id for a parameter name (FNV-1a), the same in every run and at compile
    // time, so drivers can keep their ids as constants.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    bool IsBuiltIn() const override { return true; }

    void SetFloat(int id, float value) { Slot(floats_, id) = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetInteger(int id, int value) { Slot(ints_, id) = value; }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    void SetBool(int id, bool value) { Slot(bools_, id) = value; }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // A trigger stays set until the animation consumes it (or ResetTrigger).
    void SetTrigger(int id) { Slot(triggers_, id) = true; }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { Slot(triggers_, id) = false; }
    bool IsTriggerSet(int id) const;
    // True once per SetTrigger: reading clears it.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }

    // Playback speed factor of the animation (1 = normal).
    float speed = 1.0f;

private:
    // A creature has a handful of parameters, read and written every frame: a short list
    // searched in order beats a hash table.
    template <class T>
    using Values = std::vector<std::pair<int, T>>;
    template <class T>
    static T& Slot(Values<T>& values, int id) {
        for (auto& [key, value] : values) {
            if (key == id) return value;
        }
        return values.emplace_back(id, T{}).second;
    }
    template <class T>
    static const T* Find(const Values<T>& values, int id) {
        for (const auto& [key, value] : values) {
            if (key == id) return &value;
        }
        return nullptr;
    }

    Values<float> floats_;
    Values<int> ints_;
    Values<bool> bools_;
    Values<bool> triggers_;
};

}  // namespace engine
