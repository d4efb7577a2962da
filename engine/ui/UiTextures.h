#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;
class RenderTexture;

// The pictures sprites name (Sprite::textureName): plain textures (icons, sprite sheets) and
// render textures a camera draws into (the minimap). The user interface's renderer looks names
// up here each frame (only for what it draws), so a texture added later, or replaced, shows at
// once. Adding a name again replaces what it stood for.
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
    // A texture `make` makes the first time its name is looked up: pictures painted in code
    // cost their time when a screen first shows them, not at the start of every run. A null
    // result is refused (logged) and the name then stands for nothing.
    void AddMadeOnUse(std::string name, std::function<std::shared_ptr<Texture>()> make);
    void Remove(std::string_view name);
    // Null when nothing has that name. Makes a texture added by AddMadeOnUse.
    const Entry* Find(std::string_view name) const;
    // Whether the name stands for something, made yet or not.
    bool Contains(std::string_view name) const;

private:
    mutable std::map<std::string, Entry, std::less<>> entries_;
    // Names whose texture is not made yet (not in entries_ meanwhile).
    mutable std::map<std::string, std::function<std::shared_ptr<Texture>()>, std::less<>> toMake_;
};

}  // namespace engine
