#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    if (auto cont = h.promise().continuation)
        return cont;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(HandleType parent) noexcept {
    m_handle.promise().state = parent.promise().state;
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Detail::BeginWait(RoutineState* state, std::coroutine_handle<> h, RoutineWait wait, double seconds) {
    Runtime::Current().BeginWait(state, h, wait, seconds);
}

} // namespace Engine
