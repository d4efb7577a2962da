#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float age = 0.0f;  // scaled seconds since birth
    float lifetime = 1.0f;
};

// Emits camera-facing particles, simulated on the CPU with scaled frame time: at time scale 0
// nothing moves, ages or dies. A cycle lasts `duration` seconds: `burstCount` particles at its
// start, then `emissionRate` a second; a looping system starts the next cycle, a non-looping one
// stops emitting. IsPlaying is true from Play until emission has stopped (Stop, or the end of a
// non-looping cycle) and the last particle has died; Stop with clearing ends it at once.
// With `playOnAwake` the system plays whenever it is enabled; disabling stops and clears it.
class ParticleSystem final : public Renderer {
public:
    // Scene data.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles a second
    int burstCount = 0;
    int maxParticles = 1000;
    Color startColor = Color::White();
    float startSize = 1.0f;           // world units across
    float startSpeed = 5.0f;          // units a second
    float startLifetime = 5.0f;       // seconds
    float lifetimeRandomness = 0.0f;  // 0..1: a lifetime is startLifetime × (1 − r × random)
    float gravityModifier = 0.0f;     // times 9.81 units/s² downwards
    float endSizeScale = 1.0f;        // size at death ÷ start size
    float endAlpha = 1.0f;            // alpha at death ÷ start alpha
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half-angle about the object's forward, degrees
    float shapeRadius = 0.0f;  // particles start this far from the centre at most
    ParticleSpace simulationSpace = ParticleSpace::Local;
    std::uint32_t randomSeed = 1;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle; emission goes on if it was on.
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances the system by `deltaTime` scaled seconds. Update calls it every frame.
    void Simulate(float deltaTime);

    // One quad per particle facing a camera with world axes `right` and `up`, sorted back to
    // front along `forward`; vertices in world space. The mesh is the system's own and is
    // rebuilt by every call.
    const Mesh& BuildBillboards(const Vector3& right, const Vector3& up, const Vector3& forward);

    RendererKind Kind() const override { return RendererKind::Particles; }
    const Mesh* RenderMesh() override { return nullptr; }
    Bounds WorldBounds() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    void EmitOverTime(float seconds);
    float Random01();
    Vector3 ToWorld(const Vector3& p) const;

    std::vector<Particle> particles_;
    Mesh billboards_{"Particles"};
    float elapsed_ = 0.0f;  // in the current cycle
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    std::uint32_t randomState_ = 0;
};

}  // namespace engine
