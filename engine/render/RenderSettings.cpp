/*
 * Gives static access to the environment held by the running RenderSystem. Get returns a copy, so
 * changing the result has no effect until it is passed to Set; the setters go through Edit, which
 * alters the held environment in place and leaves its other fields alone.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
template <class Fn>
void Edit(Fn&& fn) {
    // The system is looked up on each call and not cached, so no pointer can outlast it.
    if (RenderSystem* system = RenderSystem::Find()) fn(system->Environment());
}
}  // namespace

RenderEnvironment RenderSettings::Get() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->Environment() : RenderEnvironment{};
}

void RenderSettings::Set(const RenderEnvironment& environment) {
    Edit([&](RenderEnvironment& e) { e = environment; });
}

void RenderSettings::SetAmbientLight(const Color& color) {
    Edit([&](RenderEnvironment& e) { e.ambientLight = color; });
}

void RenderSettings::SetFog(bool enabled) {
    Edit([&](RenderEnvironment& e) { e.fog = enabled; });
}

void RenderSettings::SetFogColor(const Color& color) {
    Edit([&](RenderEnvironment& e) { e.fogColor = color; });
}

void RenderSettings::SetFogMode(FogMode mode) {
    Edit([&](RenderEnvironment& e) { e.fogMode = mode; });
}

void RenderSettings::SetFogDensity(float density) {
    Edit([&](RenderEnvironment& e) { e.fogDensity = density; });
}

void RenderSettings::SetFogDistances(float start, float end) {
    Edit([&](RenderEnvironment& e) {
        e.fogStartDistance = start;
        e.fogEndDistance = end;
    });
}

}  // namespace engine
