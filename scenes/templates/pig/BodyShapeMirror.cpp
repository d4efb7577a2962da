/*
 * Copies the body's blend-shape weights and first material to the other parts, then moves each
 * anchor to where its vertex lies under its own surface's weights. The parts go first because an
 * anchor's surface may be one of them and must already hold the new weights. Without a body
 * nothing is done, anchors included.
 */
#include "scenes/templates/pig/BodyShapeMirror.h"

#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace vantry::scenes::pig {

void BodyShapeMirror::Apply() {
    if (!body) return;
    const int shapes = body->BlendShapeCount();
    const auto& bodyMaterials = body->GetSharedMaterials();
    const std::shared_ptr<engine::Material> skin =
        bodyMaterials.empty() ? nullptr : bodyMaterials.front();
    for (const auto& part : parts) {
        if (!part) continue;
        const int count = std::min(shapes, part->BlendShapeCount());
        for (int s = 0; s < count; ++s)
            part->SetBlendShapeWeight(s, body->GetBlendShapeWeight(s));
        const auto& materials = part->GetSharedMaterials();
        if (!materials.empty() && materials.front() != skin) {
            // Only the first slot is replaced, so a part's further materials stay as they are.
            auto changed = materials;
            changed.front() = skin;
            part->SetSharedMaterials(std::move(changed));
        }
    }
    for (const Anchor& anchor : anchors) {
        if (!anchor.transform || !anchor.surface || !anchor.surface->sharedMesh) continue;
        const engine::Mesh& mesh = *anchor.surface->sharedMesh;
        if (anchor.vertex < 0 || static_cast<std::size_t>(anchor.vertex) >= mesh.VertexCount())
            continue;
        engine::Vector3 place = anchor.restPosition;
        for (int s = 0; s < mesh.BlendShapeCount(); ++s) {
            // Weights are in percent: 50 adds half of the vertex's delta to the rest position.
            const float w = anchor.surface->GetBlendShapeWeight(s) / 100.0f;
            if (w != 0.0f)
                place +=
                    mesh.GetBlendShape(s).deltaPositions[static_cast<std::size_t>(anchor.vertex)] *
                    w;
        }
        if (place != anchor.transform->LocalPosition()) anchor.transform->SetLocalPosition(place);
    }
}

}  // namespace vantry::scenes::pig
