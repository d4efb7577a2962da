#pragma once

#include <algorithm>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>

// Other programs share this machine: every benchmark that reports a figure against a floor
// says how busy the machine was (the one-minute load average) and, over repetitions, the
// figures' least and greatest values beside the median.
inline double MachineLoad() {
    std::ifstream in("/proc/loadavg");
    double load = 0.0;
    in >> load;
    return load;
}

inline void ReportMachineLoad(benchmark::State& state) {
    state.counters["load"] = MachineLoad();
}

// For ->Apply(WithSpread).
inline void WithSpread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
         return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
     })->ComputeStatistics("max", [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    });
}
