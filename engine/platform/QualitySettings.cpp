/*
 * Holds the current quality level in memory and tells subscribers when it changes; it starts at
 * the default, so setting that level first raises nothing.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {

struct QualityState {
    int level = QualitySettings::kDefaultLevel;
    Event<int> changed;
};

QualityState& State() {
    static QualityState state;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

int QualitySettings::GetQualityLevel() {
    return State().level;
}

void QualitySettings::SetQualityLevel(int index) {
    const int last = static_cast<int>(Names().size()) - 1;
    // With three names the range is 0..2, so 7 becomes 2 and -1 becomes 0.
    int level = std::clamp(index, 0, last);
    if (level != index) {
        Log::Warning("quality level {} is out of range 0..{}; using {}", index, last, level);
    }
    QualityState& s = State();
    if (level == s.level) return;
    // Stored before the event is raised, so a handler that asks for the level gets the new one.
    s.level = level;
    s.changed.Raise(level);
}

Event<int>& QualitySettings::QualityLevelChanged() {
    return State().changed;
}

void QualitySettings::ResetForTests() {
    State().level = kDefaultLevel;
}

}  // namespace engine
