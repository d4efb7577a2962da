/*
 * Maps shader names to how they are drawn, and keeps a material's colours, textures and floats in
 * three separate maps keyed by property name. Getters return a default without inserting it, so
 * reading a property never makes HasProperty true. The same name may sit in more than one map at
 * once.
 */
#include "engine/render/Material.h"

namespace engine {

ShaderTraits TraitsOf(std::string_view name) {
    if (name == Shaders::Lit) return {true, BlendMode::Opaque, true};
    if (name == Shaders::Unlit) return {false, BlendMode::Opaque, true};
    if (name == Shaders::LitTransparent) return {true, BlendMode::AlphaBlend, true};
    if (name == Shaders::UnlitTransparent) return {false, BlendMode::AlphaBlend, true};
    if (name == Shaders::ParticlesAlpha) return {false, BlendMode::AlphaBlend, true};
    if (name == Shaders::ParticlesAdditive) return {false, BlendMode::Additive, true};
    if (name == Shaders::Text) return {false, BlendMode::AlphaBlend, true};
    // An unmatched name gets the same values as Lit but with known = false, so a caller can tell
    // the fallback from a real Lit.
    return {true, BlendMode::Opaque, false};
}

Material::Material(std::string_view shaderName) : shaderName_(shaderName) {}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::White();
}

void Material::SetColor(std::string_view property, const Color& color) {
    colors_.insert_or_assign(std::string(property), color);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (!texture) {
        // Erased rather than stored as null, so HasProperty turns false for this name unless a
        // colour or float shares it.
        if (auto it = textures_.find(property); it != textures_.end()) textures_.erase(it);
        return;
    }
    textures_.insert_or_assign(std::string(property), std::move(texture));
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.contains(property) || textures_.contains(property) || floats_.contains(property);
}

}  // namespace engine
