/*
 * Runs particles through timed emission cycles on the CPU and turns them into a mesh of quads for
 * a given camera. Update passes the scaled frame time to Simulate, which first moves and retires
 * the living particles and then adds new ones, through EmitOverTime for the steady rate and Emit
 * for bursts. Positions stay in the simulation space until ToWorld converts them for
 * BuildBillboards and WorldBounds. Two flags carry the state between calls: Play sets both, and
 * playing_ falls only once emission is off and no particle is left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Play() {
    // A system that stopped emitting but still has living particles gets past this test, so Play
    // starts a new cycle and the old particles live on beside it.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    // Xorshift never leaves zero, so a zero seed becomes 1. A state already in use is kept: a
    // second Play carries on the random sequence and does not repeat it.
    if (randomState_ == 0) randomState_ = randomSeed != 0 ? randomSeed : 1;
    Emit(burstCount);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0.0f) return;
    const Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles turn with the object, so gravity is brought into its space to keep pulling
    // straight down in the world when the object is tilted.
    const Vector3 simGravity = simulationSpace == ParticleSpace::Local
                                   ? GetTransform().InverseTransformDirection(gravity)
                                   : gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position (semi-implicit Euler), so the new velocity already
        // moves the particle in this step.
        p.velocity += simGravity * dt;
        p.position += p.velocity * dt;
    }
    // The dead go before emission, which frees their places under maxParticles; particles born
    // below start at age 0 and first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycleLeft = duration - elapsed_;
        if (loop && duration <= 0.0f) {
            EmitOverTime(dt);  // a loop without length never restarts
        } else if (dt < cycleLeft) {
            elapsed_ += dt;
            EmitOverTime(dt);
        } else {
            // Emits just the part of the step that belongs to this cycle. The clamp covers a
            // duration shortened below elapsed_ during play, which makes cycleLeft negative.
            EmitOverTime(std::max(0.0f, cycleLeft));
            if (loop) {
                // A long frame may span several cycles; only the last one's start bursts.
                const float rest = std::fmod(dt - cycleLeft, duration);
                // With duration 1, elapsed_ 0.5 and dt 2.75, half a second ends the old cycle and
                // 2.25 remain; fmod leaves 0.25 for the new one, and the two whole cycles between
                // emit nothing.
                elapsed_ = rest;
                Emit(burstCount);
                EmitOverTime(rest);
            } else {
                elapsed_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOverTime(float seconds) {
    // Fractions are carried over: 10 a second at 60 frames a second adds about 0.17 a frame, so
    // one particle appears roughly every sixth frame.
    emitDebt_ += std::max(0.0f, emissionRate) * seconds;
    const float whole = std::floor(emitDebt_);
    Emit(static_cast<int>(whole));
    // The whole part is paid off even when Emit was cut short by maxParticles, so a full system
    // builds up no backlog to release later.
    emitDebt_ -= whole;
}

void ParticleSystem::Emit(int count) {
    // The result is negative when maxParticles was lowered below the present count; the loop then
    // does not run.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    const float angle = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f));
    for (int i = 0; i < count; ++i) {
        // A direction in the shape, in the object's local space.
        Vector3 dir;
        if (shape == ParticleShape::Sphere) {
            // A uniform height z with a uniform angle round the axis spreads directions evenly
            // over the sphere; two uniform angles would crowd them at the poles.
            const float z = Random01() * 2.0f - 1.0f;
            const float phi = Random01() * 2.0f * std::numbers::pi_v<float>;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(phi), r * std::sin(phi), z};
        } else {
            // The cosine, not the angle, is uniform, which spreads directions evenly over the
            // cone's cap. At a half-angle of 90 degrees a random value of 0.5 gives cosTheta 0.5,
            // which is 60 degrees off the axis.
            const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(angle));
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = Random01() * 2.0f * std::numbers::pi_v<float>;
            dir = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        }
        Particle p;
        // The start point lies along the flight direction, so particles move straight out from the
        // centre.
        p.position = dir * (shapeRadius * Random01());
        p.velocity = dir * startSpeed;
        // The floor keeps the lifetime above zero, since BuildBillboards divides by it. With
        // startLifetime 5 and lifetimeRandomness 0.4, lifetimes fall between 3 and 5 seconds.
        p.lifetime =
            std::max(1e-3f, startLifetime * (1.0f - Clamp01(lifetimeRandomness) * Random01()));
        // World particles take the object's pose once, at birth, and do not follow it afterwards.
        if (simulationSpace == ParticleSpace::World) {
            const Transform& t = GetTransform();
            p.position = t.TransformPoint(p.position);
            p.velocity = t.TransformDirection(p.velocity);
        }
        particles_.push_back(p);
    }
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, repeatable per system.
    std::uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    return simulationSpace == ParticleSpace::Local ? GetTransform().TransformPoint(p) : p;
}

const Mesh& ParticleSystem::BuildBillboards(const Vector3& right, const Vector3& up,
                                            const Vector3& forward) {
    Mesh& out = billboards_;
    struct Item {
        Vector3 centre;
        float depth;
        const Particle* particle;
    };
    std::vector<Item> items;
    items.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const Vector3 c = ToWorld(p.position);
        // The camera's position is left out of the depth: it would shift every value by the same
        // amount and leave the order unchanged. The pointer holds because particles_ is not
        // touched during the build.
        items.push_back({c, glm::dot(c, forward), &p});
    }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    positions.reserve(items.size() * 4);
    const Vector3 facing = -forward;
    for (const Item& item : items) {
        const Particle& p = *item.particle;
        const float t = Clamp01(p.age / p.lifetime);
        // With startSize 2 and endSizeScale 0.5, a particle halfway through its life is scaled by
        // 0.75 and reaches 0.75 from its centre.
        const float half = 0.5f * startSize * Lerp(1.0f, endSizeScale, t);
        const Color c = startColor.WithAlpha(startColor.a * Lerp(1.0f, endAlpha, t));
        const Vector3 r = right * half, u = up * half;
        const auto base = static_cast<std::uint32_t>(positions.size());
        const Vector3 corners[4] = {item.centre - r - u, item.centre - r + u, item.centre + r + u,
                                    item.centre + r - u};
        const Vector2 cornerUvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            positions.push_back(corners[k]);
            normals.push_back(facing);
            uvs.push_back(cornerUvs[k]);
            colors.push_back(c);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.SetPositions(std::move(positions));
    out.SetNormals(std::move(normals));
    out.SetUVs(std::move(uvs));
    out.SetColors(std::move(colors));
    out.SetIndices(std::move(indices));
    return out;
}

Bounds ParticleSystem::WorldBounds() {
    const Vector3 origin = GetTransform().Position();
    if (particles_.empty()) return {origin, Vector3(0.0f)};
    Bounds b{ToWorld(particles_.front().position), Vector3(0.0f)};
    for (const Particle& p : particles_)
        b.Encapsulate(ToWorld(p.position));
    // The box so far holds centres alone; this adds half the larger of the start and end sizes.
    const float pad = 0.5f * startSize * std::max(1.0f, endSizeScale);
    b.extents += Vector3(pad);
    return b;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clearing also drops playing_, so a later OnEnable with playOnAwake starts a fresh cycle.
    Stop(ParticleStopBehavior::StopEmittingAndClear);
    Renderer::OnDisable();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

}  // namespace engine
