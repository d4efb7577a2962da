#include "engine/ui/UiTextures.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

int UiTextures::Entry::Width() const {
    if (texture) return texture->Width();
    return renderTexture ? renderTexture->Width() : 0;
}

int UiTextures::Entry::Height() const {
    if (texture) return texture->Height();
    return renderTexture ? renderTexture->Height() : 0;
}

void UiTextures::Add(std::string name, std::shared_ptr<Texture> texture) {
    if (!texture) {
        Log::Warning("user-interface texture '{}': no texture given; not added", name);
        return;
    }
    entries_[std::move(name)] = Entry{std::move(texture), nullptr};
}

void UiTextures::Add(std::string name, std::shared_ptr<RenderTexture> texture) {
    if (!texture) {
        Log::Warning("user-interface texture '{}': no render texture given; not added", name);
        return;
    }
    entries_[std::move(name)] = Entry{nullptr, std::move(texture)};
}

void UiTextures::Remove(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
}

const UiTextures::Entry* UiTextures::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
