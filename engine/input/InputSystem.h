#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSource.h"

namespace engine {

// The virtual buttons and axes the game reads by name (through Input), fed by InputSources.
// Sources report whenever they like; the system samples them at the start of each frame:
//  - a button's held state and its axes are fixed for the whole frame;
//  - "went down" / "went up" are latched twice: once for the frame (read in Update and the
//    rest of the frame) and once for the physics steps (read inside FixedUpdate). A change is
//    seen by the frame that sampled it and by the first physics step from then on, whether
//    that step comes in the same frame or a later one; further steps do not see it again.
//  - a press and release between two samples count as one down and one up.
// Add it before the other systems: it must sample first.
class InputSystem final : public System {
public:
    // Keys (and the like) move GetAxis by this many units a second towards their value ...
    static constexpr float kAxisSensitivity = 3.0f;
    // ... and back to 0 by this many once let go.
    static constexpr float kAxisGravity = 3.0f;

    // Defines the game's names: buttons "Fire1", "Jump", "Flying", "Recenter" (the game's),
    // "Cancel", "Pause", "Submit", "Map", "Speed", "NavigateUp" / "Down" / "Left" / "Right" (the
    // interface's); axes "Horizontal",
    // "Vertical", "LookHorizontal", "LookVertical", "MouseX", "MouseY" (see InputNames).
    InputSystem();

    // The input system of the running engine, or nullptr when it has none.
    static InputSystem* Find();

    // An interface button ("Cancel", "Submit", ...) is not held back by HoldBackGameButtons.
    void DefineButton(std::string_view name, bool forInterface = false);
    void DefineAxis(std::string_view name);
    bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }
    bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }

    // The system owns its sources; the returned reference lives until RemoveSource or the end
    // of the engine.
    template <class T, class... Args>
    T& AddSource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *source;
        Adopt(std::move(source));
        return ref;
    }
    // Lets go of everything the source held (seen as releases) and deletes it.
    void RemoveSource(InputSource& source);

    // Unknown names read false / 0 and log one warning per name.
    bool GetButton(std::string_view name) const;
    // Inside a physics step (Time::InFixedStep) these read the step latch, elsewhere the frame
    // latch.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // -1..1; keys smoothed (see AxisResponse).
    float GetAxis(std::string_view name) const;
    // -1..1, as the sources give it.
    float GetAxisRaw(std::string_view name) const;

    // The kind of device the player used last: the sources report a key, a pad button or stick,
    // the pointer dispatch a mouse press or a touch. Keyboard and mouse until something else is
    // used (a phone build may say Touch at start).
    InputDevice DeviceInUse() const { return device_; }
    // While held back (a modal screen is up), the presses of the game's buttons (every button
    // but the interface's) are not seen: GetButtonDown reads false, and a press made meanwhile
    // is not delivered later either, so the key that closes a window does not act in the game
    // behind it once it is gone. Holds and releases still read as they are.
    void HoldBackGameButtons(bool holdBack);
    bool GameButtonsHeldBack() const { return holdBack_; }

    // Raises DeviceInUseChanged, at once, when `device` differs from the one in use.
    void UseDevice(InputDevice device);
    Event<InputDevice> DeviceInUseChanged;

    // Which keys and pad buttons feed which actions (InputBindings). Setting them lets the
    // device sources re-read what is held (a key held across the change feeds its new action)
    // and raises BindingsChanged, so labels naming keys refresh.
    const InputBindings& Bindings() const { return bindings_; }
    void SetBindings(const InputBindings& bindings);
    Event<> BindingsChanged;

    // Catching a control to bind. While a capture waits, every key and pad button going down
    // is kept from the virtual buttons (releases still pass): the first of `kind` that no action
    // may never take (InputBindings::IsReserved) ends it, caught; Esc ends it with nothing;
    // others are ignored. The caller reads the end with TakeCaptureResult.
    void BeginCapture(InputControl::Kind kind);
    // Ends a waiting capture with nothing (a click elsewhere, a time-out).
    void CancelCapture();
    bool IsCapturing() const { return capture_ == CaptureState::Waiting; }
    // Once a capture ended: true, with what was caught (none when it was cancelled), and the
    // system is idle again; false while one waits or none was begun.
    bool TakeCaptureResult(InputControl& caught);
    // Called by the sources for each control going down; true when a capture took it.
    bool OfferToCapture(const InputControl& control);

    void FrameBegin(float realDeltaTime) override;
    void BeforeFixedStep() override;
    void AfterFixedStep() override;

private:
    friend class InputSource;
    struct Button {
        std::string name;
        bool forInterface = false;
        int holders = 0;  // sources holding it now
        // Since the last sample.
        bool wentDown = false;
        bool wentUp = false;
        // Sampled at the frame's start.
        bool held = false;
        bool frameDown = false;
        bool frameUp = false;
        // Waiting for the next physics step, and seen by the step running now.
        bool stepDownPending = false;
        bool stepUpPending = false;
        bool stepDown = false;
        bool stepUp = false;
    };
    struct Axis {
        std::string name;
        float raw = 0.0f;
        float smoothed = 0.0f;
    };

    void Adopt(std::unique_ptr<InputSource> source);
    void SourceButtonChanged(std::string_view name, bool held);
    Button* FindButton(std::string_view name);
    const Button* FindButton(std::string_view name) const;
    const Axis* FindAxis(std::string_view name) const;
    const Button* ButtonOrWarn(std::string_view name) const;
    void WarnOnce(std::string_view kind, std::string_view name) const;
    static void Smooth(float& smoothed, float target, float realDeltaTime);

    enum class CaptureState { Idle, Waiting, Ended };

    InputDevice device_ = InputDevice::KeyboardMouse;
    InputBindings bindings_ = InputBindings::Defaults();
    CaptureState capture_ = CaptureState::Idle;
    InputControl::Kind captureKind_ = InputControl::Kind::Key;
    InputControl caught_;
    bool holdBack_ = false;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<Button> buttons_;
    std::vector<Axis> axes_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
