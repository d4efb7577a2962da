/*
 * Asks the running render system's backend for the screen size, and falls back to fixed defaults
 * when there is no render system.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"

namespace engine::Screen {

int Width() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->Backend().ScreenWidth() : kDefaultWidth;
}

int Height() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->Backend().ScreenHeight() : kDefaultHeight;
}

}  // namespace engine::Screen
