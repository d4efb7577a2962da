#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine {

// The callback list of one EventTrigger entry: like CallbackList, but its callbacks receive the
// pointer's event data (or ignore it). Scene-data entries stay; RemoveAllListeners removes only
// those added by code.
class TriggerEvent {
public:
    using Callback = std::function<void(PointerEventData&)>;

    void AddPersistent(Callback callback) { persistent_.push_back(std::move(callback)); }
    void AddPersistent(std::function<void()> callback) {
        AddPersistent(Callback([c = std::move(callback)](PointerEventData&) { c(); }));
    }
    std::uint64_t AddListener(Callback callback) {
        runtime_.push_back({++lastToken_, std::move(callback)});
        return lastToken_;
    }
    std::uint64_t AddListener(std::function<void()> callback) {
        return AddListener(Callback([c = std::move(callback)](PointerEventData&) { c(); }));
    }
    void RemoveListener(std::uint64_t token) {
        std::erase_if(runtime_, [token](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { runtime_.clear(); }

    // Scene-data entries first, then code-added ones, over a snapshot.
    void Invoke(PointerEventData& eventData) const {
        std::vector<Callback> snapshot = persistent_;
        for (const Entry& e : runtime_)
            snapshot.push_back(e.callback);
        for (const Callback& c : snapshot) {
            if (c) c(eventData);
        }
    }

    std::size_t PersistentCount() const { return persistent_.size(); }
    std::size_t ListenerCount() const { return runtime_.size(); }

private:
    struct Entry {
        std::uint64_t token;
        Callback callback;
    };
    std::vector<Callback> persistent_;
    std::vector<Entry> runtime_;
    std::uint64_t lastToken_ = 0;
};

}  // namespace engine
