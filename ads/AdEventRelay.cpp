#include "ads/AdEventRelay.h"

#include "framework/TaskManager.h"

namespace Tolvane {

std::shared_ptr<AdEventRelay> AdEventRelay::Create(TaskManager* queue) {
    return std::shared_ptr<AdEventRelay>(new AdEventRelay(queue));
}

bool AdEventRelay::Post(std::function<void()> task) {
    // Held while queueing, so Detach waits for a post in progress and the queue cannot go away
    // under it.
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_queue)
        return false;
    m_queue->ScheduleTask(std::move(task));
    return true;
}

void AdEventRelay::Detach() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_queue = nullptr;
}

} // namespace Tolvane
