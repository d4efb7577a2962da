#include "engine/anim/Animator.h"

namespace engine {

float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(int id) const {
    auto it = ints_.find(id);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

bool Animator::IsTriggerSet(int id) const {
    auto it = triggers_.find(id);
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(int id) {
    auto it = triggers_.find(id);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace engine
