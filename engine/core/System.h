#pragma once

namespace engine {

// An engine service that takes part in the frame (input, physics, navigation, tweens, audio,
// rendering). Systems are called in the order they were added, at these points of a frame:
//   FrameBegin       first: devices are read
//   BeforeFixedStep  each physics step, before the behaviours' FixedUpdate
//   FixedStep        each physics step, after FixedUpdate and step routines: the simulation
//   AfterFixedStep   each physics step, last
//   AfterUpdate      after Update and the frame's routines (tweens run here)
//   Render           after LateUpdate
//   FrameEnd         after the frame's destroys
class System {
public:
    virtual ~System() = default;
    virtual void FrameBegin(float realDeltaTime) { (void)realDeltaTime; }
    virtual void BeforeFixedStep() {}
    virtual void FixedStep(float stepTime) { (void)stepTime; }
    virtual void AfterFixedStep() {}
    virtual void AfterUpdate(float deltaTime) { (void)deltaTime; }
    virtual void Render() {}
    virtual void FrameEnd() {}
    // Whether this system puts frames on a screen (or into images): work whose only outcome is
    // what is seen may be left out while none does (headless runs).
    virtual bool Draws() const { return false; }
};

}  // namespace engine
