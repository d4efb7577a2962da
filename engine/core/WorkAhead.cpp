/*
 * Keeps started work in one mutex-guarded map, from Add until Remove hands it out. Take and the
 * handle's destructor both go through Remove, so whichever comes first gets the work and the other
 * finds nothing.
 */
#include "engine/core/WorkAhead.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct StartedWork {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<WorkAhead::Work>, std::less<>> byKey;
};

StartedWork& All() {
    static StartedWork started;
    return started;
}

}  // namespace

bool WorkAhead::Started(std::string_view key) {
    StartedWork& all = All();
    std::lock_guard lock(all.mutex);
    return all.byKey.find(key) != all.byKey.end();
}

WorkAhead WorkAhead::Add(std::string key, std::unique_ptr<Work> work) {
    StartedWork& all = All();
    std::lock_guard lock(all.mutex);
    if (all.byKey.contains(key)) return {};
    all.byKey.emplace(key, std::move(work));
    return WorkAhead(std::move(key));
}

std::unique_ptr<WorkAhead::Work> WorkAhead::Remove(std::string_view key) {
    StartedWork& all = All();
    std::lock_guard lock(all.mutex);
    auto it = all.byKey.find(key);
    if (it == all.byKey.end()) return nullptr;
    // Moved out before the erase, so waiting for the result happens in the caller, without the
    // lock.
    std::unique_ptr<Work> work = std::move(it->second);
    all.byKey.erase(it);
    return work;
}

// A moved-from handle has an empty key and does nothing. Deferred work is dropped without running.
WorkAhead::~WorkAhead() {
    // Waits (outside the lock) for work nobody took.
    if (!key_.empty()) Remove(key_);
}

}  // namespace engine
