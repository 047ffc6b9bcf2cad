#pragma once
// Base of everything in a scene (objects and components) and the weak handles that refer to them.
// A handle reads as null as soon as its target is destroyed, even before the memory is reclaimed.

#include <memory>
#include <type_traits>

namespace Engine {

class Object;

// Shared between an object and every handle to it; outlives the object.
struct ObjectControl {
    Object* target = nullptr;
    bool destroyed = false;
};

class Object {
public:
    Object() : m_control(std::make_shared<ObjectControl>()) { m_control->target = this; }
    virtual ~Object() {
        m_control->target = nullptr;
        m_control->destroyed = true;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return m_destroyed; }
    const std::shared_ptr<ObjectControl>& Control() const { return m_control; }

protected:
    friend class Runtime;
    void MarkDestroyed() {
        m_destroyed = true;
        m_control->destroyed = true;
    }

private:
    std::shared_ptr<ObjectControl> m_control;
    bool m_destroyed = false; // a local copy: the frame loop checks it without touching the control block
};

[[noreturn]] void HandleDereferenceFailed();

// Weak reference to an Object-derived T. `if (!handle)` reads "null or destroyed".
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target)
            m_control = static_cast<const Object*>(target)->Control();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : m_control(other.m_control) {}

    T* Get() const {
        if (!m_control || m_control->destroyed || !m_control->target)
            return nullptr;
        return static_cast<T*>(m_control->target);
    }
    T* operator->() const { return Get(); }
    // Dereferencing a null or destroyed handle is a programming error: it stops with a message
    // instead of reading freed memory.
    T& operator*() const {
        T* t = Get();
        if (!t)
            HandleDereferenceFailed();
        return *t;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // No implicit conversion to T*: a raw pointer must be asked for with Get(), so one cannot be
    // kept across frames by accident.

    // The shared control block: outlives the target as long as a handle holds it, so it serves as
    // an identity that a newer object can never reuse.
    const ObjectControl* ControlBlock() const { return m_control.get(); }
    // True when both refer to the same target, destroyed or not.
    bool SameTarget(const Handle& other) const { return m_control == other.m_control; }
    void Reset() { m_control.reset(); }

private:
    template <typename U> friend class Handle;
    std::shared_ptr<ObjectControl> m_control;
};

template <typename T, typename U> Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.Get()));
}

} // namespace Engine
