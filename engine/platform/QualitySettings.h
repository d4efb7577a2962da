#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The graphics quality levels, lowest first. Their names are also the localization keys of
// their labels. The renderer listens to QualityLevelChanged to apply render scale, shadows and
// draw distance. Main thread only.
namespace QualitySettings {

constexpr int kDefaultLevel = 2;  // "High"

// {"Low", "Medium", "High"}
const std::vector<std::string>& Names();
int GetQualityLevel();
// An index outside Names() is clamped into range and logged. Raises QualityLevelChanged with
// the new level when the level changes; setting the current level raises nothing.
void SetQualityLevel(int index);

Event<int>& QualityLevelChanged();

// Back to kDefaultLevel without raising the event. Subscribers stay.
void ResetForTests();

}  // namespace QualitySettings
}  // namespace engine
