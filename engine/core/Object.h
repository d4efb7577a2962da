#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it. The object clears `object` when it dies, which is how
// a destroyed object reads as null everywhere at once.
struct ObjectSlot {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything the engine can destroy and the game can hold a Ref to: scene objects,
// components and data assets. Not copyable.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its scene object's name.
    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Destroy() was called; the object still reads as live until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<detail::ObjectSlot>& Slot() const { return slot_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend void Destroy(Object&, float);
    std::shared_ptr<detail::ObjectSlot> slot_;
    std::string name_;
    bool destroyPending_ = false;
};

// A reference that reads as null once its object is destroyed. Game code keeps Refs, never raw
// pointers that outlive a frame. Dereferencing a null Ref is a programmer's error (asserted).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T may also be an interface that engine objects implement (Ref<IDamagable>); a T that is
    // not an engine object reads as null.
    Ref(T* object) : ptr_(object) {
        if (!object) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            slot_ = static_cast<const Object*>(object)->Slot();
        } else if (auto* o = dynamic_cast<const Object*>(object)) {
            slot_ = o->Slot();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (slot_ && slot_->object) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) NullDereference();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        slot_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    [[noreturn]] static void NullDereference();
    std::shared_ptr<detail::ObjectSlot> slot_;
    T* ptr_ = nullptr;
};

namespace detail {
[[noreturn]] void ThrowNullReference(const char* typeName);
}

template <class T>
void Ref<T>::NullDereference() {
    detail::ThrowNullReference(typeid(T).name());
}

// Ref<Derived> from Ref<Base>; null when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

// True when `ref` names a live object. Reads well at call sites: `if (IsAlive(target))`.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.Get() != nullptr;
}

// The error raised by dereferencing a null Ref: the C++ face of a null reference.
class NullReferenceError : public std::exception {
public:
    explicit NullReferenceError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(r.Get());
    }
};
