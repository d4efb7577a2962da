#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
class Image;
class Transform;
}  // namespace engine

namespace vantry {

// Turns the relayed points into the play's total: reports within `comboCooldown` of each other
// build a combo, and each adds its points times the combo count to the game state's score.
// Shows the total with a green flash and a swell (for eyes that do not tell the green), and the
// combo count in a group that fades out, the count swelling as a combo grows.
class GUIComboCounter : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Text> totalScores;
    engine::Ref<engine::Text> comboTextStatic;
    float comboCooldown = 2.0f;  // seconds: longest gap that continues a combo; fade length
    engine::Ref<engine::Text> comboText;
    engine::Ref<engine::SceneObject> comboHitGameobject;
    engine::Ref<engine::Image> comboHitImage;

    int ComboCount() const { return comboCount; }

    // Subscribed to ScoresChanged; `scores` are one report's multiplied points.
    void ChangeComboCounter(int scores);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTotal();
    // Swells `target` a moment and back.
    static void Pulse(engine::Transform& target);
    void SetComboAlpha(float alpha);
    engine::Routine FadeInComboInfo();

    float lastTimeBotDied = 0.0f;  // game clock of the last report of any kind
    int comboCount = 0;
    engine::Color totalScoresStartColor;
    engine::RoutineHandle fade;
};

}  // namespace vantry
