/*
 * Merges the sources into named buttons and axes, and decides which frame or physics step sees a
 * press. Sources set flags on a button as its state changes; FrameBegin polls them, turns the
 * flags into this frame's presses and releases, queues the same for physics and merges the axes.
 * BeforeFixedStep then hands the queue to one step, and AfterFixedStep ends it. The live bindings,
 * the capture of a new control and the device in use are kept here too.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// A handful of names each: a scan beats a map.
template <class Vector>
auto FindByName(Vector& items, std::string_view name) -> decltype(&items[0]) {
    // The pointer leads into the vector and is good until the vector grows.
    for (auto& item : items) {
        if (item.name == name) return &item;
    }
    return nullptr;
}
}  // namespace

InputSystem::InputSystem() {
    // These belong to play, so HoldBackGameButtons silences their presses; the next group is
    // marked for the interface and keeps working.
    for (std::string_view b :
         {InputNames::Fire1, InputNames::Jump, InputNames::Flying, InputNames::Recenter})
        DefineButton(b);
    for (std::string_view b :
         {InputNames::Cancel, InputNames::Pause, InputNames::Submit, InputNames::Map,
          InputNames::Speed, InputNames::NavigateUp, InputNames::NavigateDown,
          InputNames::NavigateLeft, InputNames::NavigateRight})
        DefineButton(b, true);
    for (std::string_view a :
         {InputNames::Horizontal, InputNames::Vertical, InputNames::LookHorizontal,
          InputNames::LookVertical, InputNames::MouseX, InputNames::MouseY})
        DefineAxis(a);
}

InputSystem* InputSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::DefineButton(std::string_view name, bool forInterface) {
    if (HasButton(name)) return;
    Button b{std::string(name), forInterface};
    // A source may already hold the name. Counting it now keeps its later release from taking the
    // count below zero; no press is reported for it.
    for (const auto& s : sources_)
        b.holders += s->Holds(name) ? 1 : 0;
    buttons_.push_back(std::move(b));
}

void InputSystem::DefineAxis(std::string_view name) {
    if (!HasAxis(name)) axes_.push_back(Axis{std::string(name)});
}

void InputSystem::Adopt(std::unique_ptr<InputSource> source) {
    source->system_ = this;
    // Buttons pressed before the source had a system are counted now and show as pressed in the
    // next frame.
    for (const std::string& b : source->held_)
        SourceButtonChanged(b, true);
    sources_.push_back(std::move(source));
}

void InputSystem::RemoveSource(InputSource& source) {
    auto it = std::find_if(sources_.begin(), sources_.end(),
                           [&](const auto& s) { return s.get() == &source; });
    if (it == sources_.end()) return;
    // Must come while system_ is still set, so the system's counts drop, and before the erase,
    // which destroys the source.
    source.ReleaseAll();
    source.system_ = nullptr;
    sources_.erase(it);
}

void InputSystem::SourceButtonChanged(std::string_view name, bool held) {
    Button* b = FindButton(name);
    if (!b) {
        WarnOnce("button", name);
        return;
    }
    // Only the first holder and the last release count as changes. With a key and a pad on Jump,
    // the count goes 0, 1, 2, 1, 0: wentDown is set at the first step and wentUp at the last. A
    // tap between two frames leaves both flags set and the count at 0.
    const bool wasHeld = b->holders > 0;
    b->holders += held ? 1 : -1;
    const bool isHeld = b->holders > 0;
    if (!wasHeld && isHeld) b->wentDown = true;
    if (wasHeld && !isHeld) b->wentUp = true;
}

void InputSystem::HoldBackGameButtons(bool holdBack) {
    if (holdBack == holdBack_) return;
    holdBack_ = holdBack;
    if (!holdBack) return;
    // What went down before the hold and no step has seen yet belongs to the game behind.
    for (Button& b : buttons_) {
        if (!b.forInterface) b.stepDownPending = false;
    }
}

void InputSystem::UseDevice(InputDevice device) {
    if (device == device_) return;
    device_ = device;
    DeviceInUseChanged.Raise(device);
}

void InputSystem::SetBindings(const InputBindings& bindings) {
    if (bindings == bindings_) return;
    // Stored before the sources are told, since they read the new table through Bindings().
    // Listeners hear of it last.
    bindings_ = bindings;
    for (auto& s : sources_)
        s->OnBindingsChanged();
    BindingsChanged.Raise();
}

void InputSystem::BeginCapture(InputControl::Kind kind) {
    capture_ = CaptureState::Waiting;
    captureKind_ = kind;
    caught_ = {};
}

void InputSystem::CancelCapture() {
    if (capture_ != CaptureState::Waiting) return;
    capture_ = CaptureState::Ended;
    caught_ = {};
}

// Succeeds once for a finished capture and makes it idle again; a cancelled one gives an empty
// control.
bool InputSystem::TakeCaptureResult(InputControl& caught) {
    if (capture_ != CaptureState::Ended) return false;
    caught = caught_;
    capture_ = CaptureState::Idle;
    caught_ = {};
    return true;
}

// While a capture waits, it takes whatever is offered, so nothing reaches the game. A reserved key
// or a control of the other kind is swallowed and the wait goes on: J does not end a capture of a
// pad button, but Esc does.
bool InputSystem::OfferToCapture(const InputControl& control) {
    if (capture_ != CaptureState::Waiting) return false;
    if (control == InputControl::Key(InputBindings::kCaptureCancelKey)) {
        CancelCapture();
    } else if (control.kind == captureKind_ && !InputBindings::IsReserved(control)) {
        capture_ = CaptureState::Ended;
        caught_ = control;
    }
    return true;
}

void InputSystem::FrameBegin(float realDeltaTime) {
    // Polling comes first, so what the sources report now belongs to this frame.
    for (auto& s : sources_)
        s->Poll(realDeltaTime);

    for (Button& b : buttons_) {
        // Dropped before it is copied, so neither the frame nor a step sees the press. Holding and
        // releasing still come through.
        if (holdBack_ && !b.forInterface) b.wentDown = false;
        b.held = b.holders > 0;
        b.frameDown = b.wentDown;
        b.frameUp = b.wentUp;
        // Added to what is waiting, not overwritten: a press in a frame without a physics step
        // stays until a step runs.
        b.stepDownPending = b.stepDownPending || b.wentDown;
        b.stepUpPending = b.stepUpPending || b.wentUp;
        b.wentDown = b.wentUp = false;
    }

    for (auto& s : sources_) {
        for (InputSource::AxisInput& a : s->axes_) {
            if (a.response == AxisResponse::Direct) {
                a.smoothed = a.value;
            } else {
                Smooth(a.smoothed, a.value, realDeltaTime);
            }
            if (!HasAxis(a.name)) WarnOnce("axis", a.name);
        }
    }
    // Largest magnitude wins; on a tie the earlier source.
    for (Axis& axis : axes_) {
        axis.raw = axis.smoothed = 0.0f;
        for (const auto& s : sources_) {
            const InputSource::AxisInput* a = s->FindAxis(axis.name);
            if (!a) continue;
            // Raw and smoothed are picked separately and can come from different sources. With a
            // stick at 0.4 and a key just pressed to -1 but smoothed to -0.1, raw is -1 and
            // smoothed is 0.4.
            if (std::abs(a->value) > std::abs(axis.raw)) axis.raw = a->value;
            if (std::abs(a->smoothed) > std::abs(axis.smoothed)) axis.smoothed = a->smoothed;
        }
    }
}

void InputSystem::BeforeFixedStep() {
    for (Button& b : buttons_) {
        // When several steps run in one frame, the first takes the waiting presses and the later
        // ones see none.
        b.stepDown = b.stepDownPending;
        b.stepUp = b.stepUpPending;
        b.stepDownPending = b.stepUpPending = false;
    }
}

void InputSystem::AfterFixedStep() {
    for (Button& b : buttons_)
        b.stepDown = b.stepUp = false;
}

bool InputSystem::GetButton(std::string_view name) const {
    const Button* b = ButtonOrWarn(name);
    return b && b->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const Button* b = ButtonOrWarn(name);
    // Tested here as well, because a hold that begins in mid-frame comes after frameDown was set.
    if (!b || (holdBack_ && !b->forInterface)) return false;
    return Time::InFixedStep() ? b->stepDown : b->frameDown;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const Button* b = ButtonOrWarn(name);
    if (!b) return false;
    return Time::InFixedStep() ? b->stepUp : b->frameUp;
}

float InputSystem::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    if (!a) WarnOnce("axis", name);
    return a ? a->smoothed : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    if (!a) WarnOnce("axis", name);
    return a ? a->raw : 0.0f;
}

InputSystem::Button* InputSystem::FindButton(std::string_view name) {
    return FindByName(buttons_, name);
}

const InputSystem::Button* InputSystem::FindButton(std::string_view name) const {
    return FindByName(buttons_, name);
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
    return FindByName(axes_, name);
}

const InputSystem::Button* InputSystem::ButtonOrWarn(std::string_view name) const {
    const Button* b = FindButton(name);
    if (!b) WarnOnce("button", name);
    return b;
}

void InputSystem::WarnOnce(std::string_view kind, std::string_view name) const {
    std::string key = std::string(kind) + ":" + std::string(name);
    // insert reports whether the name is new, so a lookup repeated each frame logs once.
    if (!warned_.insert(std::move(key)).second) return;
    Log::Warning("input: no virtual {} named '{}'; it reads as {}", kind, name,
                 kind == "axis" ? "0" : "not pressed");
}

void InputSystem::Smooth(float& smoothed, float target, float realDeltaTime) {
    // On a reversal the old push is dropped at once, so the axis starts from 0 towards the new
    // side.
    if (target != 0.0f && smoothed != 0.0f && (target > 0.0f) != (smoothed > 0.0f)) smoothed = 0.0f;
    const float rate = target == 0.0f ? kAxisGravity : kAxisSensitivity;
    // A negative time counts as 0 and moves nothing.
    const float step = rate * std::max(0.0f, realDeltaTime);
    if (smoothed < target) {
        // Stops at the target: with a step of 0.3, going from 0.8 to 1 gives 1, not 1.1.
        smoothed = std::min(target, smoothed + step);
    } else {
        smoothed = std::max(target, smoothed - step);
    }
}

}  // namespace engine
