#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/GpuResource.h"

namespace engine {

class Mesh;
class Texture;
class RenderTexture;

namespace gl {

// Stands for one live GL context. Resources hold it weakly: when the context is gone (the
// backend was destroyed before an asset), deleting a resource makes no GL call. The resources
// are move-only: a move takes the names and the context with it, so the moved-from resource
// holds no names and deletes nothing. They are not move-assigned (that would drop the target's
// names without deleting them); replace the owning pointer instead.
struct ContextToken {};
using ContextRef = std::weak_ptr<const ContextToken>;

// Interleaved vertex layout of every uploaded mesh.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

enum AttributeLocation : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUV = 2,
    kColor = 3,
    kModel = 4,  // a mat4: 4, 5, 6, 7, one per instance
};

class GlMesh final : public GpuResource {
public:
    GlMesh(ContextRef context, const Mesh& mesh, unsigned instanceBuffer);
    ~GlMesh() override;
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&&) = delete;
    // Uploads `mesh` again into the same buffers.
    void Update(const Mesh& mesh);
    bool BelongsTo(const std::shared_ptr<const ContextToken>& context) const;
    // Points the per-instance matrix attributes at `byteOffset` of the instance buffer (the VAO
    // keeps them: nothing is sent when they point there already).
    void BindInstances(std::size_t byteOffset) const;

    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;

private:
    ContextRef context_;
    unsigned instanceBuffer_;
    mutable std::size_t boundOffset_ = static_cast<std::size_t>(-1);
};

class GlTexture final : public GpuResource {
public:
    GlTexture(ContextRef context, const Texture& texture);
    ~GlTexture() override;
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&&) = delete;
    void Update(const Texture& texture);
    bool BelongsTo(const std::shared_ptr<const ContextToken>& context) const;

    unsigned id = 0;

private:
    ContextRef context_;
};

// A colour texture with a depth buffer to draw into.
class GlRenderTarget final : public GpuResource {
public:
    GlRenderTarget(ContextRef context, int width, int height);
    ~GlRenderTarget() override;
    GlRenderTarget(GlRenderTarget&& other) noexcept;
    GlRenderTarget& operator=(GlRenderTarget&&) = delete;
    bool BelongsTo(const std::shared_ptr<const ContextToken>& context) const;
    bool Complete() const { return complete_; }

    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;

private:
    ContextRef context_;
    bool complete_ = false;
};

}  // namespace gl
}  // namespace engine
