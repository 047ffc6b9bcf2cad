/*
 * Supplies the coroutine plumbing behind Routine: recycled frame memory, the hand-over between an
 * outer and an inner routine, and the link from a wait to the current runtime.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

#include <new>
#include <vector>

namespace Engine {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64; // frames up to 4 KiB are recycled

struct FrameFreeLists {
    std::vector<void*> lists[kClasses];
    ~FrameFreeLists() {
        for (auto& l : lists)
            for (void* p : l)
                ::operator delete(p);
    }
};
// One set per thread, so taking and returning frames needs no lock.
thread_local FrameFreeLists t_frames;

// Rounds up to whole granules: a 100-byte frame is class 2 and gets 128 bytes.
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto& list = t_frames.lists[c];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        // Allocates the full class size, so the block can later serve any frame of that class.
        return ::operator new(c* kGranule);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    // Must choose the class exactly as operator new does, or a block could be reused for a larger
    // frame.
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        t_frames.lists[c].push_back(p);
        return;
    }
    ::operator delete(p);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    if (auto cont = h.promise().continuation)
        return cont;
    // A root routine has no continuation, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(HandleType parent) noexcept {
    // The inner routine shares the outer one's state, so its waits are registered for the same
    // running routine. Returning its handle starts it at once.
    m_handle.promise().state = parent.promise().state;
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Detail::BeginWait(RoutineState* state, std::coroutine_handle<> h, RoutineWait wait, double seconds) {
    Runtime::Current().BeginWait(state, h, wait, seconds);
}

} // namespace Engine
