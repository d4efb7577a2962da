#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

// The 1280×720 window without vsync the drawing benchmarks measure in (offscreen with no
// display); null when no OpenGL window can be made.
inline std::shared_ptr<engine::Window> OpenBenchWindow(const std::string& title) {
    engine::WindowOptions options;
    options.title = title;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    return engine::Window::Create(options);
}
