/*
 * Draws the interface over a frame with two shader programs, one for solid batches and one for
 * textured ones. Each Draw updates the layout, fetches the draw list and rebuilds the triangles
 * only when the builder reports a difference; otherwise the buffers filled by an earlier Draw are
 * used again. Textures are resolved before any drawing state is set, then batches are drawn in
 * order, since later ones may overlap earlier ones.
 */
#include "engine/ui/gl/UiGlRenderer.h"

#include <cstddef>

#include "engine/platform/Gl.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"

namespace engine::gl {

namespace {

// A graphic's corners all have its colour, so it is flat: not interpolated per pixel, which a
// software rasteriser would otherwise do for every one.
constexpr const char* kSolidVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
flat out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Solid shapes sample nothing: on a software rasteriser a texture lookup costs more than the
// rest of the fragment's work together.
constexpr const char* kSolidFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Pixels map to clip space: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5. There is
// no y flip, as vertex positions already count up from the lower left.
constexpr const char* kTexturedVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
flat out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kTexturedFragment = R"(
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

}  // namespace

UiGlRenderer::UiGlRenderer(GlRenderBackend& backend) : backend_(backend) {
    const bool gles = backend.GetWindow().IsGles();
    solid_ = std::make_unique<GlProgram>("user interface", gles, kSolidVertex, kSolidFragment);
    textured_ = std::make_unique<GlProgram>("user interface (textured)", gles, kTexturedVertex,
                                            kTexturedFragment);
    // Leaving here keeps the three handles at 0, which the destructor tests for, and Draw stops on
    // the same Valid check.
    if (!Valid()) {
        Log::Error("user interface: the OpenGL shaders did not build; nothing will be drawn");
        return;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this index buffer binding, so Draw gets it back by binding vao_
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

// Like any GL call, these deletions need the context to be current.
UiGlRenderer::~UiGlRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

UiGlRenderer& UiGlRenderer::Attach(GlRenderBackend& backend) {
    auto renderer = std::make_shared<UiGlRenderer>(backend);
    UiGlRenderer& ref = *renderer;
    // The captured shared_ptr is what keeps the renderer alive once Attach returns. The engine and
    // its UiSystem are looked up on every call, so Attach may run before either exists.
    backend.SetOverlay([renderer](int, int) {
        if (!Engine::Exists()) return;
        if (auto* ui = Engine::Current().GetSystem<UiSystem>()) renderer->Draw(*ui);
    });
    return ref;
}

bool UiGlRenderer::Valid() const {
    return solid_->Valid() && textured_->Valid();
}

unsigned UiGlRenderer::NativeTexture(const UiTextureRef& texture) {
    if (texture.texture) return backend_.NativeTexture(*texture.texture);
    if (texture.renderTexture) return backend_.NativeTexture(*texture.renderTexture);
    return 0;
}

void UiGlRenderer::Draw(UiSystem& ui) {
    // The text scale must be set before SameAsLastBuild, which compares it with the scale of the
    // last Build; set later, a changed scale would go unnoticed for a frame.
    ui.UpdateLayout();
    builder_.SetTextScale(ui.TextScale());
    ui.DrawList(drawList_);
    const std::optional<FocusOutline> focus = ui.Focus().Outline();
    const bool rebuild = !builder_.SameAsLastBuild(drawList_, ui.Textures(), focus);
    if (rebuild) {
        builder_.Build(drawList_, ui.Textures(), data_, focus);
        ++rebuilds_;
    }
    // Filled before the early return below, so a Draw that issues no calls still reports its
    // counts. When nothing was rebuilt, they come from the data kept in data_.
    stats_ = {};
    stats_.rebuilt = rebuild;
    stats_.graphics = data_.graphics;
    stats_.triangles = static_cast<int>(data_.indices.size() / 3);
    stats_.coveredPixels = data_.coveredPixels;
    stats_.blendedPixels = data_.blendedPixels;
    // Returning without an upload loses nothing for an empty build: batches can reappear only
    // through another Build, and that Draw uploads.
    if (data_.batches.empty() || !Valid()) return;

    // Textures first: uploading one, or making a render texture's target, binds things of its
    // own.
    std::vector<unsigned>& names = textureNames_;
    // Kept parallel to the batches, so solid ones add a 0 to hold their place.
    names.clear();
    for (const UiBatch& batch : data_.batches)
        names.push_back(NativeTexture(batch.texture));

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Alpha has its own factors so that coverage adds up: a 0.5 graphic over an opaque pixel
    // leaves 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // textured_ comes last so that it is still in use for the sampler uniform and matches the
    // starting value of `bound` below.
    for (GlProgram* program : {solid_.get(), textured_.get()}) {
        program->Use();
        program->Set("uScreen", ui.ScreenSize());
    }
    textured_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    if (rebuild) {
        // A fresh store, so the driver need not wait for draws still reading the old one.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(UiVertex)),
                     data_.vertices.data(), GL_DYNAMIC_DRAW);
        // Goes to indexBuffer_ through the vertex array bound above, so vao_ has to be bound
        // first.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)),
                     data_.indices.data(), GL_DYNAMIC_DRAW);
    }
    const GlProgram* bound = textured_.get();
    // Equals neither 0 nor 1, so the first batch always sets the blend state.
    int blending = -1;
    for (std::size_t i = 0; i < data_.batches.size(); ++i) {
        const UiBatch& batch = data_.batches[i];
        const GlProgram* program = batch.texture.Empty() ? solid_.get() : textured_.get();
        if (program != bound) {
            program->Use();
            bound = program;
        }
        if (blending != static_cast<int>(batch.blend)) {
            blending = batch.blend;
            if (batch.blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
        }
        // A solid batch leaves the previous texture bound, since its shader samples nothing.
        if (!batch.texture.Empty()) glBindTexture(GL_TEXTURE_2D, names[i]);
        // The offset is in bytes: a batch with firstIndex 6 starts at byte 24. No base vertex is
        // added, so indices count from the start of the shared vertex buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // Depth writes must come back on, because glClear leaves the depth buffer untouched while they
    // are masked.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
