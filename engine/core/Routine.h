#pragma once
// Timed routines: C++20 coroutines owned by a component.
//   Routine Fade() { while (...) { ...; co_await NextPhysicsStep(); } }
//   StartRoutine(Fade());
// A routine runs at once up to its first wait. Awaiting another Routine runs it to its end first.
// Stopping a routine, or deactivating or destroying its object, ends it at its current wait.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class Component;
struct RoutineState;

enum class RoutineWait { None, NextFrame, ScaledSeconds, RealSeconds, PhysicsStep };

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // Frames come from per-size free lists, so a steady stream of routines allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;

        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(HandleType h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    HandleType Handle() const { return m_handle; }

    // Awaiting a routine inside another runs the inner one to its end before the outer goes on.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    HandleType m_handle;
};

// One routine being run by the runtime.
struct RoutineState {
    Routine root;
    std::coroutine_handle<> resumePoint; // innermost suspended coroutine
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;               // for timed waits, in the wait's time base
    std::uint64_t registeredFrame = 0; // frame in which the wait began
    std::uint64_t registeredStep = 0;  // physics steps done when the wait began
    Component* owner = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace Detail {
void BeginWait(RoutineState* state, std::coroutine_handle<> h, RoutineWait wait, double seconds);
}

template <RoutineWait W> struct WaitAwaiter {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept {
        Detail::BeginWait(h.promise().state, h, W, seconds);
    }
    void await_resume() const noexcept {}
};

// Resume in the next frame, after Update.
inline WaitAwaiter<RoutineWait::NextFrame> NextFrame() {
    return {};
}
// Resume in the first frame in which this much scaled game time has passed.
inline WaitAwaiter<RoutineWait::ScaledSeconds> WaitForSeconds(float s) {
    return {static_cast<double>(s)};
}
// Resume in the first frame in which this much real time has passed.
inline WaitAwaiter<RoutineWait::RealSeconds> WaitForRealSeconds(float s) {
    return {static_cast<double>(s)};
}
// Resume right after the next physics step.
inline WaitAwaiter<RoutineWait::PhysicsStep> NextPhysicsStep() {
    return {};
}

using RoutineId = std::uint64_t;

} // namespace Engine
