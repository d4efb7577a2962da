/*
 * Reads parameters by scanning the list of their kind; a lookup adds no entry, so an id nobody has
 * written leaves the lists unchanged.
 */
#include "engine/anim/Animator.h"

namespace engine {

float Animator::GetFloat(int id) const {
    const float* v = Find(floats_, id);
    return v ? *v : 0.0f;
}

int Animator::GetInteger(int id) const {
    const int* v = Find(ints_, id);
    return v ? *v : 0;
}

bool Animator::GetBool(int id) const {
    const bool* v = Find(bools_, id);
    return v && *v;
}

bool Animator::IsTriggerSet(int id) const {
    const bool* v = Find(triggers_, id);
    return v && *v;
}

// Clears the flag but keeps the entry, which the next SetTrigger reuses.
bool Animator::ConsumeTrigger(int id) {
    for (auto& [key, set] : triggers_) {
        if (key != id) continue;
        const bool was = set;
        set = false;
        return was;
    }
    return false;
}

}  // namespace engine
