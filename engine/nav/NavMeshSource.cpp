#include "engine/nav/NavMeshSource.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Corner k of the box lies on the positive side in x when bit 0 is set, in y for bit 1, in z for
// bit 2. Two triangles per face; winding does not matter to the builder.
constexpr int kBoxTriangles[12][3] = {
    {0, 2, 6}, {0, 6, 4},  // x-
    {1, 3, 7}, {1, 7, 5},  // x+
    {0, 1, 5}, {0, 5, 4},  // y-
    {2, 3, 7}, {2, 7, 6},  // y+
    {0, 1, 3}, {0, 3, 2},  // z-
    {4, 5, 7}, {4, 7, 6},  // z+
};
}  // namespace

void NavMeshSource::AppendWorldTriangles(std::vector<float>& outVertices,
                                         std::vector<int>& outIndices) const {
    const Matrix4& toWorld = GetTransform().LocalToWorld();
    const int base = static_cast<int>(outVertices.size() / 3);
    auto push = [&](const Vector3& local) {
        const Vector3 w = Vector3(toWorld * Vector4(local, 1.0f));
        outVertices.insert(outVertices.end(), {w.x, w.y, w.z});
    };

    if (shape == NavMeshShape::Box) {
        const Vector3 half = size * 0.5f;
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner{(k & 1) ? half.x : -half.x, (k & 2) ? half.y : -half.y,
                                 (k & 4) ? half.z : -half.z};
            push(center + corner);
        }
        for (const auto& tri : kBoxTriangles) {
            outIndices.insert(outIndices.end(), {base + tri[0], base + tri[1], base + tri[2]});
        }
        return;
    }

    for (const Vector3& v : vertices)
        push(v);
    const int count = static_cast<int>(vertices.size());
    int dropped = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        outIndices.insert(outIndices.end(), {base + a, base + b, base + c});
    }
    if (dropped > 0 || indices.size() % 3 != 0) {
        Log::Warning(
            "nav mesh source on '{}': {} triangles with indices outside its {} vertices "
            "(or a trailing partial triangle) left out",
            Name(), dropped, count);
    }
}

}  // namespace engine
