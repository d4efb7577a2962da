#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
class Button;
class AudioSource;
}  // namespace engine

namespace vantry {

class GameState;
class GameTimeController;
class RewardVideoButton;
class SceneLoader;
class LevelData;
class Level;

// The win screen: on the play's win it pauses, pays the mission's reward, marks the mission
// completed and the next one opened, and writes the save file; a rewarded video pays the reward
// once more. It shows and pays once per play; the score it shows follows the points that still
// arrive after the win.
class GameStateFinish : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<GameState> game;
    engine::Ref<engine::SceneObject> winMenu;
    engine::Ref<GameTimeController> time;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> scoresText;
    engine::Ref<engine::Text> xpText;  // may be absent
    engine::Ref<engine::AudioSource> winAudioSource;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<RewardVideoButton> doubleRewardButton;
    engine::Ref<SceneLoader> sceneLoader;

    engine::Ref<LevelData> levelData;  // from GameData, before the first frame
    int currentReward = 0;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Game_Win();
    int GetScoresForLevel(Level* currentLevel, GameTimeController* time) const;
    void LevelFinished(int reward, int scores, int xp);
    void Reward();
    void ShowScores(int scores);
    bool subscribed = false;
    bool shown = false;
};

}  // namespace vantry
