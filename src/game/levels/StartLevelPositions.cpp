/*
 * Places the hero in Awake by the current mission index, which must be set before the scene loads;
 * an index past the list makes at() throw.
 */
#include "game/levels/StartLevelPositions.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "game/levels/LevelData.h"

namespace vantry {

void StartLevelPositions::Awake() {
    const int index = GameData::Instance()->levelData->CurrentLevelIndex();
    engine::Transform& start = *startPosition.at(static_cast<std::size_t>(index));
    playerTransform->SetPositionAndRotation(start.Position(), start.Rotation());
    start.GetSceneObject().SetActive(true);
}

}  // namespace vantry
