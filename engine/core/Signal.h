#pragma once
// Multicast event with zero, one or two arguments.
// Persistent listeners come from scene data and survive RemoveAllListeners(); code-added ones can be
// removed by the id AddListener returns or by identity (object + member function).
// Invoking is safe when a listener adds or removes listeners: added ones wait for the next invoke,
// removed ones are skipped at once. Invoking allocates nothing.

#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>

namespace Engine {

using ListenerId = std::uint64_t;

template <typename... Args> class Signal {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback cb) { return Add(std::move(cb), false, {}, nullptr); }
    ListenerId AddPersistentListener(Callback cb) { return Add(std::move(cb), true, {}, nullptr); }

    // Member-function listener; skipped once the object (if it is an engine Object) is destroyed.
    template <typename T> ListenerId AddListener(T* obj, void (T::*method)(Args...)) {
        return Add(Bind(obj, method), false, MakeIdentity(obj, method), GuardOf(obj));
    }
    template <typename T> ListenerId AddPersistentListener(T* obj, void (T::*method)(Args...)) {
        return Add(Bind(obj, method), true, MakeIdentity(obj, method), GuardOf(obj));
    }

    void RemoveListener(ListenerId id) {
        for (auto& l : m_listeners)
            if (l.id == id)
                Kill(l);
        Compact();
    }
    template <typename T> void RemoveListener(T* obj, void (T::*method)(Args...)) {
        Identity ident = MakeIdentity(obj, method);
        for (auto& l : m_listeners)
            if (l.id != 0 && l.hasIdentity && l.identity == ident)
                Kill(l);
        Compact();
    }
    // Removes the code-added listeners; the persistent (scene-bound) ones stay.
    void RemoveAllListeners() {
        for (auto& l : m_listeners)
            if (!l.persistent)
                Kill(l);
        Compact();
    }
    // Removes every listener, persistent ones included (scene teardown).
    void Clear() {
        for (auto& l : m_listeners)
            Kill(l);
        Compact();
    }

    void Invoke(Args... args) {
        ++m_invokeDepth;
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Listeners added during the call sit past `count` and wait for the next invoke.
            if (m_listeners[i].id == 0)
                continue;
            if (m_listeners[i].hasGuard && (!m_listeners[i].guard || m_listeners[i].guard->destroyed))
                continue;
            m_listeners[i].callback(args...);
        }
        --m_invokeDepth;
        Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : m_listeners)
            if (l.id != 0)
                ++n;
        return n;
    }
    std::size_t PersistentListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : m_listeners)
            if (l.id != 0 && l.persistent)
                ++n;
        return n;
    }

private:
    struct Identity {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Identity&) const = default;
    };
    struct Listener {
        ListenerId id = 0;
        Callback callback;
        bool persistent = false;
        bool hasIdentity = false;
        Identity identity;
        bool hasGuard = false;
        std::shared_ptr<ObjectControl> guard;
    };

    template <typename T> static Callback Bind(T* obj, void (T::*method)(Args...)) {
        return [obj, method](Args... a) { (obj->*method)(a...); };
    }
    template <typename T> static Identity MakeIdentity(T* obj, void (T::*method)(Args...)) {
        Identity id;
        id.object = obj;
        static_assert(sizeof(method) <= sizeof(id.method));
        std::memcpy(id.method.data(), &method, sizeof(method));
        return id;
    }

    template <typename T> static std::shared_ptr<ObjectControl> GuardOf(T* obj) {
        if constexpr (std::is_base_of_v<Object, T>)
            return obj ? static_cast<const Object*>(obj)->Control() : nullptr;
        else
            return nullptr;
    }

    ListenerId Add(Callback cb, bool persistent, Identity ident, std::shared_ptr<ObjectControl> guard) {
        Listener l;
        l.id = ++m_nextId;
        l.callback = std::move(cb);
        l.persistent = persistent;
        l.hasIdentity = ident.object != nullptr;
        l.identity = ident;
        l.hasGuard = guard != nullptr;
        l.guard = std::move(guard);
        m_listeners.push_back(std::move(l));
        return m_listeners.back().id;
    }

    // The callable stays in place until Compact, so a listener may remove itself while running.
    static void Kill(Listener& l) { l.id = 0; }
    void Compact() {
        if (m_invokeDepth > 0)
            return;
        std::erase_if(m_listeners, [](const Listener& l) { return l.id == 0; });
    }

    // A deque: adding during an invoke must not move the callable that is running.
    std::deque<Listener> m_listeners;
    ListenerId m_nextId = 0;
    int m_invokeDepth = 0;
};

} // namespace Engine
