/*
 * Builds the breakable crate and the splinter burst it leaves behind as two templates. The crate's
 * mesh and material are made once, on first use, and the crate's build function captures them, so
 * its copies draw with the same two objects. Crate and burst are tied only by a name: the crate
 * stores kPropBreakFxTemplate in its Destructible, and the burst is registered under that same
 * name.
 */
#include "scenes/templates/PropTemplates.h"

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "world/Destructible.h"

namespace vantry::scenes {
namespace {
// The loop in CrateTexture sets each texel of the picture, so this colour is seen only in the
// splinters. To recolour the planks, change the two noise colours instead.
constexpr engine::Color kWood{0.62f, 0.43f, 0.24f, 1.0f};

// One face of a crate: planks across, a frame round them and a brace corner to corner.
std::shared_ptr<engine::Texture> CrateTexture() {
    constexpr int kSize = 64;
    auto grain = engine::Texture::Noise(kSize, kSize, 21, {0.56f, 0.38f, 0.2f, 1.0f},
                                        {0.7f, 0.5f, 0.29f, 1.0f}, 4);
    auto t = std::make_shared<engine::Texture>("Crate", kSize, kSize, kWood);
    const engine::Color frame{0.42f, 0.28f, 0.15f, 1.0f};
    const engine::Color gap{0.25f, 0.16f, 0.08f, 1.0f};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Dividing x by 3 draws each grain texel three pixels wide: x 0, 1 and 2 all read
            // column 0, and x 63 reads column 21.
            engine::Color c = grain->GetPixel(x / 3, y);  // grain runs along the planks
            const bool border = x < 7 || x >= kSize - 7 || y < 7 || y >= kSize - 7;
            const bool brace = std::abs(x - y) < 5;
            if (border || brace) {
                // The grain shades the frame colour slightly, so frame and brace still look like
                // wood: a grain red of 0.56 gives 0.42 * 1.012, about 0.425.
                c = {frame.r * (0.9f + 0.2f * c.r), frame.g * (0.9f + 0.2f * c.g),
                     frame.b * (0.9f + 0.2f * c.b), 1.0f};
            } else if ((y - 7) % 12 == 11) {
                // Dark seams between planks fall on rows 18, 30, 42 and 54. The border test has
                // already taken rows below 7, so the remainder is not negative here.
                c = gap;
            }
            if (border && (x == 7 || x == kSize - 8 || y == 7 || y == kSize - 8)) c = gap;
            t->SetPixel(x, y, c);
        }
    }
    return t;
}
}  // namespace

const CrateLook& SharedCrateLook() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. A change to this material shows on all the crates that use it.
    static const CrateLook look = [] {
        CrateLook l;
        l.mesh = engine::Primitives::Box({1.0f, 1.0f, 1.0f});
        l.material = std::make_shared<engine::Material>();
        l.material->SetName("Crate");
        l.material->SetMainTexture(CrateTexture());
        return l;
    }();
    return look;
}

engine::ObjectTemplate RegisterCrateTemplate(engine::TemplateRegistry& registry) {
    const CrateLook& look = SharedCrateLook();
    auto wood = look.material;
    auto box = look.mesh;
    return registry.Register(kCrateTemplate, [wood, box](engine::SceneObject& root) {
        root.SetTag("Destructible");
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetSize({1.0f, 1.0f, 1.0f});
        // The box mesh is centred on its own origin. Lifting collider and model by the same 0.5
        // makes both span y 0 to 1, with the root at the crate's base; move them together.
        collider.SetCenter({0.0f, 0.5f, 0.0f});
        root.AddComponent<Destructible>().fxName = kPropBreakFxTemplate;
        engine::SceneObject& model = root.CreateChild("Model");
        model.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = box;
        renderer.SetSharedMaterial(wood);
    });
}

engine::ObjectTemplate RegisterPropBreakFxTemplate(engine::TemplateRegistry& registry) {
    return registry.Register(kPropBreakFxTemplate, [](engine::SceneObject& root) {
        auto& splinters = root.AddComponent<engine::ParticleSystem>();
        splinters.loop = false;
        splinters.playOnAwake = true;
        splinters.duration = 1.0f;
        // With no steady emission, the 24 splinters come from the burst alone.
        splinters.emissionRate = 0.0f;
        splinters.burstCount = 24;
        splinters.shape = engine::ParticleShape::Sphere;
        splinters.shapeRadius = 0.4f;
        splinters.startSpeed = 4.0f;
        splinters.startSize = 0.15f;
        splinters.startLifetime = 1.2f;
        splinters.lifetimeRandomness = 0.4f;
        splinters.gravityModifier = 1.0f;
        splinters.startColor = kWood;
        splinters.endAlpha = 0.0f;
        splinters.simulationSpace = engine::ParticleSpace::World;
    });
}

}  // namespace vantry::scenes
