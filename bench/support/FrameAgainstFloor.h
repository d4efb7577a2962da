#pragma once

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchReport.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"

// The floor of drawing a frame on a window: clear it (colour and depth), show it, wait for the
// device. Not inlined, so that profiles tell it from the frame.
[[gnu::noinline]] inline void ClearAndSwap(engine::Window& window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.SwapBuffers();
    glFinish();
}

// Each iteration runs `frame` (one game frame, waited for on the device), then the floor on the
// same window, timed apart and in turn so that the machine's load falls on both. Counters:
// frame_ms and floor_ms (means), ratio (frame / floor), news and mallocs (heap allocations a
// frame, C++ and C, the driver's included), load. The iteration time is the frame's.
template <class Frame>
void MeasureAgainstClearAndSwap(benchmark::State& state, engine::Window& window, Frame&& frame) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    double frameMs = 0.0, floorMs = 0.0;
    std::uint64_t news = 0, mallocs = 0;
    for (auto _ : state) {
        const AllocationTotals a0 = AllocationCount();
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        const AllocationTotals a1 = AllocationCount();
        ClearAndSwap(window);
        const auto t2 = Clock::now();
        frameMs += ms(t1 - t0);
        floorMs += ms(t2 - t1);
        news += a1.news - a0.news;
        mallocs += a1.mallocs - a0.mallocs;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = frameMs / floorMs;
    state.counters["news"] = static_cast<double>(news) / n;
    state.counters["mallocs"] = static_cast<double>(mallocs) / n;
    ReportMachineLoad(state);
}
