/*
 * Turns the registered renderers, cameras, lights and blob shadows into a draw queue per camera
 * and hands each to the backend. RenderFrame settles the quality level, picks the light, orders
 * the cameras and refreshes the drawn poses; then, camera by camera, BuildQueue culls and batches,
 * AddShadowCasters adds casters when shadows are on, and DrawView consumes the result. The queue,
 * batch index and sort scratch are reused between cameras and frames, so a queue holds only until
 * the next is built. Components are kept as raw pointers and must unregister before they die.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

constexpr float kFontBakeHeight = 48.0f;
// Objects wider than this get no blob: a blob under a building looks wrong.
constexpr float kBlobMaxHalfWidth = 3.0f;
// World units added to the shadow sphere's radius when AddShadowCasters looks for casters.
constexpr float kShadowCasterMargin = 20.0f;

// A point p is on the inner side when dot(normal, p) + d is at least 0.
struct Plane {
    Vector3 normal;
    float d;
};

// The six planes of a view-projection matrix, normals pointing inwards.
void FrustumPlanes(const Matrix4& m, Plane (&planes)[6]) {
    // glm stores columns, so a row has to be gathered across the four of them.
    auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is in view when its clip x, y and z each lie between -w and w. Each side of that is
    // a sum or difference of rows: x >= -w becomes r3 + r0. The planes are not normalised, which
    // is fine while Intersects looks only at signs.
    const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
        planes[i] = {Vector3(p[i]), p[i].w};
}

bool Intersects(const Plane (&planes)[6], const Bounds& b) {
    for (const Plane& p : planes) {
        // How far the box extends along the plane's normal: extents (1, 2, 3) against the normal
        // (0, 1, 0) reach 2, so the centre may lie up to 2 outside and the box still counts. A box
        // near a corner of the frustum can pass though it is out of view; that costs a draw but
        // hides nothing.
        const float reach = glm::dot(b.extents, glm::abs(p.normal));
        if (glm::dot(p.normal, b.center) + p.d + reach < 0.0f) return false;
    }
    return true;
}

// A disc of `color`, solid out to `core` of its radius, then fading to nothing at the rim.
std::shared_ptr<Texture> SoftDisc(const char* name, const Color& color, int size, float core) {
    auto t = std::make_shared<Texture>(name, size, size, color.WithAlpha(0.0f));
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres are mapped to -1..1: in a disc of 64, column 0 lands at (0.5 - 32) /
            // 32, about -0.98.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Stays at 1 inside the core and falls to 0 at the rim: with core 0.55 and r 0.775 it
            // is 0.225 / 0.45 = 0.5. The minimum divisor covers a core of 1.
            const float a = Clamp01((1.0f - r) / std::max(1.0f - core, 1e-3f));
            // The smoothstep curve flattens both ends of the fade, so no ring shows where it
            // starts or stops. The colour stays the same out to the corners, so filtering at the
            // rim cannot mix in another one.
            t->SetPixel(x, y, color.WithAlpha(color.a * a * a * (3.0f - 2.0f * a)));
        }
    }
    t->wrap = TextureWrap::Clamp;
    return t;
}

// Sorts `items` by `before` keeping equal items in their order (like std::stable_sort), merging
// through `scratch`, whose storage is kept from frame to frame.
template <class T, class Before>
void StableSort(std::vector<T>& items, std::vector<T>& scratch, Before before) {
    const std::size_t n = items.size();
    if (n < 2) return;
    scratch.resize(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &scratch;
    // Merges runs of doubling length, swapping source and target after each pass: five items take
    // passes of width 1, 2 and 4. A run without a partner is simply copied, because mid and hi are
    // both cut to n.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            // std::merge takes from the first run on ties: stable.
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(hi),
                       to->begin() + static_cast<std::ptrdiff_t>(lo), before);
        }
        std::swap(from, to);
    }
    // After an odd number of passes the result sits in `scratch`. Swapping hands it over without
    // copying, and `scratch` keeps the other buffer for next time.
    if (from != &items) items.swap(scratch);
}

}  // namespace

void ViewQueue::Clear() {
    for (std::vector<DrawBatch>* list : {&opaque, &shadowCasters}) {
        for (DrawBatch& b : *list) {
            // Emptying a list keeps its storage, which clearing the batches would free; moved to
            // spareModels, it is taken up again by AddInstance.
            b.models.clear();
            spareModels.push_back(std::move(b.models));
        }
        list->clear();
    }
    transparent.clear();
    // Just the instances go: the blob batch's mesh and material are set once, in the constructor,
    // and must survive.
    blobShadows.models.clear();
    visibleRenderers = 0;
}

const ViewStats* FrameStats::Find(std::string_view camera) const {
    for (const ViewStats& v : views) {
        // The first match wins when cameras share a name. The pointer leads into `views`, which
        // RenderFrame rewrites and may resize, so it should not be kept across frames.
        if (v.camera == camera) return &v;
    }
    return nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : qualitySource_(&QualitySettings::GetQualityLevel) {
    SetBackend(std::move(backend));
    defaultMaterial_ = std::make_shared<Material>(Shaders::Lit);
    defaultMaterial_->SetName("Default");
    particleMaterial_ = std::make_shared<Material>(Shaders::ParticlesAlpha);
    particleMaterial_->SetName("DefaultParticle");
    particleMaterial_->SetMainTexture(SoftDisc("ParticleDisc", Color::White(), 64, 0.0f));
    blobMesh_ = Primitives::Plane(1.0f, 1.0f, 1);
    blobMaterial_ = std::make_shared<Material>(Shaders::UnlitTransparent);
    blobMaterial_->SetName("BlobShadow");
    blobMaterial_->SetMainTexture(SoftDisc("BlobShadow", Color(0, 0, 0, 0.6f), 64, 0.55f));
    // Raw pointers into members of this system, valid for its whole life because neither member is
    // replaced before the destructor.
    queue_.blobShadows.mesh = blobMesh_.get();
    queue_.blobShadows.material = blobMaterial_.get();
    queue_.blobShadows.receiveShadows = false;

    // Components enabled before the system was added register now.
    if (!Engine::Exists()) return;
    SceneManager& scenes = Engine::Current().Scenes();
    for (Renderer* r : scenes.FindObjectsOfType<Renderer>()) {
        if (r->IsActiveAndEnabled()) Register(*r);
    }
    for (Camera* c : scenes.FindObjectsOfType<Camera>()) {
        if (c->IsActiveAndEnabled()) Register(*c);
    }
    for (Light* l : scenes.FindObjectsOfType<Light>()) {
        if (l->IsActiveAndEnabled()) Register(*l);
    }
    for (BlobShadow* b : scenes.FindObjectsOfType<BlobShadow>()) {
        if (b->IsActiveAndEnabled()) Register(*b);
    }
}

RenderSystem::~RenderSystem() {
    // Components may outlive the system, so their pointers back to it are cleared before it goes.
    for (Renderer* r : renderers_)
        r->registry_ = nullptr;
    for (BlobShadow* b : blobs_)
        b->registry_ = nullptr;
    for (Camera* c : cameras_)
        c->registry_ = nullptr;
    for (Light* l : lights_)
        l->registry_ = nullptr;
    // Device resources of our own assets go before the backend that made them.
    fontMaterials_.clear();
    fonts_.clear();
    blobMaterial_.reset();
    blobMesh_.reset();
    particleMaterial_.reset();
    defaultMaterial_.reset();
    backend_.reset();
}

RenderSystem* RenderSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null backend is replaced by the one that draws nothing, so the rest of the class can use
    // backend_ without checking it.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::SetQualityLevel(int level) {
    // The source must go, or the next RenderFrame would overwrite the level chosen here.
    qualitySource_ = nullptr;
    qualityLevel_ = std::clamp(level, 0, kRenderQualityLevels - 1);
}

void RenderSystem::SetQualitySource(std::function<int()> source) {
    // An empty function is allowed: RenderFrame then keeps the last level.
    qualitySource_ = std::move(source);
}

void RenderSystem::Register(Renderer& r) {
    // Registering twice is harmless, so the constructor's sweep and a component's own call cannot
    // list it double.
    if (r.registry_ == this) return;
    if (r.registry_) r.registry_->Unregister(r);
    r.registry_ = this;
    // Remembering its place lets a renderer leave without a search, which matters more here than
    // for the shorter lists of cameras and lights.
    r.registryIndex_ = renderers_.size();
    renderers_.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    if (r.registry_ != this) return;
    const std::size_t i = r.registryIndex_;
    // The last renderer fills the gap and learns its new index. This also holds when r is itself
    // the last one, but it changes the list's order.
    renderers_[i] = renderers_.back();
    renderers_[i]->registryIndex_ = i;
    renderers_.pop_back();
    r.registry_ = nullptr;
}

void RenderSystem::Register(Camera& c) {
    if (c.registry_ == this) return;
    c.registry_ = this;
    cameras_.push_back(&c);
}

void RenderSystem::Unregister(Camera& c) {
    if (c.registry_ != this) return;
    // Erasing keeps the remaining cameras in order, and that order decides between cameras of
    // equal depth in RenderFrame.
    std::erase(cameras_, &c);
    c.registry_ = nullptr;
}

void RenderSystem::Register(Light& l) {
    if (l.registry_ == this) return;
    l.registry_ = this;
    lights_.push_back(&l);
}

void RenderSystem::Unregister(Light& l) {
    if (l.registry_ != this) return;
    std::erase(lights_, &l);
    l.registry_ = nullptr;
}

void RenderSystem::Register(BlobShadow& b) {
    if (b.registry_ == this) return;
    b.registry_ = this;
    blobs_.push_back(&b);
}

void RenderSystem::Unregister(BlobShadow& b) {
    if (b.registry_ != this) return;
    std::erase(blobs_, &b);
    b.registry_ = nullptr;
}

std::shared_ptr<Font> RenderSystem::GetFont(const std::string& path) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    // A failed load is remembered as null so it is logged once.
    std::shared_ptr<Font> font = Font::Load(path, kFontBakeHeight);
    fonts_.emplace(path, font);
    return font;
}

const DrawnPoses& RenderSystem::Drawn() {
    const std::uint64_t frame = Engine::Exists() ? Time::FrameCount() : 0;
    // Refreshes at most once a frame, however many callers ask. Frame 0, which also stands for
    // having no engine, refreshes on every call because the number cannot tell frames apart there.
    if (frame != drawnFrame_ || frame == 0) {
        drawn_.Refresh();
        drawnFrame_ = frame;
    }
    return drawn_;
}

FrameInfo RenderSystem::MakeFrameInfo() const {
    FrameInfo frame;
    frame.quality = Quality();
    frame.lighting.environment = environment_;
    const Light* best = nullptr;
    for (const Light* l : lights_) {
        // The brightest light becomes the frame's single light; on equal intensity the one
        // registered first stays.
        if (!best || l->intensity > best->intensity) best = l;
    }
    if (best) {
        frame.lighting.hasLight = true;
        frame.lighting.direction = Normalized(best->Direction());
        frame.lighting.color = best->color;
        frame.lighting.intensity = best->intensity;
        // Both the light and the quality level must ask for a shadow map. RenderFrame uses this
        // flag to decide whether casters are gathered at all.
        frame.lighting.shadows = best->shadows != LightShadows::None &&
                                 frame.quality.shadows == ShadowQuality::ShadowMap;
    }
    return frame;
}

void RenderSystem::Render() {
    RenderFrame(true);
}

void RenderSystem::RenderFrame(bool present) {
    // The source is asked every frame, so a changed setting takes effect at once. This comes
    // before MakeFrameInfo, which copies the quality into the frame.
    if (qualitySource_) qualityLevel_ = std::clamp(qualitySource_(), 0, kRenderQualityLevels - 1);
    const FrameInfo frame = MakeFrameInfo();

    // Insertion sort: stable, no scratch buffer, and a scene has a handful of cameras.
    std::vector<Camera*>& order = cameraOrder_;
    order.assign(cameras_.begin(), cameras_.end());
    auto before = [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        // Cameras drawing into textures go first, so a screen camera can show this frame's picture
        // and not the last one's. A screen camera of depth 0, a texture camera of depth 5 and a
        // screen camera of depth -1 are drawn as texture, -1, 0.
        if (at != bt) return at;
        return a->depth < b->depth;
    };
    for (std::size_t i = 1; i < order.size(); ++i) {
        Camera* c = order[i];
        std::size_t j = i;
        for (; j > 0 && before(c, order[j - 1]); --j)
            order[j] = order[j - 1];
        order[j] = c;
    }

    // BuildQueue and AddShadowCasters read drawn_ directly, so it has to be up to date before the
    // first camera.
    Drawn();
    // The views' entries are overwritten in place, so their names keep their storage.
    stats_.drawCalls = 0;
    std::size_t views = 0;
    backend_->BeginFrame(frame);
    for (Camera* camera : order) {
        BuildQueue(*camera, queue_);
        // Must follow BuildQueue, which clears the casters along with the rest of the queue.
        if (frame.lighting.shadows) AddShadowCasters(*camera, queue_);
        const int calls = backend_->DrawView(queue_, frame);
        stats_.drawCalls += calls;
        if (views == stats_.views.size()) stats_.views.emplace_back();
        ViewStats& view = stats_.views[views++];
        view.camera = camera->Name();
        view.visibleRenderers = queue_.visibleRenderers;
        view.drawCalls = calls;
    }
    // Drops the entries of cameras that are no longer there.
    stats_.views.resize(views);
    backend_->EndFrame(present);
}

const Material* RenderSystem::MaterialFor(Renderer& r, int subMesh) {
    // The override beats the renderer's own list, and that beats the default for its kind. The
    // result is not null, so BuildQueue can use it unchecked.
    if (r.overrideMaterial_) return r.overrideMaterial_.get();
    const auto& materials = r.materials_;
    if (!materials.empty()) {
        // Submeshes past the end of the list share its last material: with two materials, submesh
        // 4 uses index 1. A null entry falls through to the defaults below.
        const std::size_t i =
            std::min<std::size_t>(static_cast<std::size_t>(subMesh), materials.size() - 1);
        if (materials[i]) return materials[i].get();
    }
    if (r.Kind() == RendererKind::Particles) return particleMaterial_.get();
    if (r.Kind() == RendererKind::Text) {
        const std::shared_ptr<Font> font = static_cast<TextMesh&>(r).ResolvedFont();
        if (!font) return defaultMaterial_.get();
        // One material is made per font, at its first use, and shared by all texts in that font so
        // that they use the same atlas.
        auto [it, fresh] = fontMaterials_.try_emplace(font.get());
        if (fresh) {
            it->second = std::make_shared<Material>(Shaders::Text);
            it->second->SetName("FontMaterial");
            it->second->SetMainTexture(font->Atlas());
        }
        return it->second.get();
    }
    return defaultMaterial_.get();
}

std::size_t RenderSystem::BatchKeyHash::operator()(const BatchKey& k) const noexcept {
    std::size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.material) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h ^ (static_cast<std::size_t>(k.subMesh) << 1) ^ (k.receiveShadows ? 1u : 0u);
}

void RenderSystem::BeginBatches() {
    // Makes every slot of earlier passes out of date at once, so the index need not be emptied for
    // each queue. Dropping it entirely is possible here too, since AddInstance recreates the slots
    // it needs.
    ++batchPass_;
    // Keys of meshes and materials long gone would pile up in a world that keeps making new
    // ones.
    if (batchIndex_.size() > 16384) batchIndex_.clear();
}

void RenderSystem::AddInstance(ViewQueue& q, std::vector<DrawBatch>& batches, const BatchKey& key,
                               const Matrix4& model, float distance) {
    BatchSlot& slot = batchIndex_[key];
    if (slot.pass != batchPass_) {
        // The index is taken before the batch is appended, so it names the new batch. It stays
        // right only while the batches are not reordered.
        slot = {batches.size(), batchPass_};
        DrawBatch& b = batches.emplace_back();
        b.mesh = key.mesh;
        b.subMesh = key.subMesh;
        b.material = key.material;
        b.receiveShadows = key.receiveShadows;
        b.nearest = distance;
        if (!q.spareModels.empty()) {
            b.models = std::move(q.spareModels.back());
            q.spareModels.pop_back();
        }
    }
    DrawBatch& batch = batches[slot.batch];
    // The nearest instance speaks for the whole batch.
    batch.nearest = std::min(batch.nearest, distance);
    batch.models.push_back(model);
}

void RenderSystem::BuildQueue(Camera& camera, ViewQueue& q) {
    q.Clear();
    const Transform& t = camera.GetTransform();
    CameraView& v = q.view;
    v.name = camera.Name();
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.position = t.Position();
    v.forward = t.Forward();
    v.right = t.Right();
    v.up = t.Up();
    v.orthographic = camera.orthographic;
    v.nearClip = camera.nearClipPlane;
    v.farClip = camera.farClipPlane;
    v.clearFlags = camera.clearFlags;
    v.fog = camera.fog;
    v.clearColor = camera.backgroundColor;
    v.rect = camera.rect;
    v.target = camera.targetTexture.get();

    Plane planes[6];
    // View first, then projection, so the planes come out in world space, where the renderers'
    // bounds are.
    FrustumPlanes(v.projection * v.view, planes);
    const RenderQuality& quality = Quality();
    const bool blobs = quality.shadows == ShadowQuality::Blob;

    BeginBatches();
    for (Renderer* r : renderers_) {
        const int layer = r->Layer();
        if (((camera.cullingMask >> layer) & 1u) == 0) continue;
        const Bounds bounds = r->WorldBounds();
        float cull = camera.CullDistance(layer);
        // Just layers with a distance of their own are scaled: at a scale of 0.6 a distance of 100
        // becomes 60. The others keep the camera's value at every quality level.
        if (camera.LayerCullDistances()[static_cast<std::size_t>(layer)] > 0.0f)
            cull *= quality.cullDistanceScale;
        // Both sides are squared to spare a root for each renderer.
        if (bounds.SqrDistance(v.position) > cull * cull) continue;
        if (!Intersects(planes, bounds)) continue;

        if (r->Kind() == RendererKind::Particles) {
            auto& ps = static_cast<ParticleSystem&>(*r);
            if (ps.ParticleCount() == 0) continue;
            // The quads face this camera, so the mesh is rebuilt for each one; the pointer queued
            // below stays good because DrawView runs before the next camera's queue is built.
            const Mesh& mesh = ps.BuildBillboards(v.right, v.up, v.forward);
            ++q.visibleRenderers;
            // The vertices are already in world space, hence the identity matrix. The whole system
            // is sorted as one item, by the centre of its bounds.
            q.transparent.push_back({&mesh, 0, MaterialFor(*r, 0), Matrix4(1.0f),
                                     glm::dot(bounds.center - v.position, v.forward)});
            continue;
        }
        const Mesh* mesh = r->RenderMesh();
        if (!mesh || mesh->Indices().empty()) continue;
        ++q.visibleRenderers;
        const Matrix4* drawnOffset = drawn_.OffsetFor(r->GetTransform());
        // The offset is applied on the left, in world space, after the object's own transform.
        const Matrix4 model = drawnOffset ? *drawnOffset * r->GetTransform().LocalToWorld()
                                          : r->GetTransform().LocalToWorld();
        const float depth = glm::dot(bounds.center - v.position, v.forward);
        const Vector3 off = glm::abs(v.position - bounds.center);
        // When the camera is within the bounds seen from above, the renderer sorts last. Only x
        // and z count, not height. A batch still takes a smaller distance from another of its
        // instances, since AddInstance keeps the minimum.
        const float nearest = off.x <= bounds.extents.x && off.z <= bounds.extents.z
                                  ? std::numeric_limits<float>::max()
                                  : std::sqrt(bounds.SqrDistance(v.position));
        for (std::size_t s = 0; s < mesh->SubMeshes().size(); ++s) {
            const Material* m = MaterialFor(*r, static_cast<int>(s));
            if (m->Traits().blend == BlendMode::Opaque) {
                AddInstance(q, q.opaque, {mesh, static_cast<int>(s), m, r->receiveShadows}, model,
                            nearest);
            } else {
                // Anything that blends is queued on its own and not batched, because instances of
                // one batch could not be interleaved with other items by depth.
                q.transparent.push_back({mesh, static_cast<int>(s), m, model, depth});
            }
        }
        if (blobs && r->castShadows && r->blobShadow && r->Kind() != RendererKind::Text &&
            std::max(bounds.extents.x, bounds.extents.z) <= kBlobMaxHalfWidth) {
            // Reaching past the object's sides, so a blob shows beside it from above too.
            const float size = 3.6f * std::max(bounds.extents.x, bounds.extents.z);
            // Lifted slightly off the bottom of the bounds, so that it does not flicker against a
            // floor at the same height.
            Vector3 at{bounds.center.x, bounds.Min().y + 0.03f, bounds.center.z};
            if (drawnOffset) at = Vector3(*drawnOffset * Vector4(at, 1.0f));
            q.blobShadows.models.push_back(
                glm::scale(glm::translate(Matrix4(1.0f), at), Vector3(size, 1.0f, size)));
        }
    }
    if (blobs) {
        for (const BlobShadow* b : blobs_) {
            if (((camera.cullingMask >> b->GetSceneObject().Layer()) & 1u) == 0) continue;
            const Transform& t = b->GetTransform();
            const Matrix4 at = drawn_.LocalToWorld(t);
            Vector3 centre = Vector3(at * Vector4(b->offset.x, 0.0f, b->offset.z, 1.0f));
            // The offset turns with the object, but the height comes from the object's origin, so
            // a tilt cannot push the blob up or down.
            centre.y = Vector3(at[3]).y + 0.03f;
            // The disc is clear outside its inscribed circle, so half the longer side bounds what
            // can be seen at any yaw.
            const float reach = 0.5f * std::max(b->size.x, b->size.y);
            if (!Intersects(planes, Bounds{centre, Vector3(reach, 0.1f, reach)})) continue;
            // Turned with the object about the vertical only: it lies flat however it tilts.
            const Vector3 forward = Vector3(at[2]);
            // The third column is the object's forward in the world: (1, 0, 0) gives a quarter
            // turn and (0, 0, 1) none.
            const float yaw = std::atan2(forward.x, forward.z);
            Matrix4 m = glm::translate(Matrix4(1.0f), centre);
            m = glm::rotate(m, yaw, Vector3(0.0f, 1.0f, 0.0f));
            q.blobShadows.models.push_back(glm::scale(m, Vector3(b->size.x, 1.0f, b->size.y)));
        }
    }
    // Nearest first, ties in the renderers' order; the order barely changes from frame to frame,
    // which an insertion sort takes in one pass (and swapping batches keeps their storage).
    for (std::size_t i = 1; i < q.opaque.size(); ++i) {
        for (std::size_t j = i; j > 0 && q.opaque[j].nearest < q.opaque[j - 1].nearest; --j)
            std::swap(q.opaque[j], q.opaque[j - 1]);
    }
    // Farthest first, so nearer surfaces blend over those behind. Items of equal depth keep the
    // order they were queued in.
    StableSort(q.transparent, sortScratch_,
               [](const SortedDraw& a, const SortedDraw& b) { return a.viewDepth > b.viewDepth; });
}

void RenderSystem::AddShadowCasters(const Camera& camera, ViewQueue& q) {
    const Transform& t = camera.GetTransform();
    const float distance = std::max(1.0f, Quality().shadowDistance);
    // At a shadow distance of 60 the centre lies 30 ahead and the radius is 36, so the sphere runs
    // from 6 behind the camera to 66 in front of it.
    q.shadowCentre = t.Position() + t.Forward() * (distance * 0.5f);
    q.shadowRadius = distance * 0.6f;
    // Casters a little outside the sphere still throw shadows into it.
    const float reach = q.shadowRadius + kShadowCasterMargin;
    // A new pass is needed because the slots filled by BuildQueue index q.opaque, not
    // q.shadowCasters.
    BeginBatches();
    for (Renderer* r : renderers_) {
        // Neither the frustum nor the culling mask is tested: an object out of view can still
        // throw its shadow into it.
        if (!r->castShadows) continue;
        const RendererKind kind = r->Kind();
        if (kind != RendererKind::Mesh && kind != RendererKind::SkinnedMesh) continue;
        const Bounds bounds = r->WorldBounds();
        if (bounds.SqrDistance(q.shadowCentre) > reach * reach) continue;
        const Mesh* mesh = r->RenderMesh();
        if (!mesh || mesh->Indices().empty()) continue;
        const Matrix4 model = drawn_.LocalToWorld(r->GetTransform());
        for (std::size_t s = 0; s < mesh->SubMeshes().size(); ++s) {
            // Materials that blend cast nothing, so a renderer with mixed materials casts from its
            // opaque submeshes alone.
            if (MaterialFor(*r, static_cast<int>(s))->Traits().blend != BlendMode::Opaque) continue;
            // Depth only: the material does not matter, so casters batch by mesh alone.
            AddInstance(q, q.shadowCasters, {mesh, static_cast<int>(s), nullptr, false}, model);
        }
    }
}

bool RenderSystem::CaptureScreen(PixelImage& out) {
    // Draws a frame of its own without showing it, so the picture matches the scene at the time of
    // the call. The statistics are overwritten as in any other frame.
    RenderFrame(false);
    return backend_->ReadScreen(out);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    PixelImage image;
    if (!CaptureScreen(image)) {
        Log::Error("screenshot '{}': the {} backend keeps no pixels", path, backend_->Name());
        return false;
    }
    return WritePng(path, image);
}

bool RenderSystem::ReadPixels(const RenderTexture& texture, PixelImage& out) {
    // Unlike CaptureScreen this draws nothing first.
    return backend_->ReadTexture(texture, out);
}

}  // namespace engine
