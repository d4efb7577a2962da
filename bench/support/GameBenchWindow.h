#pragma once

#include <memory>

#include "GameWindow.h"
#include "ScratchDataFolder.h"
#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "scenes/SceneCatalog.h"

// The game as `vantry` opens it for a benchmark that draws: a scratch data folder, the engine
// with the game's services (no devices read), the game's 1280×720 window without vsync and its
// OpenGL renderer with the interface drawn over it, the quality level asked for and every scene
// registered; no scene loaded yet. Valid() is false when no OpenGL window could be made.
class GameBenchWindow {
public:
    explicit GameBenchWindow(int quality) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        vantry::AddServices(engine_, {.drawn = true});
        vantry::LaunchOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        window_ = vantry::OpenGameWindow(engine_, options, nullptr);
        if (!window_) return;
        render_ = engine_.GetSystem<engine::RenderSystem>();
        gl_ = &static_cast<engine::gl::GlRenderBackend&>(render_->Backend());
        // The handle reads the interface's figures; it draws in place of the game's own.
        ui_ = &engine::gl::UiGlRenderer::Attach(*gl_);
        render_->SetQualityLevel(quality);
        vantry::scenes::RegisterAll(engine_);
    }
    GameBenchWindow(const GameBenchWindow&) = delete;
    GameBenchWindow& operator=(const GameBenchWindow&) = delete;

    bool Valid() const { return window_ != nullptr; }
    engine::Engine& Engine() { return engine_; }
    // Only when Valid().
    engine::Window& Window() { return *window_; }
    engine::RenderSystem& Render() { return *render_; }
    engine::gl::GlRenderBackend& Gl() { return *gl_; }
    engine::gl::UiGlRenderer& Ui() { return *ui_; }

private:
    // Declared first: the engine saves into it as it goes.
    ScratchDataFolder data_;
    engine::Engine engine_;
    std::shared_ptr<engine::Window> window_;
    engine::RenderSystem* render_ = nullptr;
    engine::gl::GlRenderBackend* gl_ = nullptr;
    engine::gl::UiGlRenderer* ui_ = nullptr;
};
