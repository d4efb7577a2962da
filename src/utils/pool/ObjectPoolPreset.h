#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "utils/pool/PoolLibrary.h"

namespace vantry {

// A data asset holding a set of pools that a manager merges into its own at start.
class ObjectPoolPreset : public engine::Asset {
public:
    const std::shared_ptr<Hollowbell::PoolLibrary>& Library() const { return m_library; }
    void SetLibrary(std::shared_ptr<Hollowbell::PoolLibrary> library) {
        m_library = std::move(library);
    }

private:
    std::shared_ptr<Hollowbell::PoolLibrary> m_library;
};

}  // namespace vantry
