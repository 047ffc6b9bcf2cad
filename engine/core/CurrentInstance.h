#pragma once
// The "current instance" of a kind (the runtime, the renderer, the prefs store, the log capture,
// ...): the newest one still registered. Instances may end in any order: removing one that is not
// the newest leaves the newest current, and a removed one is never current again, so nothing
// dangles. Main thread only; a kind used from other threads locks around it (the log does).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace Engine {

template <typename T> class CurrentInstance {
public:
    static T* Get() {
        const auto& s = Stack();
        return s.empty() ? nullptr : s.back();
    }
    // For code that cannot work without one: stops with a message naming the kind.
    static T& Require(const char* kind) {
        T* t = Get();
        if (!t) {
            std::fprintf(stderr, "Engine: no current %s\n", kind);
            std::abort();
        }
        return *t;
    }
    static void Push(T* instance) {
        if (instance)
            Stack().push_back(instance);
    }
    // Forgets the newest registration of `instance`, wherever it is in the stack.
    static void Remove(const T* instance) {
        auto& s = Stack();
        auto it = std::find(s.rbegin(), s.rend(), instance);
        if (it != s.rend())
            s.erase(std::next(it).base());
    }
    // Forgets every registration of `instance` (it is going away).
    static void RemoveAll(const T* instance) { std::erase(Stack(), instance); }

private:
    // Never destroyed, so instances that end during static destruction can still remove themselves.
    static std::vector<T*>& Stack() {
        static auto* stack = new std::vector<T*>();
        return *stack;
    }
};

// Registers an instance as current for the scope's lifetime.
template <typename T> class ScopedCurrent {
public:
    explicit ScopedCurrent(T* instance) : m_instance(instance) { CurrentInstance<T>::Push(instance); }
    ~ScopedCurrent() { CurrentInstance<T>::Remove(m_instance); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

private:
    T* m_instance;
};

} // namespace Engine
