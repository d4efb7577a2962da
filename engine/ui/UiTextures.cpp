/*
 * Maps names to pictures through two maps: entries_ for those that exist and toMake_ for those
 * still to be made. Each way of adding a name clears it from the other map, and Find moves a name
 * from the second to the first by running its maker.
 */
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
    // A maker left here would be hidden behind the new entry. Erased before the next line moves
    // `name` away.
    toMake_.erase(name);
    entries_[std::move(name)] = Entry{std::move(texture), nullptr};
}

void UiTextures::Add(std::string name, std::shared_ptr<RenderTexture> texture) {
    if (!texture) {
        Log::Warning("user-interface texture '{}': no render texture given; not added", name);
        return;
    }
    toMake_.erase(name);
    entries_[std::move(name)] = Entry{nullptr, std::move(texture)};
}

void UiTextures::AddMadeOnUse(std::string name, std::function<std::shared_ptr<Texture>()> make) {
    if (!make) {
        Log::Warning("user-interface texture '{}': nothing to make it with; not added", name);
        return;
    }
    // Find looks in entries_ first, so an old picture left there would keep the new maker from
    // running.
    entries_.erase(name);
    toMake_[std::move(name)] = std::move(make);
}

void UiTextures::Remove(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
    if (auto it = toMake_.find(name); it != toMake_.end()) toMake_.erase(it);
}

bool UiTextures::Contains(std::string_view name) const {
    return entries_.find(name) != entries_.end() || toMake_.find(name) != toMake_.end();
}

// The pointer survives adding other names, as map nodes stay put; Remove or AddMadeOnUse for this
// name ends it.
const UiTextures::Entry* UiTextures::Find(std::string_view name) const {
    if (auto it = entries_.find(name); it != entries_.end()) return &it->second;
    auto pending = toMake_.find(name);
    if (pending == toMake_.end()) return nullptr;
    // Taken out first: making may look textures up itself.
    std::string key = pending->first;
    std::function<std::shared_ptr<Texture>()> make = std::move(pending->second);
    toMake_.erase(pending);
    // The name is in neither map now, so a maker that looks up its own name gets null instead of
    // recursing endlessly. A null result is therefore not retried either.
    std::shared_ptr<Texture> texture = make();
    if (!texture) {
        Log::Warning("user-interface texture '{}': nothing was made; not added", key);
        return nullptr;
    }
    return &(entries_[std::move(key)] = Entry{std::move(texture), nullptr});
}

}  // namespace engine
