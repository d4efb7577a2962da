#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;
class RenderTexture;

// The pictures sprites name (Sprite::textureName): plain textures (icons, sprite sheets) and
// render textures a camera draws into (the minimap). The user interface's renderer looks names
// up here each frame, so a texture added later, or replaced, shows at once. Adding a name again
// replaces what it stood for.
class UiTextures {
public:
    // What a name stands for: exactly one of the two is set.
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<RenderTexture> renderTexture;
        // Pixels, for sprites that give no rect of their own.
        int Width() const;
        int Height() const;
    };

    // Null textures are refused (logged).
    void Add(std::string name, std::shared_ptr<Texture> texture);
    void Add(std::string name, std::shared_ptr<RenderTexture> texture);
    void Remove(std::string_view name);
    // Null when nothing has that name.
    const Entry* Find(std::string_view name) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
