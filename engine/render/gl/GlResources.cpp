/*
 * Copies meshes and textures from main memory into GL objects, and creates framebuffers to draw
 * into. Constructors generate the GL names and set the state that stays fixed; meshes and textures
 * then fill themselves through Update, which can run again later to replace the contents under the
 * same names. Each resource keeps a weak reference to its context's token: destructors test it
 * before deleting, and BelongsTo compares it with the caller's. The context must be current for
 * all the GL work here. Uploads leave their texture or array buffer bound, while creating a render
 * target puts the previous framebuffer back.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/platform/Gl.h"

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine::gl {

namespace {

std::uint8_t ToByte(float v) {
    // Clamping comes first because the byte would wrap: 1.2 gives 306, which would be stored as
    // 50. Rounding to nearest turns 0.5 (127.5) into 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Streams the mesh lacks get defaults: normal up, UV zero, colour white. A stream that is not
// empty is read at every vertex index, so it must hold at least VertexCount() entries.
std::vector<Vertex> Interleave(const Mesh& mesh) {
    std::vector<Vertex> out(mesh.VertexCount());
    const bool hasNormals = !mesh.Normals().empty();
    const bool hasUVs = !mesh.UVs().empty();
    const bool hasColors = !mesh.Colors().empty();
    for (std::size_t i = 0; i < out.size(); ++i) {
        Vertex& v = out[i];
        const Vector3& p = mesh.Positions()[i];
        const Vector3 n = hasNormals ? mesh.Normals()[i] : Vector3(0, 1, 0);
        const Vector2 uv = hasUVs ? mesh.UVs()[i] : Vector2(0.0f);
        const Color c = hasColors ? mesh.Colors()[i] : Color::White();
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
    }
    return out;
}

// True while some shared owner still holds the token. It does not tell whether that context is the
// current one.
bool Live(const ContextRef& ref) {
    return !ref.expired();
}

}  // namespace

GlMesh::GlMesh(ContextRef context, const Mesh& mesh, unsigned instanceBuffer)
    : context_(std::move(context)), instanceBuffer_(instanceBuffer) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // has to be bound before the four attributes below are described.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE maps the bytes 0..255 back to 0..1 for the shader, undoing the scaling in ToByte.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The element buffer binding is part of the VAO's state. Update relies on this: it binds only
    // the VAO before uploading indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (unsigned col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(kModel + col);
        // A divisor of 1 advances the matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + col, 1);
    }
    // boundOffset_ starts at the largest size_t, so offset 0 is not mistaken for one already set
    // and the pointers really are written.
    BindInstances(0);
    glBindVertexArray(0);
    Update(mesh);
}

void GlMesh::Update(const Mesh& mesh) {
    const std::vector<Vertex> vertices = Interleave(mesh);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // glBufferData replaces the whole storage, so the vertex count may change between updates. The
    // attribute pointers stay right because they refer to the buffer's name.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // Unbinding keeps a later element buffer binding from being recorded in this mesh's VAO.
    glBindVertexArray(0);
}

void GlMesh::BindInstances(std::size_t byteOffset) const {
    // The VAO must be bound by the caller (the constructor binds it itself).
    if (byteOffset == boundOffset_) return;
    boundOffset_ = byteOffset;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(float) * 16);
    for (unsigned col = 0; col < 4; ++col) {
        // Each matrix column is its own vec4 attribute, 16 bytes after the one before. For a batch
        // starting at instance 10 the byte offset is 640, and column 2 is read from 672.
        glVertexAttribPointer(kModel + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(byteOffset + sizeof(float) * 4 * col));
    }
}

// An expired reference locks to null, so a resource whose context is gone matches no live token.
bool GlMesh::BelongsTo(const std::shared_ptr<const ContextToken>& context) const {
    return context_.lock() == context;
}

// boundOffset_ describes pointers stored in the VAO, so it has to travel with it; a value that did
// not match would make BindInstances skip a needed change.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : GpuResource(std::move(other)),
      vao(std::exchange(other.vao, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)),
      context_(std::move(other.context_)),
      instanceBuffer_(other.instanceBuffer_),
      boundOffset_(other.boundOffset_) {}

GlMesh::~GlMesh() {
    // GL names mean something only within their context. After it is gone, the same numbers could
    // name another context's objects.
    if (!Live(context_)) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

GlTexture::GlTexture(ContextRef context, const Texture& texture) : context_(std::move(context)) {
    glGenTextures(1, &id);
    Update(texture);
}

// Level 0 is specified anew, so the size may differ from the last upload. The texture is bound on
// whichever unit is active and stays bound there.
void GlTexture::Update(const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
    const bool point = t.filter == TextureFilter::Point;
    const bool mipmaps = !point && t.mipmaps;
    if (mipmaps) {
        // The smaller levels are made here rather than by glGenerateMipmap: Mesa's software
        // renderer compiles blit shaders for that (a fifth of a second at the game's start),
        // and every driver then gives the same levels.
        std::vector<std::uint8_t> level, next;
        const std::uint8_t* from = t.Pixels().data();
        int w = t.Width(), h = t.Height();
        // Runs until both sides are 1, since a mipmapped filter needs the full chain for the
        // texture to be complete. A 5×2 image gives 2×1, then 1×1; a side that reaches 1 stays
        // there.
        for (int i = 1; w > 1 || h > 1; ++i) {
            HalveRgba(from, w, h, next);
            // The swap keeps the level just made as the source of the next pass, while the other
            // vector becomes the output. Source and output are thus never the same storage.
            level.swap(next);
            from = level.data();
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, from);
        }
    }
    // GL's default minifying filter expects mipmaps, so it must be set even without them. The
    // nearest and linear filters read level 0 alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point     ? GL_NEAREST
                    : mipmaps ? GL_LINEAR_MIPMAP_LINEAR
                              : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

bool GlTexture::BelongsTo(const std::shared_ptr<const ContextToken>& context) const {
    return context_.lock() == context;
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : GpuResource(std::move(other)),
      id(std::exchange(other.id, 0)),
      context_(std::move(other.context_)) {}

GlTexture::~GlTexture() {
    if (Live(context_)) glDeleteTextures(1, &id);
}

GlRenderTarget::GlRenderTarget(ContextRef context, int w, int h)
    : width(w), height(h), context_(std::move(context)) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // The null pointer allocates storage without filling it; the contents are undefined until
    // something clears or draws.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    // The caller's framebuffer is remembered and bound again at the end, so making a target
    // between draws does not redirect the drawing that follows.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // An incomplete target still exists and still frees its names on destruction; callers learn of
    // the failure through Complete().
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_) Log::Error("render target {}x{} is incomplete", w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

bool GlRenderTarget::BelongsTo(const std::shared_ptr<const ContextToken>& context) const {
    return context_.lock() == context;
}

GlRenderTarget::GlRenderTarget(GlRenderTarget&& other) noexcept
    : GpuResource(std::move(other)),
      framebuffer(std::exchange(other.framebuffer, 0)),
      color(std::exchange(other.color, 0)),
      depth(std::exchange(other.depth, 0)),
      width(other.width),
      height(other.height),
      context_(std::move(other.context_)),
      complete_(other.complete_) {}

GlRenderTarget::~GlRenderTarget() {
    if (!Live(context_)) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &color);
}

}  // namespace engine::gl
