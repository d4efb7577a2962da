/*
 * Each LateUpdate measures the distance from hero to target, refreshes the texts and icons, and
 * then shows either the marker at the target's screen point or the arrow on the edge of an inset
 * frame. The frame is worked out in pixels from insets given in canvas units. The last distance
 * and kind are remembered, so texts and sprites are rewritten only on a change.
 */
#include "world/TargetIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnPoses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry {

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
    // Asked every frame, so it acts only when the object's own flag differs; a null object is
    // skipped.
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

bool TargetIndicator::MarkerShowing() const {
    return marker && marker->ActiveInHierarchy();
}

bool TargetIndicator::ArrowShowing() const {
    return edge && edge->ActiveInHierarchy();
}

void TargetIndicator::Start() {
    Show(false, false);
}

void TargetIndicator::Show(bool onScreen, bool offScreen) {
    SetShown(marker.Get(), onScreen);
    SetShown(edge.Get(), offScreen);
}

void TargetIndicator::SetDistance(int metres) {
    // The stored value starts at -1, which no rounded distance equals, so the first call writes
    // the texts.
    if (metres == shownMetres_) return;
    shownMetres_ = metres;
    std::string text = engine::Localization::Get("pointerMetres");
    const std::string slot = "{metres}";
    if (const auto at = text.find(slot); at != std::string::npos)
        text.replace(at, slot.size(), std::to_string(metres));
    if (markerDistance) markerDistance->SetText(text);
    if (edgeDistance) edgeDistance->SetText(text);
}

void TargetIndicator::SetIcon(TargetPointer::TargetKind kind) {
    if (kind == shownKind_) return;
    shownKind_ = kind;
    auto it = kindIcons.find(kind);
    // A kind without an entry gives a null sprite, which hides the icons below instead of leaving
    // the previous kind's picture.
    engine::Sprite* sprite = it == kindIcons.end() ? nullptr : it->second.Get();
    for (const engine::Ref<engine::Image>& icon : {markerIcon, edgeIcon}) {
        if (!icon) continue;
        icon->sprite = sprite;
        SetShown(&icon->GetSceneObject(), sprite != nullptr);
    }
}

void TargetIndicator::LateUpdate() {
    const engine::Transform* target = pointer ? pointer->Target() : nullptr;
    const engine::Transform* hero = pointer ? pointer->hero.Get() : nullptr;
    if (!target || !hero || !gameCamera || !marker || !edge) {
        Show(false, false);
        return;
    }
    const engine::Vector3 targetAt = engine::DrawnPosition(*target);
    const float metres = engine::Distance(targetAt, engine::DrawnPosition(*hero));
    if (metres < hideWithin) {
        Show(false, false);
        return;
    }
    // At the default hideWithin of 3.5 the smallest number shown is 4, because lround takes 3.5
    // up.
    SetDistance(static_cast<int>(std::lround(metres)));
    SetIcon(pointer->Kind());

    const engine::Canvas* canvas = engine::RectTransform::Require(*marker).GetRootCanvas();
    // Without a root canvas the insets count as plain pixels.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const engine::Vector2 screen{static_cast<float>(gameCamera->PixelWidth()),
                                 static_cast<float>(gameCamera->PixelHeight())};
    const engine::Vector2 low{insetSide * scale, insetBottom * scale};
    const engine::Vector2 high = screen - engine::Vector2{insetSide * scale, insetTop * scale};
    // The insets differ, so this is not the screen's centre: 1920 by 1080 at scale 1 gives a frame
    // from (90, 90) to (1830, 830) with its middle at (960, 460).
    const engine::Vector2 middle = (low + high) * 0.5f;
    // At least one pixel each way, so a screen smaller than the insets still gives a positive
    // reach.
    const engine::Vector2 half = glm::max((high - low) * 0.5f, engine::Vector2(1.0f));

    const bool ring = pointer->Kind() == TargetPointer::TargetKind::Ring;
    const engine::Vector3 point = targetAt + engine::Vector3{0.0f, ring ? 0.0f : aboveTarget, 0.0f};
    const engine::Transform& eye = gameCamera->GetTransform();
    const engine::Vector3 local = glm::inverse(eye.Rotation()) * (point - eye.Position());
    engine::Vector2 way;
    // Projection is used only beyond the near plane, since a point behind the eye would project
    // mirrored.
    if (local.z > gameCamera->nearClipPlane) {
        const engine::Vector3 s = gameCamera->WorldToScreenPoint(point);
        const engine::Vector2 at{s.x, s.y};
        // Read before Show changes it. With the right edge at 1830 and scale 1, a shown marker
        // stays until 1860, but a hidden one returns only at 1830.
        const float slack = MarkerShowing() ? keepMarker * scale : 0.0f;
        if (at.x >= low.x - slack && at.x <= high.x + slack && at.y >= low.y - slack &&
            at.y <= high.y + slack) {
            Show(true, false);
            marker->GetTransform().SetPosition({at.x, at.y, 0.0f});
            return;
        }
        way = at - middle;
    } else {
        // Behind the camera: which way to turn, from where it is beside and above the view.
        way = {local.x, local.y};
    }
    // A target almost exactly in line has no usable direction and cannot be normalized, so the
    // arrow then points down.
    direction_ = glm::length(way) > 1e-4f ? glm::normalize(way) : engine::Vector2{0.0f, -1.0f};
    // Where the way from the middle leaves the frame.
    const float reach =
        std::min(std::abs(direction_.x) > 1e-6f ? half.x / std::abs(direction_.x) : 1e9f,
                 std::abs(direction_.y) > 1e-6f ? half.y / std::abs(direction_.y) : 1e9f);
    // The nearer edge wins: with a half size of 870 by 370 and direction (0.6, 0.8), the reaches
    // are 1450 and 462.5, which puts the arrow on the top edge, 277.5 right of the middle.
    const engine::Vector2 at = middle + direction_ * reach;
    Show(false, true);
    edge->GetTransform().SetPosition({at.x, at.y, 0.0f});
    if (arrow) {
        // atan2 measures from the right, while the picture points up, hence the 90 taken off: up
        // gives 0 and right gives -90.
        const float degrees = glm::degrees(std::atan2(direction_.y, direction_.x)) - 90.0f;
        arrow->GetTransform().SetLocalRotation(
            engine::QuatAngleAxis(degrees, engine::Vec3::Forward));
    }
    if (arrowLabel)
        engine::RectTransform::Require(*arrowLabel).SetAnchoredPosition(-direction_ * labelInside);
}

}  // namespace vantry
