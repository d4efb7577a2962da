/*
 * Draws queued camera views with OpenGL or OpenGL ES. BeginFrame settles the frame's screen
 * targets, DrawView runs once for each view, and EndFrame brings the picture to the window, runs
 * the overlay and swaps. Within a view, the instance matrices are uploaded first, then come the
 * shadow map, the opaque batches, the sky, the blob shadows and the sorted transparent draws, all
 * reading that one instance buffer through stored offsets. Meshes, textures and render targets get
 * their GL objects on first use, kept in the asset's own slot and matched by context token and
 * version. Scene shaders are variants picked by a feature index.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "engine/platform/Gl.h"

#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine::gl {

namespace {

constexpr int kMainTextureUnit = 0;
constexpr int kShadowTextureUnit = 1;

// The scene program's features, one bit each, and the fog's mode (0 none, 1 linear,
// 2 exponential, 3 exponential squared) in two more: the index of its variant.
constexpr unsigned kLit = 1u;
constexpr unsigned kShadows = 2u;
constexpr unsigned kTextured = 4u;
constexpr unsigned kTintMask = 8u;
constexpr unsigned kRim = 16u;
constexpr unsigned kFogShift = 5u;
// Comes to 63: the five feature bits give 31 and fog mode 1 adds 32. The highest index these bits
// can form is 31 + (3 << 5) = 127, and every array indexed by features has to reach that far.
constexpr unsigned kAllFeatures =
    kLit | kShadows | kTextured | kTintMask | kRim | (1u << kFogShift);

// The text goes in front of both shader bodies, so the two stages agree on the features. FOG_MODE
// is defined even without fog, as 0. Index 37 (1 + 4 + 32) gives LIT, TEXTURED and FOG_MODE 1.
std::string SceneDefines(unsigned features) {
    std::string defines;
    if (features & kLit) defines += "#define LIT\n";
    if (features & kShadows) defines += "#define SHADOWS\n";
    if (features & kTextured) defines += "#define TEXTURED\n";
    if (features & kTintMask) defines += "#define TINT_MASK\n";
    if (features & kRim) defines += "#define RIM\n";
    defines += "#define FOG_MODE " + std::to_string((features >> kFogShift) & 3u) + "\n";
    return defines;
}

// Makes a square depth texture without initial contents and leaves it bound on the active texture
// unit. The caller owns the returned name.
unsigned MakeDepthTexture(int size) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a lookup returns the result of testing a reference depth against the
    // stored one (passing when it is less or equal) instead of the depth itself, so the shader has
    // to read it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return id;
}

// Fills `out` with tightly packed RGBA bytes, 4 per pixel. OpenGL returns rows from the bottom up
// and they are kept in that order. Stalls until the GPU is idle, and leaves framebuffer 0 bound
// for reading.
void ReadFramebuffer(unsigned framebuffer, int width, int height, PixelImage& out) {
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // Mesa's llvmpipe now and then hands back the target as it was before the frame's draws
    // when the machine is busy (seen on 22.3: a screenshot all clear colour); waiting for every
    // command first makes the read-back reliable, and read-backs are rare.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Needs the window's GL context to be current, since programs, buffers and textures are made right
// here. A shader failure does not throw: it clears valid_, and DrawView then returns without
// drawing.
GlRenderBackend::GlRenderBackend(std::shared_ptr<Window> window)
    : window_(std::move(window)), token_(std::make_shared<const ContextToken>()) {
    const bool gles = window_->IsGles();
    gles_ = gles;
    depth_ = std::make_unique<GlProgram>("shadow depth", gles, shaders::kDepthVertex,
                                         shaders::kDepthFragment);
    sky_ = std::make_unique<GlProgram>("sky", gles, shaders::kSkyVertex, shaders::kSkyFragment);
    glGenVertexArrays(1, &emptyVertexArray_);
    // The variant with every feature stands for them all here; the others are built on first
    // use (PrepareScenePrograms builds them at once).
    valid_ = SceneProgram(kAllFeatures).Valid() && depth_->Valid() && sky_->Valid();
    glGenBuffers(1, &instanceBuffer_);
    white_ = Texture::Solid(1, 1, Color::White());
    white_->filter = TextureFilter::Point;
    noShadowTexture_ = MakeDepthTexture(1);
    glGenFramebuffers(1, &shadowFramebuffer_);
    // Front faces wind clockwise, the reverse of OpenGL's default; the back-face culling in
    // DrawView depends on it.
    glFrontFace(GL_CW);
    // With the offscreen driver the surface is taken to keep the size it has now, so that size is
    // remembered; BeginFrame compares against it to decide whether a separate screen target is
    // needed.
    surfaceFollowsSize_ = window_->VideoDriver() != "offscreen";
    surfaceWidth_ = window_->DrawableWidth();
    surfaceHeight_ = window_->DrawableHeight();
    if (!valid_) Log::Error("renderer: the OpenGL shaders did not build; nothing will be drawn");
}

// The window is still held while this body runs, as members are destroyed after it, so the GL
// deletions below have a context to work in.
GlRenderBackend::~GlRenderBackend() {
    // Our own resources go while the context lives; assets' resources outliving us are then
    // dropped without GL calls.
    white_.reset();
    scaledScreen_.reset();
    ownScreen_.reset();
    for (auto& program : scenePrograms_)
        program.reset();
    depth_.reset();
    sky_.reset();
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    glDeleteTextures(1, &noShadowTexture_);
    // Last on purpose: the resources released above still have to count as belonging to a live
    // context, or their GL objects would not be deleted.
    token_.reset();
}

// Builds the variant on first request and keeps it, even when it failed to build, so a broken one
// is not compiled and logged again at each draw. Callers check Valid(). An index out of range
// makes at() throw.
GlProgram& GlRenderBackend::SceneProgram(unsigned features) {
    std::unique_ptr<GlProgram>& program = scenePrograms_.at(features);
    if (!program) {
        const std::string defines = SceneDefines(features);
        program = std::make_unique<GlProgram>("scene", gles_, defines + shaders::kSceneVertex,
                                              defines + shaders::kSceneFragment);
    }
    return *program;
}

bool GlRenderBackend::PrepareScenePrograms() {
    bool all = true;
    // The call stands before `&& all` so that it runs for each variant; the other way round, the
    // first failure would stop the rest from being built.
    for (unsigned features = 0; features < kSceneVariants; ++features)
        all = SceneProgram(features).Valid() && all;
    return all;
}

std::string_view GlRenderBackend::Name() const {
    return window_->IsGles() ? "opengles" : "opengl";
}

int GlRenderBackend::ScreenWidth() const {
    return window_->DrawableWidth();
}

int GlRenderBackend::ScreenHeight() const {
    return window_->DrawableHeight();
}

// Gives the mesh's GL object, up to date with its data. An empty slot, a resource of another kind
// or one from another context fails the check and is replaced; a mere version change refreshes the
// existing object in place.
GlMesh& GlRenderBackend::MeshFor(const Mesh& mesh) {
    GpuSlot& slot = mesh.Gpu();
    auto* gpu = dynamic_cast<GlMesh*>(slot.resource.get());
    if (!gpu || !gpu->BelongsTo(token_)) {
        slot.resource = std::make_unique<GlMesh>(token_, mesh, instanceBuffer_);
        slot.uploadedVersion = mesh.Version();
        return static_cast<GlMesh&>(*slot.resource);
    }
    if (slot.uploadedVersion != mesh.Version()) {
        gpu->Update(mesh);
        slot.uploadedVersion = mesh.Version();
    }
    return *gpu;
}

GlTexture& GlRenderBackend::TextureFor(const Texture* texture) {
    // No texture means the 1x1 white one, which leaves a colour multiplied by it unchanged.
    const Texture& t = texture ? *texture : *white_;
    GpuSlot& slot = t.Gpu();
    auto* gpu = dynamic_cast<GlTexture*>(slot.resource.get());
    if (!gpu || !gpu->BelongsTo(token_)) {
        slot.resource = std::make_unique<GlTexture>(token_, t);
        slot.uploadedVersion = t.Version();
        return static_cast<GlTexture&>(*slot.resource);
    }
    if (slot.uploadedVersion != t.Version()) {
        gpu->Update(t);
        slot.uploadedVersion = t.Version();
    }
    return *gpu;
}

// Unlike meshes and textures, a target with a new version is rebuilt, not updated: its old picture
// is gone, and names handed out by NativeTexture before that no longer refer to it.
GlRenderTarget& GlRenderBackend::TargetFor(const RenderTexture& texture) {
    GpuSlot& slot = texture.Gpu();
    auto* gpu = dynamic_cast<GlRenderTarget*>(slot.resource.get());
    if (!gpu || !gpu->BelongsTo(token_) || slot.uploadedVersion != texture.Version()) {
        slot.resource = std::make_unique<GlRenderTarget>(token_, texture.Width(), texture.Height());
        slot.uploadedVersion = texture.Version();
        // A new target starts cleared rather than with whatever memory held; the caller's
        // framebuffer stays bound (the user interface may ask in the middle of its drawing).
        auto& fresh = static_cast<GlRenderTarget&>(*slot.resource);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, so a clip rectangle left on by the caller would leave
        // part of the new target uncleared. It is switched back on afterwards if it was on.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, fresh.framebuffer);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (scissor) glEnable(GL_SCISSOR_TEST);
        return fresh;
    }
    return *gpu;
}

void GlRenderBackend::Finish() {
    glFinish();
}

// May create or upload the texture first, so it needs the current context and can change the
// active unit's texture binding.
unsigned GlRenderBackend::NativeTexture(const Texture& texture) {
    return TextureFor(&texture).id;
}

unsigned GlRenderBackend::NativeTexture(const RenderTexture& texture) {
    return TargetFor(texture).color;
}

// Where cameras without their own target draw: the reduced-size target while render scaling is on,
// else straight to the window's target.
GlRenderBackend::Target GlRenderBackend::CameraScreenTarget() const {
    if (scaledScreen_)
        return {scaledScreen_->framebuffer, scaledScreen_->width, scaledScreen_->height};
    return WindowTarget();
}

GlRenderBackend::Target GlRenderBackend::WindowTarget() const {
    if (ownScreen_) return {ownScreen_->framebuffer, ownScreen_->width, ownScreen_->height};
    return {0, screenWidth_, screenHeight_};
}

// Reads the drawable size once, so all views of the frame agree on it even if the window is
// resized meanwhile. Must come before the frame's DrawView calls, which rely on the targets and on
// the cleared flags reset here.
void GlRenderBackend::BeginFrame(const FrameInfo& frame) {
    screenWidth_ = ScreenWidth();
    screenHeight_ = ScreenHeight();
    screenCleared_ = scaledCleared_ = false;
    if (surfaceFollowsSize_ || (screenWidth_ == surfaceWidth_ && screenHeight_ == surfaceHeight_)) {
        ownScreen_.reset();
    } else if (!ownScreen_ || ownScreen_->width != screenWidth_ ||
               ownScreen_->height != screenHeight_) {
        ownScreen_ = std::make_unique<GlRenderTarget>(token_, screenWidth_, screenHeight_);
    }
    // The scale is held to 0.25 to 1, and from 0.999 up it counts as full size, sparing an extra
    // target and blit. On a 1920x1080 screen, 0.5 gives 960x540, while 0.1 is raised to 0.25 and
    // gives 480x270.
    const float scale = std::clamp(frame.quality.renderScale, 0.25f, 1.0f);
    if (scale < 0.999f) {
        // At least one pixel each way, so that a drawable of size zero still yields a target that
        // can be created.
        const int w = std::max(1, static_cast<int>(static_cast<float>(screenWidth_) * scale));
        const int h = std::max(1, static_cast<int>(static_cast<float>(screenHeight_) * scale));
        if (!scaledScreen_ || scaledScreen_->width != w || scaledScreen_->height != h)
            scaledScreen_ = std::make_unique<GlRenderTarget>(token_, w, h);
    } else {
        scaledScreen_.reset();
    }
}

// Scales up, clears if nothing was drawn, runs the overlay, then swaps, in that order: the overlay
// is thus drawn at full window resolution whatever the render scale. With `present` false nothing
// is swapped and the picture stays in the window's target, where ReadScreen looks for it.
void GlRenderBackend::EndFrame(bool present) {
    // Blits and clears are both cut by the scissor box, and here they must reach the whole target.
    glDisable(GL_SCISSOR_TEST);
    const Target window = WindowTarget();
    if (scaledScreen_ && scaledCleared_) {
        // Covers the whole window: nothing of the last frame shows.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledScreen_->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.framebuffer);
        glBlitFramebuffer(0, 0, scaledScreen_->width, scaledScreen_->height, 0, 0, window.width,
                          window.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        screenCleared_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window.framebuffer);
    glViewport(0, 0, window.width, window.height);
    if (!screenCleared_) {
        // No screen camera drew: black, not the last frame.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        screenCleared_ = true;
    }
    if (overlay_) overlay_(window.width, window.height);
    if (present) {
        if (ownScreen_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, ownScreen_->framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, window.width, window.height, 0, 0, window.width, window.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_->SwapBuffers();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Uses the size taken by the last BeginFrame, not the window's present one. When that is empty it
// returns false and leaves `out` alone.
bool GlRenderBackend::ReadScreen(PixelImage& out) {
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return false;
    const Target window = WindowTarget();
    ReadFramebuffer(window.framebuffer, window.width, window.height, out);
    return true;
}

bool GlRenderBackend::ReadTexture(const RenderTexture& texture, PixelImage& out) {
    // A texture nothing has drawn to yet gets its target here and reads back as transparent black.
    const GlRenderTarget& target = TargetFor(texture);
    ReadFramebuffer(target.framebuffer, target.width, target.height, out);
    return true;
}

// Packs the view's model matrices into one buffer: opaque batches, blob shadows, transparent
// draws, shadow casters. Offsets count matrices, not bytes. With opaque batches of 3 and 2 models,
// one blob and two transparent draws, the opaque offsets are 0 and 3, the blob's is 5, the
// transparent ones 6 and 7, and the first caster's 8. Must run before any DrawInstanced of the
// view; the next call overwrites it all.
std::size_t GlRenderBackend::UploadInstances(const ViewQueue& q) {
    instanceData_.clear();
    std::size_t count = 0;
    auto push = [&](const Matrix4& m) {
        const float* f = glm::value_ptr(m);
        instanceData_.insert(instanceData_.end(), f, f + 16);
        // Returns the matrix's own index, the count before it was added; the transparent draws
        // store it as their offset.
        return count++;
    };
    opaqueOffsets_.clear();
    for (const DrawBatch& b : q.opaque) {
        opaqueOffsets_.push_back(count);
        for (const Matrix4& m : b.models)
            push(m);
    }
    blobOffset_ = count;
    for (const Matrix4& m : q.blobShadows.models)
        push(m);
    transparentOffsets_.clear();
    for (const SortedDraw& d : q.transparent)
        transparentOffsets_.push_back(push(d.model));
    casterOffsets_.clear();
    for (const DrawBatch& b : q.shadowCasters) {
        casterOffsets_.push_back(count);
        for (const Matrix4& m : b.models)
            push(m);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Gives the buffer a new store instead of writing into the old one, so draws already queued
    // from the previous view keep their matrices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
    return count;
}

// Returns the number of draw calls made, 0 or 1, for the caller's tally. Empty batches, sub-meshes
// the mesh does not have and those without indices are dropped before MeshFor, so they cause no
// upload.
int GlRenderBackend::DrawInstanced(const Mesh& mesh, int subMesh, std::size_t offset,
                                   std::size_t count) {
    if (count == 0 || subMesh >= static_cast<int>(mesh.SubMeshes().size())) return 0;
    const SubMesh& sm = mesh.SubMeshes()[static_cast<std::size_t>(subMesh)];
    if (sm.indexCount == 0) return 0;
    GlMesh& gpu = MeshFor(mesh);
    glBindVertexArray(gpu.vao);
    // The start of the batch is set through the instance attributes, because OpenGL ES 3.0 has no
    // draw call that takes a first instance. A matrix is 64 bytes, so offset 3 starts at byte 192.
    gpu.BindInstances(offset * sizeof(float) * 16);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(sm.indexStart * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(count));
    return 1;
}

// Reallocates only when the size changes. When it does, the shadow framebuffer is left bound;
// RenderShadowMap binds it itself either way.
void GlRenderBackend::EnsureShadowMap(int size) {
    if (size == shadowSize_ && shadowTexture_) return;
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    shadowTexture_ = MakeDepthTexture(size);
    shadowSize_ = size;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour writes and reads are turned off. The plural call
    // is used because OpenGL ES has no glDrawBuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("renderer: the {} px shadow map framebuffer is incomplete", size);
}

// Draws the casters' depth as seen from the light and returns the matrix that takes a world
// position to shadow map coordinates. Needs the offsets of UploadInstances. It changes the
// framebuffer, viewport, program and culling, so DrawView calls it before setting up the camera's
// own state.
Matrix4 GlRenderBackend::RenderShadowMap(const ViewQueue& q, const FrameInfo& frame, int& calls) {
    const int size = std::max(256, frame.quality.shadowMapSize);
    EnsureShadowMap(size);
    // A box of the light's view around the queue's shadow sphere; the centre moves in whole
    // texels so that shadows do not shimmer.
    const float radius = std::max(1.0f, q.shadowRadius);
    const Vector3 centre = q.shadowCentre;
    const Vector3 dir = Normalized(frame.lighting.direction);
    // lookAt needs an up vector that is not parallel to the view direction; for a light shining
    // almost straight down or up, Z takes the place of Y.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const float back = radius + 150.0f;  // room for tall casters behind the box
    const Matrix4 view = glm::lookAt(centre - dir * back, centre, up);
    // The eye sits `back` behind the centre, and the far plane lies one radius beyond the centre.
    // With radius 20, `back` is 170 and the far plane 190.
    Matrix4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius);
    Vector4 origin = projection * view * Vector4(0, 0, 0, 1);
    // Clip space is 2 wide, so one unit covers half the map's texels. At size 2048 that is 1024: a
    // world origin at x 0.3 lands on texel 307.2, is rounded to 307, and the projection shifts by
    // -0.2 / 1024, about -0.0002. The origin, and with it the texel grid, then stays put as the
    // centre moves.
    const float texels = static_cast<float>(size) * 0.5f;
    const Vector2 snapped = glm::round(Vector2(origin) * texels);
    const Vector2 shift = (snapped - Vector2(origin) * texels) / texels;
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    const Matrix4 lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides of a surface cast, so open or single-sided meshes throw a shadow whichever way
    // they face the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 4.0f);
    depth_->Use();
    depth_->Set("uViewProjection", lightViewProjection);
    for (std::size_t i = 0; i < q.shadowCasters.size(); ++i) {
        const DrawBatch& b = q.shadowCasters[i];
        calls += DrawInstanced(*b.mesh, b.subMesh, casterOffsets_[i], b.models.size());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: the scale applies
    // first, then the translation, so -1 becomes 0 and 1 becomes 1.
    const Matrix4 bias =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    return bias * lightViewProjection;
}

// Gathers the view's values on the CPU; UseSceneProgram sends them to each variant when the view
// first needs it. Call it after RenderShadowMap and before any SetMaterial.
void GlRenderBackend::SetViewUniforms(const ViewQueue& q, const FrameInfo& frame, bool shadows,
                                      const Matrix4& shadowMatrix) {
    ViewUniforms& u = view_;
    u.viewProjection = q.view.projection * q.view.view;
    u.shadowMatrix = shadowMatrix;
    const LightingInfo& l = frame.lighting;
    const RenderEnvironment& env = l.environment;
    u.toLight = -Normalized(l.direction);
    u.lightColor =
        l.hasLight ? Vector3(l.color.r, l.color.g, l.color.b) * l.intensity : Vector3(0.0f);
    u.ambient = Vector3(env.ambientLight.r, env.ambientLight.g, env.ambientLight.b);
    const Color& ground = env.groundAmbientLight;
    // Without hemisphere ambient both colours are equal, so the shader needs no variant of its own
    // for it.
    u.groundAmbient = env.hemisphereAmbient ? Vector3(ground.r, ground.g, ground.b) : u.ambient;
    sceneShadowStrength_ = std::clamp(env.shadowStrength, 0.0f, 1.0f);
    unsigned fogMode = 0;
    if (env.fog && q.view.fog) fogMode = 1u + static_cast<unsigned>(env.fogMode);
    // Shifted into the index's fog bits, ready for SetMaterial to start from. A fogMode enum value
    // of 1 becomes mode 2 and gives 2 << 5 = 64.
    viewFog_ = (fogMode & 3u) << kFogShift;
    u.fogColor = Vector3(env.fogColor.r, env.fogColor.g, env.fogColor.b);
    u.fogParams = Vector3(env.fogStartDistance, env.fogEndDistance, env.fogDensity);
    u.cameraPosition = q.view.position;
    // A new number makes every variant's recorded view stale. The used program is forgotten as
    // well, since the shadow pass or code outside this class may have put another in use.
    ++viewNumber_;
    usedProgram_ = nullptr;
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : noShadowTexture_);
    // The main unit stays active from here on: SetMaterial and texture uploads bind to the active
    // unit and would otherwise displace the shadow map.
    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
}

// Returns null when the variant did not build; SetMaterial passes that on as false and the draw is
// skipped, while other materials still show.
GlProgram* GlRenderBackend::UseSceneProgram(unsigned features) {
    GlProgram& program = SceneProgram(features);
    if (!program.Valid()) return nullptr;
    if (usedProgram_ != &program) {
        program.Use();
        usedProgram_ = &program;
    }
    // A variant first used in this view is given the view's values (those it already holds are
    // not sent again).
    std::uint64_t& given = programViews_.at(features);
    if (given != viewNumber_) {
        given = viewNumber_;
        const ViewUniforms& u = view_;
        program.Set("uViewProjection", u.viewProjection);
        program.Set("uShadowMatrix", u.shadowMatrix);
        program.Set("uToLight", u.toLight);
        program.Set("uLightColor", u.lightColor);
        program.Set("uAmbient", u.ambient);
        program.Set("uGroundAmbient", u.groundAmbient);
        program.Set("uFogColor", u.fogColor);
        program.Set("uFogParams", u.fogParams);
        program.Set("uCameraPosition", u.cameraPosition);
        program.Set("uMainTex", kMainTextureUnit);
        program.Set("uShadowMap", kShadowTextureUnit);
    }
    return &program;
}

// Turns a material into a variant index, then sets its uniforms and texture. A lit, textured
// material receiving shadows under linear fog gets 32 + 4 + 1 + 2 = 39. Blending is not touched
// here; callers use SetBlend. False means nothing may be drawn with it.
bool GlRenderBackend::SetMaterial(const Material& m, bool receiveShadows, bool shadowsOn) {
    const ShaderTraits traits = m.Traits();
    const std::shared_ptr<Texture> main = m.GetMainTexture();
    const Color rim =
        m.HasProperty(MaterialProperty::Rim) ? m.GetColor(MaterialProperty::Rim) : Color::Black();
    const bool hasRim = rim.r != 0.0f || rim.g != 0.0f || rim.b != 0.0f;
    // Without a texture the surface samples white: no lookup, and nothing for the mask to say.
    unsigned features = viewFog_;
    if (main) features |= kTextured;
    if (main && m.GetFloat(MaterialProperty::TintMask) > 0.5f) features |= kTintMask;
    // Shadows and rim count only for lit materials, so an unlit one does not split into variants
    // that would look the same.
    if (traits.lit) {
        features |= kLit;
        if (shadowsOn && receiveShadows) features |= kShadows;
        if (hasRim) features |= kRim;
    }
    GlProgram* program = UseSceneProgram(features);
    if (!program) return false;
    program->Set("uColor", ToVector(m.GetColor()));
    const Color emission = m.HasProperty(MaterialProperty::Emission)
                               ? m.GetColor(MaterialProperty::Emission)
                               : Color::Black();
    program->Set("uEmission", Vector3(emission.r, emission.g, emission.b));
    if (features & kShadows) {
        // The material's own strength, if it has one, replaces the scene's rather than scaling it.
        program->Set("uShadowStrength",
                     m.HasProperty(MaterialProperty::ShadowStrength)
                         ? std::clamp(m.GetFloat(MaterialProperty::ShadowStrength), 0.0f, 1.0f)
                         : sceneShadowStrength_);
    }
    if (features & kRim) program->Set("uRim", Vector3(rim.r, rim.g, rim.b));
    if (features & kTextured) {
        program->Set("uUVTransform", Vector4(m.MainTextureScale(), m.MainTextureOffset()));
        glBindTexture(GL_TEXTURE_2D, TextureFor(main.get()).id);
    }
    return true;
}

// Needs the view's depth buffer already filled by the opaque draws. Changes the program, depth and
// blend state, and leaves culling on and depth writes off.
void GlRenderBackend::DrawSky(const ViewQueue& q, const FrameInfo& frame) {
    const RenderEnvironment& env = frame.lighting.environment;
    sky_->Use();
    sky_->Set("uInverseViewProjection", glm::inverse(q.view.projection * q.view.view));
    sky_->Set("uCameraPosition", q.view.position);
    sky_->Set("uTop", Vector3(env.skyTopColor.r, env.skyTopColor.g, env.skyTopColor.b));
    sky_->Set("uHorizon",
              Vector3(env.skyHorizonColor.r, env.skyHorizonColor.g, env.skyHorizonColor.b));
    const LightingInfo& l = frame.lighting;
    sky_->Set("uToSun", -Normalized(l.direction));
    sky_->Set("uSunColor", l.hasLight ? Vector3(l.color.r, l.color.g, l.color.b) : Vector3(0.0f));
    // Drawn after the opaque surfaces at the far plane, so only what they left uncovered is
    // shaded: the depth test turns the rest away before the sky's shader runs.
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the same depth as a cleared buffer, so a strict less-than test would reject
    // it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The three vertices use no vertex buffer, but a core profile still refuses to draw without a
    // vertex array bound.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    // The sky's program is now in use, so the next UseSceneProgram must not assume that its own
    // still is.
    usedProgram_ = nullptr;
}

void GlRenderBackend::SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that coverage adds up in the target: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour weighted by source alpha and keeps the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Draws one camera's view and returns its number of draw calls, shadow casters and sky included.
// The offset lists run parallel to the queue's lists, so the queue must not change between
// UploadInstances and the last draw.
int GlRenderBackend::DrawView(const ViewQueue& q, const FrameInfo& frame) {
    if (!valid_) return 0;
    int calls = 0;
    UploadInstances(q);

    Matrix4 shadowMatrix(1.0f);
    const bool shadows = frame.lighting.shadows && !q.shadowCasters.empty();
    if (shadows) shadowMatrix = RenderShadowMap(q, frame, calls);

    Target target = CameraScreenTarget();
    if (q.view.target) {
        const GlRenderTarget& rt = TargetFor(*q.view.target);
        target = {rt.framebuffer, rt.width, rt.height};
    }
    const ViewportRect& r = q.view.rect;
    // The rectangle is given in fractions of the target, with y from the bottom as OpenGL has it.
    // The right half of 1920x1080 (0.5, 0, 0.5, 1) becomes 960, 0, 960, 1080. Width and height
    // never fall below one pixel.
    const int x = static_cast<int>(std::lround(r.x * static_cast<float>(target.width)));
    const int y = static_cast<int>(std::lround(r.y * static_cast<float>(target.height)));
    const int w =
        std::max(1, static_cast<int>(std::lround(r.width * static_cast<float>(target.width))));
    const int h =
        std::max(1, static_cast<int>(std::lround(r.height * static_cast<float>(target.height))));
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glDepthMask(GL_TRUE);
    if (!q.view.target) {
        // The screen's one clear: this camera's own when it clears all of it, else black first.
        bool& cleared = scaledScreen_ ? scaledCleared_ : screenCleared_;
        const bool full = x == 0 && y == 0 && w == target.width && h == target.height;
        // For a first camera covering only the left half, the whole screen goes black here and its
        // own colour then fills just its half. Later cameras skip this, or they would wipe what
        // earlier ones drew.
        if (!cleared && !(full && q.view.clearFlags == CameraClearFlags::SolidColor)) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, target.width, target.height);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        cleared = true;
    }
    glViewport(x, y, w, h);
    // glClear ignores the viewport; only the scissor box keeps a camera's clear inside its own
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (q.view.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = q.view.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (q.view.clearFlags == CameraClearFlags::DepthOnly ||
               q.view.clearFlags == CameraClearFlags::Sky) {
        // The sky is drawn after the opaque surfaces, where they left the far plane.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    SetViewUniforms(q, frame, shadows, shadowMatrix);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetBlend(BlendMode::Opaque);
    for (std::size_t i = 0; i < q.opaque.size(); ++i) {
        const DrawBatch& b = q.opaque[i];
        if (!SetMaterial(*b.material, b.receiveShadows, shadows)) continue;
        calls += DrawInstanced(*b.mesh, b.subMesh, opaqueOffsets_[i], b.models.size());
    }
    if (q.view.clearFlags == CameraClearFlags::Sky) {
        DrawSky(q, frame);
        ++calls;
    }

    // What follows is blended: it is tested against the opaque depth but writes none, so one
    // see-through surface cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    if (!q.blobShadows.models.empty() && q.blobShadows.mesh && q.blobShadows.material) {
        // Blobs lie on the ground: pulled towards the camera so they win against it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        SetBlend(q.blobShadows.material->Traits().blend);
        if (SetMaterial(*q.blobShadows.material, false, false))
            calls +=
                DrawInstanced(*q.blobShadows.mesh, 0, blobOffset_, q.blobShadows.models.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Drawn one by one in the queue's order, since the result of blending depends on it; merging
    // equal meshes into batches would break that order.
    for (std::size_t i = 0; i < q.transparent.size(); ++i) {
        const SortedDraw& d = q.transparent[i];
        SetBlend(d.material->Traits().blend);
        if (!SetMaterial(*d.material, true, shadows)) continue;
        calls += DrawInstanced(*d.mesh, d.subMesh, transparentOffsets_[i], 1);
    }
    // Puts back what later clears and other drawing code depend on: depth writes on, blending and
    // scissor off, and no vertex array or framebuffer of ours left bound.
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return calls;
}

}  // namespace engine::gl
