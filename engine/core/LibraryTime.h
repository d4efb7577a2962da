#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Real time a service spent inside its library's own step (Bullet's simulation, DetourCrowd's
// update) since the service was made: what a frame cannot cost less than. Benchmarks read it
// around a frame to compare the frame with the libraries' share of it.
struct LibraryTime {
    double seconds = 0.0;
    std::uint64_t calls = 0;
};

// Adds the time from its making to its end to `total`.
class LibraryTimer {
public:
    explicit LibraryTimer(LibraryTime& total)
        : total_(total), started_(std::chrono::steady_clock::now()) {}
    ~LibraryTimer() {
        total_.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        total_.calls += 1;
    }
    LibraryTimer(const LibraryTimer&) = delete;
    LibraryTimer& operator=(const LibraryTimer&) = delete;

private:
    LibraryTime& total_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace engine
