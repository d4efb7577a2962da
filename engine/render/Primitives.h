#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes centred on the origin, with normals, uvs and white vertex colours.
// Sizes are world units; segment counts are clamped to sensible minimums.
namespace Primitives {

// A box of `size`, 24 vertices (flat faces), uvs 0..1 on every face.
std::shared_ptr<Mesh> Box(const Vector3& size = Vec3::One);
// A UV sphere.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Upright along Y, capped at both ends; `height` is the whole height.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Upright along Y; `height` includes both hemispheres (at least 2 × radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                              int ringsPerCap = 8);
// Flat on the XZ plane facing up (+Y), `subdivisions` cells a side.
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
// Flat on the XY plane facing -Z (towards a camera that looks along +Z at it).
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

}  // namespace Primitives
}  // namespace engine
