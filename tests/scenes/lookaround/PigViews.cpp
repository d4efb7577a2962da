/*
 * Puts pigs into the active scene, aims one shared camera at them and measures the captured
 * picture against kBackground. Both Look methods create the camera on demand and give it that
 * background colour, which lets PigPixels and Silhouette tell pig from backdrop. PixelOf goes
 * through the same camera, so a Look call has to come before it.
 */
#include "PigViews.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace vantry::test {

scenes::pig::PigModel PigViewTest::AddPig(const engine::Vector3& position,
                                          const std::string& name) {
    // A second pig finds the first one's sun by name, so the scene is not lit twice.
    if (!engine::FindObject("Sun")) {
        engine::SceneObject& sun = ActiveScene().CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        sun.AddComponent<engine::Light>().shadows = engine::LightShadows::None;
    }
    engine::SceneObject& root = ActiveScene().CreateObject(name);
    root.GetTransform().SetPosition(position);
    return scenes::pig::BuildPigModel(root);
}

namespace {
constexpr float kViewDistance = 1.8f;
}  // namespace

void PigViewTest::LookFromTheSide() {
    const float distance = kViewDistance;
    // The pose given here is overwritten below; a later Look call moves this camera instead of
    // adding another.
    if (!camera_) camera_ = &AddCamera("Camera", {0, 0, 0}, {0, 0, 1});
    camera_->backgroundColor = kBackground;
    camera_->GetTransform().SetPosition({-distance, 0.5f, 0.0f});
    camera_->GetTransform().LookAt({0.0f, 0.5f, 0.0f});
}

void PigViewTest::LookFromTheFront() {
    const float distance = kViewDistance;
    if (!camera_) camera_ = &AddCamera("Camera", {0, 0, 0}, {0, 0, 1});
    camera_->backgroundColor = kBackground;
    camera_->GetTransform().SetPosition({0.0f, 0.6f, distance});
    camera_->GetTransform().LookAt({0.0f, 0.5f, 0.0f});
}

std::pair<int, int> PigViewTest::PixelOf(const engine::Vector3& world) const {
    const engine::Vector3 screen = camera_->WorldToScreenPoint(world);
    // The casts cut off the fraction (120.7 becomes 120), and the depth in z is dropped.
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

int PigViewTest::PigPixels(const engine::PixelImage& image) {
    return CountPixels(image,
                       [](const engine::Color& c) { return !ColorNear(c, kBackground, 0.02f); });
}

PigViewTest::Box PigViewTest::Silhouette(const engine::PixelImage& image) {
    // Starts inside out, so the first pig pixel sets all four edges. With none in a 240 by 180
    // image, Width() gives -1 - 240 + 1 = -240.
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (ColorNear(image.At(x, y), kBackground, 0.02f)) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
        }
    }
    return box;
}

}  // namespace vantry::test
