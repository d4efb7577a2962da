#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A data asset: a named object that lives for the whole run, outside every scene (mission
// catalogues, upgrade tables). Runtime fields keep their values from one scene to the next.
class Asset : public Object {
public:
    ~Asset() override = default;

protected:
    Asset() = default;
};

// Owns the run's data assets. Owned by the Engine.
class AssetStore {
public:
    template <class T, class... Args>
    T& Create(std::string name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(std::move(name));
        T& ref = *asset;
        assets_.push_back(std::move(asset));
        return ref;
    }
    // The first asset of type T with that name, or nullptr.
    template <class T>
    T* Find(std::string_view name) const {
        for (const auto& a : assets_) {
            if (auto* t = dynamic_cast<T*>(a.get()); t && a->Name() == name) return t;
        }
        return nullptr;
    }
    void Clear() { assets_.clear(); }

private:
    std::vector<std::unique_ptr<Object>> assets_;
};

}  // namespace engine
