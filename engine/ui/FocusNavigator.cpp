/*
 * Turns button and axis input into focus moves and presses on the Selectables under the root
 * canvases. Update runs Navigate, which reads input, drops a lost focus through Validate, then
 * shows, lands, moves or submits; afterwards Update ends a submit hold that no longer applies.
 * Focus changes go through Take, which refreshes both the old and the new widget. Land fills an
 * empty focus from Pick, which draws on the history that Validate writes. Focusability is asked
 * anew at each use rather than cached, since screens open and close between frames.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Cap on history_: when Validate adds a ninth entry, the oldest is dropped.
constexpr std::size_t kHistory = 8;

// Screen space with y pointing up, matching the rects that Neighbour compares, so Up is +1.
Vector2 Unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1.0f, 0.0f};
        case MoveDirection::Right:
            return {1.0f, 0.0f};
        case MoveDirection::Up:
            return {0.0f, 1.0f};
        case MoveDirection::Down:
            return {0.0f, -1.0f};
    }
    // Reached for no listed direction; it gives the function a value on every path.
    return {0.0f, 0.0f};
}

// The stronger of the two axes, once past the threshold.
std::optional<MoveDirection> DirectionOf(const Vector2& axes) {
    const float x = std::abs(axes.x);
    const float y = std::abs(axes.y);
    // Exactly 0.5 already counts as a push; below that on both axes the stick is at rest.
    if (std::max(x, y) < FocusNavigator::kAxisThreshold) return std::nullopt;
    // A tie goes to the horizontal: (0.6, -0.6) gives Right.
    if (x >= y) return axes.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return axes.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

Rect ScreenRectOf(const Selectable& s) {
    return RectTransform::Require(s.GetSceneObject()).ScreenRect();
}

// The gap between two spans on one axis; 0 when they overlap.
float Gap(float minA, float maxA, float minB, float maxB) {
    // Spans 0..10 and 14..20 give 14 - 10 = 4. Spans that merely touch give 0, so they count as
    // overlapping.
    return std::max({0.0f, minB - maxA, minA - maxB});
}

// Depth first, a parent before its children, so the list comes out back to front. An inactive
// object cuts off its whole subtree.
void CollectSelectables(SceneObject& o, std::vector<Selectable*>& out) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (auto* s = dynamic_cast<Selectable*>(c.get())) out.push_back(s);
    }
    for (std::size_t i = 0; i < o.Children().size(); ++i)
        CollectSelectables(*o.Children()[i], out);
}

}  // namespace

FocusNavigator::FocusNavigator(UiSystem& ui) : ui_(ui) {}

bool FocusNavigator::IsFocusable(const Selectable& s) const {
    return s.navigation.mode != NavigationMode::None && ui_.Events().IsReachable(s);
}

std::vector<Selectable*> FocusNavigator::Focusables() const {
    std::vector<Selectable*> all;
    for (Canvas* canvas : ui_.RootCanvasesInDrawOrder())
        CollectSelectables(canvas->GetSceneObject(), all);
    // Erasing keeps the order of the rest, which Pick needs to find the front-most default.
    std::erase_if(all, [this](const Selectable* s) { return !IsFocusable(*s); });
    return all;
}

Selectable* FocusNavigator::Neighbour(const Selectable& from, MoveDirection direction) const {
    // Explicit links are final: an empty link, or one to a widget that cannot take the focus now,
    // gives null, with no fall back to the search below.
    if (from.navigation.mode == NavigationMode::Explicit) {
        const Selectable::Navigation& n = from.navigation;
        const Ref<Selectable>* to = nullptr;
        switch (direction) {
            case MoveDirection::Left:
                to = &n.selectOnLeft;
                break;
            case MoveDirection::Right:
                to = &n.selectOnRight;
                break;
            case MoveDirection::Up:
                to = &n.selectOnUp;
                break;
            case MoveDirection::Down:
                to = &n.selectOnDown;
                break;
        }
        Selectable* target = to ? to->Get() : nullptr;
        return target && IsFocusable(*target) ? target : nullptr;
    }
    // The nearest widget ahead, those in line with this one (overlapping it across the move)
    // first, so a row or column is followed before a jump diagonally; among the rest, how far
    // one lies off to the side counts double.
    const Vector2 d = Unit(direction);
    const Rect a = ScreenRectOf(from);
    const Vector2 c = a.Center();
    // The axis of the move; gap and side are then measured on the other one.
    const bool horizontal = d.y == 0.0f;
    Selectable* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Focusables()) {
        if (s == &from) continue;
        const Rect b = ScreenRectOf(*s);
        const Vector2 v = b.Center() - c;
        const float along = v.x * d.x + v.y * d.y;
        // The other centre must lie more than half a pixel ahead, which drops widgets behind this
        // one or level with it.
        if (along <= 0.5f) continue;
        const float side = std::abs(horizontal ? v.y : v.x);
        const float gap = horizontal ? Gap(a.y, a.y + a.height, b.y, b.y + b.height)
                                     : Gap(a.x, a.x + a.width, b.x, b.x + b.width);
        const bool inLine = gap == 0.0f;
        // Once something in line is found, a widget out of line is not considered, however near it
        // is.
        if (bestInLine && !inLine) continue;
        // Lower is better. Moving right, a widget 100 ahead with gap 10 and side 50 scores 100 +
        // 20 + 12.5 = 132.5; one 60 ahead with gap 40 and side 80 scores 60 + 80 + 20 = 160, so
        // the farther but straighter one wins.
        const float score = along + 2.0f * gap + 0.25f * side;
        // The first widget in line replaces an out-of-line best whatever their scores. On equal
        // scores the earlier in draw order stays.
        if ((inLine && !bestInLine) || score < bestScore) {
            bestScore = score;
            best = s;
            bestInLine = inLine;
        }
    }
    return best;
}

// Consumes history as it searches, so call it just when the result will become the focus, as Land
// does. Gives null when nothing is focusable.
Selectable* FocusNavigator::Pick() {
    // Back where the player was, the newest first; what is still out of reach stays for later.
    std::erase_if(history_, [](const Ref<Selectable>& r) { return !r; });
    // Empty refs were purged above, so each entry can be dereferenced here.
    for (std::size_t i = history_.size(); i-- > 0;) {
        Selectable* earlier = history_[i].Get();
        if (IsFocusable(*earlier)) {
            // Cuts the history from the chosen entry to the end. With A, B, C stored and C out of
            // reach, B is returned and A alone remains.
            history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(i), history_.end());
            return earlier;
        }
    }
    const std::vector<Selectable*> all = Focusables();
    // Backwards through the draw order, so the front-most default is met first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->defaultFocus) return *it;
    }
    const Vector2 centre = ui_.ScreenSize() * 0.5f;
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* s : all) {
        const float distance = glm::length(ScreenRectOf(*s).Center() - centre);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = s;
        }
    }
    return best;
}

void FocusNavigator::Take(Selectable* selectable) {
    Selectable* old = focused_.Get();
    if (old == selectable) return;
    // Set before the ApplyState calls, so that a widget asking IsShownOn gets the new answer, the
    // old one included.
    focused_ = selectable;
    if (old) old->ApplyState();
    if (selectable) selectable->ApplyState();
}

bool FocusNavigator::SetFocus(Selectable& selectable) {
    if (!IsFocusable(selectable)) return false;
    Take(&selectable);
    return true;
}

// Checks the navigation mode but not reachability; a widget that cannot hold the focus is dropped
// by the next Validate. Pressing a widget with mode None leaves the focus where it was.
void FocusNavigator::Remember(Selectable& selectable) {
    if (selectable.navigation.mode == NavigationMode::None) return;
    // Hidden before the move, so neither widget is refreshed as shown along the way.
    SetShown(false);
    Take(&selectable);
}

void FocusNavigator::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    if (Selectable* s = focused_.Get()) s->ApplyState();
}

void FocusNavigator::Validate() {
    Selectable* s = focused_.Get();
    if (!s) {
        // No widget is left behind the ref, so there is nothing to remember for Pick.
        focused_ = nullptr;
        return;
    }
    if (IsFocusable(*s)) return;
    history_.emplace_back(s);
    if (history_.size() > kHistory) history_.erase(history_.begin());
    Take(nullptr);
}

void FocusNavigator::Land() {
    // Pick is skipped while there is a focus, since it would use up history entries.
    if (!focused_) Take(Pick());
}

void FocusNavigator::Move(MoveDirection direction) {
    Validate();
    Selectable* from = focused_.Get();
    if (!from) {
        Land();
        return;
    }
    // True means the widget used the step itself, and the focus stays.
    if (from->OnMove(direction)) return;
    if (Selectable* to = Neighbour(*from, direction)) Take(to);
}

void FocusNavigator::Submit() {
    Validate();
    // Kept as a Ref, since OnSubmit may destroy the widget; the check after the call then finds it
    // empty.
    Ref<Selectable> s = focused_.Get();
    if (!s) return;
    s->OnSubmit();
    // The press may have closed its own screen; then there is nothing to hold.
    if (s && focused_ == s && IsFocusable(*s)) SetSubmitHeld(s.Get());
}

void FocusNavigator::SetSubmitHeld(Selectable* selectable) {
    // A copy, because the member is overwritten before the old widget is told of its release.
    Ref<Selectable> old = submitHeld_;
    if (old.Get() == selectable) return;
    submitHeld_ = selectable;
    // The old widget is released before the new one is held. The pairs hold copies of the refs, so
    // a handler that changes submitHeld_ does not disturb the loop.
    for (const auto& [s, held] : {std::pair{old, false}, std::pair{submitHeld_, true}}) {
        if (!s) continue;
        s->submitHeld_ = held;
        s->ApplyState();
        ui_.Events().SubmitHold(s->GetSceneObject(), held);
    }
}

std::optional<FocusOutline> FocusNavigator::Outline() const {
    const Selectable* s = IsShown() ? focused_.Get() : nullptr;
    // The focus may have been disabled since the last Update, which is when Validate would drop
    // it.
    if (!s || !s->IsActiveAndEnabled()) return std::nullopt;
    const auto& rect = RectTransform::Require(s->GetSceneObject());
    return FocusOutline{s->GetTransform().LocalToWorld(), rect.LocalRect()};
}

void FocusNavigator::Update(float realDeltaTime) {
    // Must come before the hold check: a focus moved here ends the hold in the same frame, and a
    // tap already let go is begun in Submit and ended just below.
    Navigate(realDeltaTime);
    Selectable* held = submitHeld_.Get();
    if (held && !(Input::GetButton(InputNames::Submit) && IsShownOn(*held) && IsFocusable(*held)))
        SetSubmitHeld(nullptr);
}

void FocusNavigator::Navigate(float realDeltaTime) {
    // Keys and the d-pad as buttons (a tap is seen even when it is over within a frame), else
    // the stick through the axes.
    constexpr struct {
        std::string_view button;
        MoveDirection direction;
    } kSteps[] = {
        {InputNames::NavigateUp, MoveDirection::Up},
        {InputNames::NavigateDown, MoveDirection::Down},
        {InputNames::NavigateLeft, MoveDirection::Left},
        {InputNames::NavigateRight, MoveDirection::Right},
    };
    std::optional<MoveDirection> pressed;
    std::optional<MoveDirection> direction;
    for (const auto& s : kSteps) {
        if (!pressed && Input::GetButtonDown(s.button)) pressed = s.direction;
        if (!direction && Input::GetButton(s.button)) direction = s.direction;
    }
    // The axes count just when no direction button is down.
    if (!direction) {
        direction = DirectionOf(
            {Input::GetAxisRaw(InputNames::Horizontal), Input::GetAxisRaw(InputNames::Vertical)});
    }
    // A tap already let go shows up in `pressed` alone, so this is what makes it step.
    if (pressed) direction = pressed;
    bool step = false;
    // Letting go counts as a change too: it clears held_ and makes no step. A new press of the
    // same direction steps at once without waiting for the repeat.
    const bool fresh = pressed.has_value() || direction != held_;
    if (fresh) {
        held_ = direction;
        step = direction.has_value();
        repeatIn_ = kRepeatDelay;
    } else if (direction) {
        repeatIn_ -= realDeltaTime;
        if (repeatIn_ <= 0.0f) {
            step = true;
            // Added rather than reset, so the overshoot carries over: 0.01 left less a 0.016 frame
            // is -0.006, and the next wait is 0.114. One frame makes at most one step.
            repeatIn_ += kRepeatInterval;
        }
    }
    const bool submit = Input::GetButtonDown(InputNames::Submit);
    // The back key is the screens' own; it still tells that keys are in use.
    const bool back = Input::GetButtonDown(InputNames::Cancel);

    Validate();
    // A held key goes on only from where its own steps left the focus.
    if (step && !fresh && (!shown_ || focused_.Get() != heldAt_.Get())) step = false;
    if (back && !step && !submit && !shown_) {
        SetShown(true);
        Land();
        return;
    }
    if ((step || submit) && !shown_) {
        // Into view first; nothing moves or is pressed unseen.
        SetShown(true);
        // A focus left by the pointer stays; this picks one just when there is none.
        Land();
        // Lets the same key, still held, repeat from here.
        if (step) heldAt_ = focused_;
        return;
    }
    if (!shown_) return;
    // The focus was lost while in view. Landing uses up this frame's input, so a Submit in the
    // same frame does not press the widget just landed on.
    if (!focused_) {
        Land();
        if (step && fresh) heldAt_ = focused_;
        return;
    }
    if (step) {
        // A step is set just when a direction exists, so the dereference holds.
        Move(*direction);
        // Recorded even if the focus stayed put, so a held key keeps repeating into a widget that
        // uses the steps itself.
        heldAt_ = focused_;
    }
    // After the move: with both in one frame, the press goes to the newly focused widget.
    if (submit) Submit();
}

void FocusNavigator::OnPointerDown() {
    // The focus itself is kept, so the next key shows it again. A running submit hold ends at the
    // next Update, where IsShownOn fails.
    SetShown(false);
}

}  // namespace engine
