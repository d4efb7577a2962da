/*
 * Shows a flash by putting an override material on the object's mesh renderers and taking it off
 * when a countdown ends. Flash sets the material and left_; Update counts left_ down and clears
 * the override once it runs out. A call during a flash replaces both the colour and the time left.
 */
#include "scenes/templates/feedback/HitFlash.h"

#include <map>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace vantry::scenes {
namespace {

// One flash material per colour, shared by every flashing object (one more draw at most).
std::shared_ptr<engine::Material> FlashMaterial(const engine::Color& color) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>> made;
    // Looking up a new colour inserts a null entry, which the next lines fill; later calls get the
    // same material back.
    auto& material = made[{color.r, color.g, color.b}];
    if (!material) {
        material = std::make_shared<engine::Material>(engine::Shaders::Lit);
        material->SetName("HitFlash");
        material->SetColor(color);
        material->SetColor(engine::MaterialProperty::Emission,
                           {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1.0f});
    }
    return material;
}

}  // namespace

void HitFlash::Flash(const engine::Color& color, float seconds) {
    // The search runs on the first flash and its result is kept, so a renderer added to the
    // children later does not light up.
    if (!partsFound_) {
        for (engine::Renderer* r :
             GetSceneObject().GetComponentsInChildren<engine::Renderer>(true)) {
            // Flames and texts keep their own look.
            const engine::RendererKind kind = r->Kind();
            if (kind == engine::RendererKind::Mesh || kind == engine::RendererKind::SkinnedMesh)
                parts_.emplace_back(r);
        }
        partsFound_ = true;
    }
    left_ = seconds;
    SetParts(FlashMaterial(color));
}

void HitFlash::Update() {
    // Returning while idle means the override is cleared once, in the frame the countdown runs
    // out.
    if (left_ <= 0.0f) return;
    left_ -= engine::Time::DeltaTime();
    if (left_ <= 0.0f) SetParts(nullptr);
}

void HitFlash::OnDisable() {
    // A pooled copy comes back unlit.
    left_ = 0.0f;
    SetParts(nullptr);
}

void HitFlash::SetParts(const std::shared_ptr<engine::Material>& material) {
    for (const engine::Ref<engine::Renderer>& r : parts_) {
        if (r) r->SetOverrideMaterial(material);
    }
}

}  // namespace vantry::scenes
