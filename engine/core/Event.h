#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A multicast callback with typed arguments, held as a member by whoever raises it:
//     Event<int> ScoresChanged;
//     state.ScoresChanged.Subscribe(this, &GUIComboCounter::ChangeComboCounter);
// A handler is known by its identity (object and member function), so the same pair
// unsubscribes it; subscribing twice adds it twice, unsubscribing removes the last one added.
// Raising calls a snapshot of the handlers: they may subscribe or unsubscribe while it runs.
// A handler whose engine object has been destroyed is skipped and dropped.
template <class... Args>
class Event {
public:
    template <class C>
    void Subscribe(C* object, void (C::*method)(Args...)) {
        Handler h;
        h.object = object;
        h.key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, C>) h.slot = object->Slot();
        h.call = [object, method](Args... args) { (object->*method)(args...); };
        handlers_.push_back(std::move(h));
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        Remove(object, KeyOf(method));
    }
    void Subscribe(void (*function)(Args...)) {
        Handler h;
        h.key = KeyOf(function);
        h.call = function;
        handlers_.push_back(std::move(h));
    }
    void Unsubscribe(void (*function)(Args...)) { Remove(nullptr, KeyOf(function)); }

    // Any callable, known by the token it returns.
    std::uint64_t Connect(std::function<void(Args...)> callback) {
        Handler h;
        h.token = ++lastToken_;
        h.call = std::move(callback);
        const std::uint64_t token = h.token;
        handlers_.push_back(std::move(h));
        return token;
    }
    void Disconnect(std::uint64_t token) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->token == token) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (handlers_.empty()) return;
        std::vector<Handler> snapshot = handlers_;
        bool sawDead = false;
        for (const Handler& h : snapshot) {
            if (h.slot && !h.slot->object) {
                sawDead = true;
                continue;
            }
            h.call(args...);
        }
        if (sawDead) {
            std::erase_if(handlers_, [](const Handler& h) { return h.slot && !h.slot->object; });
        }
    }
    void operator()(Args... args) { Raise(args...); }

    std::size_t SubscriberCount() const { return handlers_.size(); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Clear() { handlers_.clear(); }

private:
    using Key = std::array<unsigned char, 32>;
    struct Handler {
        const void* object = nullptr;
        Key key{};
        std::uint64_t token = 0;
        std::shared_ptr<detail::ObjectSlot> slot;
        std::function<void(Args...)> call;
    };
    template <class F>
    static Key KeyOf(F f) {
        static_assert(sizeof(F) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &f, sizeof(F));
        return k;
    }
    void Remove(const void* object, const Key& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->token == 0 && it->object == object && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    std::vector<Handler> handlers_;
    std::uint64_t lastToken_ = 0;
};

// The serialized kind of callback list (a button's clicks, an event trigger's entries): entries
// set by scene data, plus entries added by code. RemoveAllListeners removes only the ones added
// by code. Callbacks receive `Args` (none for a button; the pointer's data for a trigger).
template <class... Args>
class BasicCallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // An entry of scene data; stays for the list's life.
    void AddPersistent(Callback callback) { persistent_.push_back(std::move(callback)); }
    // An entry added by code; returns a token for RemoveListener.
    std::uint64_t AddListener(Callback callback) {
        runtime_.push_back({++lastToken_, std::move(callback)});
        return lastToken_;
    }
    // A callback that ignores the arguments, for lists that have some.
    void AddPersistent(std::function<void()> callback) requires(sizeof...(Args) > 0) {
        AddPersistent(Callback([c = std::move(callback)](Args...) { c(); }));
    }
    std::uint64_t AddListener(std::function<void()> callback) requires(sizeof...(Args) > 0) {
        return AddListener(Callback([c = std::move(callback)](Args...) { c(); }));
    }
    void RemoveListener(std::uint64_t token) {
        std::erase_if(runtime_, [token](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { runtime_.clear(); }

    // Scene-data entries first, then code-added ones, over a snapshot: a callback may add or
    // remove entries without changing this call.
    void Invoke(Args... args) const {
        std::vector<Callback> snapshot = persistent_;
        for (const Entry& e : runtime_)
            snapshot.push_back(e.callback);
        for (const Callback& c : snapshot) {
            if (c) c(args...);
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

using CallbackList = BasicCallbackList<>;

}  // namespace engine
