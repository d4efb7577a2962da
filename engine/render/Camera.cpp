/*
 * Turns the camera's transform and settings into matrices and converts points between world,
 * viewport and screen. Both matrices are worked out anew at each call, so a changed field counts
 * at once and nothing has to be refreshed. Screen conversions go through the 0..1 viewport:
 * ScreenPointToRay first takes out the rect's offset and size, and WorldToScreenPoint puts them
 * back. Enabling and disabling enter the camera in the render system and remove it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera::~Camera() {
    if (registry_) registry_->Unregister(*this);
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void Camera::OnDisable() {
    if (registry_) registry_->Unregister(*this);
}

void Camera::SetLayerCullDistances(std::span<const float> distances) {
    // Cleared first, so that a shorter list leaves no old distances in the later layers.
    layerCullDistances_.fill(0.0f);
    std::copy_n(distances.begin(), std::min<std::size_t>(distances.size(), kLayerCount),
                layerCullDistances_.begin());
}

float Camera::CullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return farClipPlane;
    const float d = layerCullDistances_[static_cast<std::size_t>(layer)];
    // 0 and negative values mean unset. With the far plane at 1000, a distance of 200 stays 200
    // and 5000 is cut to 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

int Camera::PixelWidth() const {
    const int full = targetTexture ? targetTexture->Width() : Screen::Width();
    // At least 1, so a tiny rect cannot make Aspect or ScreenToViewport divide by zero.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * rect.width)));
}

int Camera::PixelHeight() const {
    const int full = targetTexture ? targetTexture->Height() : Screen::Height();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * rect.height)));
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Camera space has +Z forward; the backend's view space looks along -Z.
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The object's scale is left out, as only position and rotation go in. The flip comes after
    // the inverse: a point 5 units ahead ends at z -5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::ScreenToViewport(const Vector3& s) const {
    const int fullW = targetTexture ? targetTexture->Width() : Screen::Width();
    const int fullH = targetTexture ? targetTexture->Height() : Screen::Height();
    const float x0 = rect.x * static_cast<float>(fullW), y0 = rect.y * static_cast<float>(fullH);
    // On a 1920 px wide target with rect.x and rect.width 0.5, x0 is 960 and the view is 960 wide,
    // so pixel 1440 gives 0.5.
    return {(s.x - x0) / static_cast<float>(PixelWidth()),
            (s.y - y0) / static_cast<float>(PixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreen(const Vector3& v) const {
    const int fullW = targetTexture ? targetTexture->Width() : Screen::Width();
    const int fullH = targetTexture ? targetTexture->Height() : Screen::Height();
    const float x0 = rect.x * static_cast<float>(fullW), y0 = rect.y * static_cast<float>(fullH);
    return {x0 + v.x * static_cast<float>(PixelWidth()),
            y0 + v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Matrix4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vector4 nearPoint = inverse * Vector4(nx, ny, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(nx, ny, 1.0f, 1.0f);
    // Unprojected points are homogeneous; without the divide by w a perspective ray would start
    // and point wrongly.
    const Vector3 a = Vector3(nearPoint) / nearPoint.w;
    const Vector3 b = Vector3(farPoint) / farPoint.w;
    return {a, Normalized(b - a)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
    // A point level with a perspective camera has w 0, hence the floor. Behind the camera w is
    // negative and x and y come out mirrored; the negative z tells such a point apart.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const Transform& t = GetTransform();
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f,
            glm::dot(world - t.Position(), t.Forward())};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreen(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform& t = GetTransform();
    const Ray ray = ScreenPointToRay(screen);
    if (orthographic) {
        // The ray starts on the near plane; step along forward to the asked depth.
        return ray.origin + t.Forward() * (screen.z - nearClipPlane);
    }
    // The ray has unit length but may be oblique, while screen.z is measured along forward. At 60
    // degrees off the axis `along` is 0.5, so depth 10 needs 20 units of ray.
    const float along = glm::dot(ray.direction, t.Forward());
    return t.Position() + ray.direction * (screen.z / along);
}

Camera* Camera::Main() {
    SceneObject* o = FindObjectWithTag("MainCamera");
    if (!o) return nullptr;
    Camera* c = o->GetComponent<Camera>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

}  // namespace engine
