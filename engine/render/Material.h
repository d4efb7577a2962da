#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// The shaders every backend knows, by name.
namespace Shaders {
inline constexpr std::string_view Lit = "Lit";  // lambert + ambient + fog + shadows
inline constexpr std::string_view Unlit = "Unlit";
inline constexpr std::string_view LitTransparent = "Lit/Transparent";
inline constexpr std::string_view UnlitTransparent = "Unlit/Transparent";
inline constexpr std::string_view ParticlesAlpha = "Particles/Alpha";
inline constexpr std::string_view ParticlesAdditive = "Particles/Additive";
inline constexpr std::string_view Text = "Text";  // alpha from the texture, colour from vertices
}  // namespace Shaders

enum class BlendMode { Opaque, AlphaBlend, Additive };

// How a backend draws a shader name. Unknown names draw as Lit.
struct ShaderTraits {
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    bool known = true;
};
ShaderTraits TraitsOf(std::string_view shaderName);

// Well-known property names.
namespace MaterialProperty {
inline constexpr std::string_view Color = "_Color";
inline constexpr std::string_view MainTex = "_MainTex";
// Light of the surface's own, added to what it reflects; black unless set.
inline constexpr std::string_view Emission = "_Emission";
// A float: 1 makes the main texture's alpha a mask of where vertex colours tint it (walls
// tinted, windows not), the surface staying opaque; 0 (unset) multiplies as usual.
inline constexpr std::string_view TintMask = "_TintMask";
// A float 0..1: how much of the sun a shadow takes from this surface, in place of the scene's
// RenderEnvironment::shadowStrength (unset: the scene's). Less keeps a figure's own colours in
// the shade.
inline constexpr std::string_view ShadowStrength = "_ShadowStrength";
// A colour: light on the edges the surface turns away from the camera (a rim light), strongest
// at its outline, so a figure stands out from a background as dark as itself; black unless set.
inline constexpr std::string_view Rim = "_Rim";
}  // namespace MaterialProperty

// A shader name plus named properties: colours, textures and floats. A copy (the copy
// constructor, or a renderer's own material) is independent: changing it leaves the original
// alone; both still share the same Texture objects, as textures are not copied.
class Material {
public:
    explicit Material(std::string_view shaderName = Shaders::Lit);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string_view shaderName) { shaderName_ = shaderName; }
    ShaderTraits Traits() const { return TraitsOf(shaderName_); }

    // "_Color"; white unless set.
    engine::Color GetColor() const { return GetColor(MaterialProperty::Color); }
    void SetColor(const engine::Color& color) { SetColor(MaterialProperty::Color, color); }
    // "_MainTex"; null unless set (drawn as white).
    std::shared_ptr<Texture> GetMainTexture() const {
        return GetTexture(MaterialProperty::MainTex);
    }
    void SetMainTexture(std::shared_ptr<Texture> t) {
        SetTexture(MaterialProperty::MainTex, std::move(t));
    }

    // A colour property that was never set reads white.
    engine::Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const engine::Color& color);
    // A texture property that was never set reads null. Setting null clears it.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // A float property that was never set reads 0.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasProperty(std::string_view property) const;

    // Tiling and offset of "_MainTex": uv' = uv × scale + offset.
    Vector2 MainTextureScale() const { return mainTextureScale_; }
    Vector2 MainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureScale(const Vector2& scale) { mainTextureScale_ = scale; }
    void SetMainTextureOffset(const Vector2& offset) { mainTextureOffset_ = offset; }

private:
    std::string name_;
    std::string shaderName_;
    std::map<std::string, engine::Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    Vector2 mainTextureScale_{1.0f};
    Vector2 mainTextureOffset_{0.0f};
};

}  // namespace engine
